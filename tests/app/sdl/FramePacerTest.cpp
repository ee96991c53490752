#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/sdl/FramePacer.h"

namespace {

struct Display {
    const char* name;
    double hz;
    double jitter;  // each moment early or late by up to this share of a display frame
    double expectedFps;
};

// A host offering moments at a display's rate: the game runs at most 60 frames a second, at
// every moment of a display slower than that, and each step is the time since the last frame.
TEST(FramePacer, HoldsSixtyFramesASecondAtAnyDisplayRate) {
    const std::vector<Display> displays{
        {"60 Hz", 60, 0.0, 60},   {"60 Hz, jittery", 60, 0.2, 60}, {"75 Hz", 75, 0.0, 60}, {"120 Hz", 120, 0.0, 60},
        {"144 Hz", 144, 0.1, 60}, {"240 Hz", 240, 0.0, 60},        {"30 Hz", 30, 0.0, 30}, {"50 Hz", 50, 0.0, 50},
    };
    for (const Display& d : displays) {
        FramePacer pacer(60);
        double last = -1, stepped = 0;
        int frames = 0;
        const int moments = static_cast<int>(d.hz * 10);
        for (int i = 0; i < moments; ++i) {
            const double wobble = d.jitter * std::sin(i * 1.7) / d.hz;
            const double now = 100 + i / d.hz + wobble;
            const float dt = pacer.Offer(now);
            if (dt == 0) continue;
            ++frames;
            if (last >= 0) {
                EXPECT_NEAR(dt, now - last, 1e-6) << d.name << " at moment " << i;
                stepped += dt;
            }
            last = now;
        }
        const double fps = frames / 10.0;
        EXPECT_NEAR(fps, d.expectedFps, d.expectedFps * 0.03) << d.name;
        EXPECT_NEAR(stepped, last - 100, 1e-6) << d.name << ": the steps add up to the time that passed";
    }
}

TEST(FramePacer, AStallCountsAsAQuarterSecondAndNoBurstFollows) {
    FramePacer pacer(60);
    EXPECT_FLOAT_EQ(pacer.Offer(5.0), 1.0f / 60) << "the first frame is one frame long";
    EXPECT_NEAR(pacer.Offer(5.0 + 1.0 / 60), 1.0 / 60, 1e-6);
    // A hidden tab gets no moments for ten seconds.
    EXPECT_FLOAT_EQ(pacer.Offer(15.0), FramePacer::kLongestFrame);
    // Moments at 120 Hz afterwards: every other one runs, not all of them to catch up.
    int frames = 0;
    for (int i = 1; i <= 120; ++i)
        if (pacer.Offer(15.0 + i / 120.0) > 0) ++frames;
    EXPECT_NEAR(frames, 60, 2);
}

}  // namespace
