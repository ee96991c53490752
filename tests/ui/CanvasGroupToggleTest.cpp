/*
 * Follows the fades of canvas groups frame by frame, checking alpha together with the two input
 * flags. A call to ToggleCanvasGroup already makes the first step of its fade, and the frames run
 * afterwards make the rest. Showing and hiding differ in when the input flags change.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ui/CanvasGroupToggle.h"
#include "ui/PagesFixture.h"

namespace {

class CanvasGroupToggleTest : public test::PagesFixture {
protected:
    CanvasGroupToggle& toggle = Create("Toggle").AddComponent<CanvasGroupToggle>();

    // The defaulted comparison is exact, floats included, so the expected alphas must be the very
    // values the fade produces.
    struct Seen {
        float alpha;
        bool interactable, blocksRaycasts;
        bool operator==(const Seen&) const = default;
    };
    // The group right after the call and after each of the next frames.
    std::vector<Seen> Watch(const engine::ui::CanvasGroup& group, int frames) {
        // The first entry is taken before any frame runs, so watching 5 frames gives 6 entries.
        std::vector<Seen> seen{{group.alpha, group.interactable, group.blocksRaycasts}};
        for (int i = 0; i < frames; ++i) {
            scene.Frame(kStep);
            seen.push_back({group.alpha, group.interactable, group.blocksRaycasts});
        }
        return seen;
    }
};

TEST_F(CanvasGroupToggleTest, AShownPageTakesInputAtOnceWhileStillFadingIn) {
    auto& group = AddGroup("Page", false);
    // Each step adds 0.0625 / 0.2 = 0.3125. The fourth would reach 1.25 and is held at 1.
    toggle.ToggleCanvasGroup(true, group);
    // 0.2 s of fade in steps of 1/16 s, the first in the frame of the call.
    EXPECT_EQ(Watch(group, 5), (std::vector<Seen>{{0.3125f, true, true},
                                                  {0.625f, true, true},
                                                  {0.9375f, true, true},
                                                  {1, true, true},
                                                  {1, true, true},
                                                  {1, true, true}}));
}

TEST_F(CanvasGroupToggleTest, AHiddenPageKeepsInputUntilItsFadeEnds) {
    auto& group = AddGroup("Page", true);
    // Alpha falls by 0.3125 a step and is held at 0 on the fourth. The flags drop one frame later,
    // so for one frame the page is invisible yet still takes input.
    toggle.ToggleCanvasGroup(false, group);
    EXPECT_EQ(Watch(group, 5), (std::vector<Seen>{{0.6875f, true, true},
                                                  {0.375f, true, true},
                                                  {0.0625f, true, true},
                                                  {0, true, true},
                                                  {0, false, false},
                                                  {0, false, false}}));
}

TEST_F(CanvasGroupToggleTest, AFadeStartsFromTheCurrentAlpha) {
    auto& group = AddGroup("Page", false);
    group.alpha = 0.5f;
    toggle.ToggleCanvasGroup(true, group);
    // The first step covers 0.3125 of the way left from 0.5 to 1, giving 0.65625, not 0.3125 as a
    // fade from 0 would.
    EXPECT_FLOAT_EQ(group.alpha, 0.5f + 0.3125f * 0.5f);
    FinishFades();
    EXPECT_EQ(group.alpha, 1.0f);
}

TEST_F(CanvasGroupToggleTest, FadesRunSideBySideAndEachEndsOnItsOwn) {
    auto& first = AddGroup("First", false);
    auto& second = AddGroup("Second", true);
    auto& twice = AddGroup("Twice", false);
    // One toggle serves all three groups, so starting a fade on one must not stop a fade on
    // another.
    toggle.ToggleCanvasGroup(true, first);
    toggle.ToggleCanvasGroup(false, second);
    // A quick show and hide of one page: both fades run, the later one has the last word.
    toggle.ToggleCanvasGroup(true, twice);
    toggle.ToggleCanvasGroup(false, twice);
    FinishFades();
    EXPECT_TRUE(Shown("First"));
    EXPECT_TRUE(Hidden("Second"));
    EXPECT_TRUE(Hidden("Twice"));
}

}  // namespace
