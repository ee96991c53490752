/*
 * Checks when a button accepts a click and what it says when it does not. The fixture nests button
 * under panel under root, with a canvas group on the root and one on the button, so that a refusal
 * can come from the button itself or from above it. IsClickable, Click, the click event and
 * WhyNotClickable are asked in the same state and have to agree.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "support/SceneFixture.h"

namespace {

using engine::ui::Button;
using engine::ui::CanvasGroup;

class ButtonTest : public test::SceneFixture {
protected:
    // Members are initialised in this order, and each object needs its parent to exist already.
    engine::SceneObject& root = Create("root");
    engine::SceneObject& panel = Create("panel", &root);
    engine::SceneObject& buttonObject = Create("button", &panel);
    Button& button = buttonObject.AddComponent<Button>();
    CanvasGroup& rootGroup = root.AddComponent<CanvasGroup>();
    CanvasGroup& ownGroup = buttonObject.AddComponent<CanvasGroup>();
};

TEST_F(ButtonTest, ClickableOnlyWhenActiveInteractableAndEveryGroupAboveAllows) {
    const struct {
        const char* name;
        bool panelActive, interactable, rootGroup, ownGroup, enabled;
        bool clickable;
    } cases[] = {
        {"all allow", true, true, true, true, true, true},
        {"an ancestor is inactive", false, true, true, true, true, false},
        {"not interactable", true, false, true, true, true, false},
        {"a group on an ancestor forbids", true, true, false, true, true, false},
        {"its own group forbids", true, true, true, false, true, false},
        {"the button is disabled", true, true, true, true, false, false},
    };
    for (const auto& c : cases) {
        // Sets all five switches anew for each case, so nothing carries over. Every row after the
        // first turns off exactly one.
        panel.SetActive(c.panelActive);
        button.interactable = c.interactable;
        rootGroup.interactable = c.rootGroup;
        ownGroup.interactable = c.ownGroup;
        button.SetEnabled(c.enabled);
        int clicks = 0;
        auto token = button.onClick.Subscribe([&] { ++clicks; });
        EXPECT_EQ(button.IsClickable(), c.clickable) << c.name;
        EXPECT_EQ(button.Click(), c.clickable) << c.name;
        EXPECT_EQ(clicks, c.clickable ? 1 : 0) << c.name;
        EXPECT_EQ(button.WhyNotClickable().empty(), c.clickable) << c.name;
        // The handler refers to clicks, which ends with this round of the loop, so it must not
        // stay subscribed for the next one.
        button.onClick.Unsubscribe(token);
    }
}

TEST_F(ButtonTest, ReasonNamesTheForbiddingGroup) {
    rootGroup.interactable = false;
    // The reason names the object that carries the group, here two levels above the button.
    EXPECT_EQ(button.WhyNotClickable(), "it is behind the non-interactable canvas group of 'root'");
}

}  // namespace
