#pragma once
// Paces frames that a host offers at its own rate (a browser's animation frames come at the
// display's refresh rate) to at most `fps` a second, as the desktop loop's sleep does: a moment
// offered before the next frame is due is passed over, and a frame's time step is the real time
// since the last frame ran, a stall (a hidden tab) counted as at most kLongestFrame.
#include <algorithm>

class FramePacer {
public:
    static constexpr float kLongestFrame = 0.25f;

    explicit FramePacer(int fps) : period_(1.0 / std::max(1, fps)) {}

    // The time step of a frame to run at `now` (seconds of real time), or 0 to pass `now` over.
    float Offer(double now) {
        if (last_ < 0) {
            last_ = now;
            due_ = now + period_;
            return static_cast<float>(period_);
        }
        // A quarter of a frame early still counts: the display's moments jitter around the
        // frame's, and passing one over would halve the rate.
        if (now < due_ - period_ / 4) return 0;
        // Behind by more than a frame (a slow display, a stall): due again one frame from now,
        // never a burst of frames to catch up.
        due_ = now > due_ + period_ ? now + period_ : due_ + period_;
        const double step = std::min<double>(kLongestFrame, now - last_);
        last_ = now;
        return static_cast<float>(std::max(step, 1e-6));
    }

private:
    double period_;
    double due_ = 0;
    double last_ = -1;
};
