/*
 * Checks which buttons make a click sound, by pressing them and counting the one-shots on the
 * manager's audio source. Buttons are connected when the manager is created, so the order in which
 * a test adds buttons and manager decides the result.
 */
#include <gtest/gtest.h>

#include "support/SceneFixture.h"
#include "ui/ButtonSoundManager.h"

namespace {

class ButtonSoundManagerTest : public test::SceneFixture {
protected:
    engine::ui::Button& AddButton(const std::string& name, bool active = true) {
        engine::SceneObject& o = Create(name);
        o.SetActive(active);
        return o.AddComponent<engine::ui::Button>();
    }
    // The batch holds back OnCreated until it ends, so clickSound is already set when the
    // manager's hook runs.
    engine::Ref<ButtonSoundManager> AddManager() {
        engine::Scene::Construction batch(scene);
        auto& m = Create("ButtonSoundManager").AddComponent<ButtonSoundManager>();
        m.clickSound = {"Sounds/Click"};
        return m;
    }
    int Clicks() const { return ButtonSoundManager::Instance->audioSource->oneShotCount; }
};

TEST_F(ButtonSoundManagerTest, OnlyButtonsActiveWhenTheManagerIsCreatedClick) {
    engine::ui::Button& present = AddButton("Present");
    engine::ui::Button& hidden = AddButton("Hidden", false);
    engine::Ref<ButtonSoundManager> manager = AddManager();
    engine::ui::Button& later = AddButton("Later");
    ASSERT_TRUE(manager->audioSource);
    EXPECT_FALSE(manager->audioSource->playOnAwake);

    present.Click();
    EXPECT_EQ(Clicks(), 1);
    EXPECT_EQ(manager->audioSource->lastOneShot.name, "Sounds/Click");
    // Being active now does not help: the button was inactive when the manager was created.
    hidden.gameObject().SetActive(true);
    hidden.Click();
    later.Click();
    EXPECT_EQ(Clicks(), 1);

    // A button added afterwards has to be connected by hand. The count then goes from 1 to 3, one
    // for each of the next two presses.
    manager->AddSoundToButton(later);
    later.Click();
    present.Click();
    EXPECT_EQ(Clicks(), 3) << "clicks overlap: every press plays";
}

TEST_F(ButtonSoundManagerTest, WithoutAClipClicksAreSilent) {
    engine::ui::Button& button = AddButton("Button");
    engine::Ref<ButtonSoundManager> manager = AddManager();
    // The clip is taken away after the button was connected, so it is the press that has to cope
    // with having none.
    manager->clickSound = {};
    button.Click();
    EXPECT_EQ(Clicks(), 0);
}

TEST_F(ButtonSoundManagerTest, ASecondManagerAddsNoSecondClick) {
    engine::ui::Button& button = AddButton("Button");
    engine::Ref<ButtonSoundManager> first = AddManager();
    AddManager();
    Frames(1);
    button.Click();
    // One press counts once on the first manager's source, so the second neither connected the
    // button again nor replaced Instance.
    EXPECT_EQ(first->audioSource->oneShotCount, 1);
    EXPECT_TRUE(ButtonSoundManager::Instance.Is(first.Get()));
}

}  // namespace
