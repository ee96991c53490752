#include <gtest/gtest.h>

#include <string>

#include "engine/ui/ToggleLook.h"
#include "support/SceneFixture.h"

namespace {

using engine::ui::Image;
using engine::ui::Text;
using engine::ui::ToggleLook;

// A speed button: an icon and a label that show whether fast play is on.
class ToggleLookTest : public test::SceneFixture {
protected:
    ToggleLookTest() {
        look.icon = icon;
        look.label = label;
        look.onSprite = "UI/Fast";
        look.offSprite = "UI/Normal";
        look.onText = "x1.5";
        look.offText = "x1";
        look.isOn = [this] { return fast; };
    }
    engine::SceneObject& button = Create("button");
    Image& icon = Create("icon", &button).AddComponent<Image>();
    Text& label = Create("label", &button).AddComponent<Text>();
    ToggleLook& look = button.AddComponent<ToggleLook>();
    bool fast = false;
};

TEST_F(ToggleLookTest, TheIconAndLabelFollowTheStateFromTheFirstFrameOn) {
    Frames(1);
    EXPECT_EQ(icon.sprite, "UI/Normal");
    EXPECT_EQ(label.text, "x1");
    // Flipped on and off, and held for a few frames each time.
    for (const bool state : {true, true, false, true, false, false}) {
        fast = state;
        Frames(3);
        EXPECT_EQ(icon.sprite, state ? "UI/Fast" : "UI/Normal") << state;
        EXPECT_EQ(label.text, state ? "x1.5" : "x1") << state;
    }
}

TEST_F(ToggleLookTest, AnIconOrLabelGivenLaterShowsTheStateAtTheNextFrame) {
    fast = true;
    Frames(2);
    Image& other = Create("other icon", &button).AddComponent<Image>();
    Text& otherLabel = Create("other label", &button).AddComponent<Text>();
    look.icon = other;
    Frames(1);
    EXPECT_EQ(other.sprite, "UI/Fast") << "the state did not change, the icon did";
    look.label = otherLabel;
    Frames(1);
    EXPECT_EQ(otherLabel.text, "x1.5");
    // Without an icon or a label, or with no question to ask, nothing is written.
    look.icon = nullptr;
    look.label = nullptr;
    fast = false;
    Frames(1);
    EXPECT_EQ(other.sprite, "UI/Fast");
    EXPECT_EQ(otherLabel.text, "x1.5");
    look.icon = other;
    look.isOn = nullptr;
    Frames(1);
    EXPECT_EQ(other.sprite, "UI/Fast");
    look.isOn = [this] { return fast; };
    Frames(1);
    EXPECT_EQ(other.sprite, "UI/Normal");
}

}  // namespace
