// The keys press the buttons they stand for: Space pauses a run and, pressed again, continues it;
// Escape continues a paused run too.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/sdl/KeyboardShortcuts.h"
#include "core/GamePlayManager.h"
#include "core/SilverGoldManager.h"
#include "engine/Clock.h"
#include "engine/Console.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "progression/TalentsManager.h"
#include "scene/BuildMainScene.h"
#include "support/SceneFixture.h"

namespace {

// Runs the whole main scene, built from the source assets, in steps of a sixtieth of a second.
// `keys` is a member, so it is bound to `scene` before the constructor body fills that scene.
class KeyboardShortcutsTest : public test::SceneFixture {
protected:
    static constexpr float kStep = 1.0f / 60;

    KeyboardShortcutsTest() {
        engine::Resources::SetRoot(HERODEFENCE_SOURCE_ASSETS);
        BuildMainScene(scene);
        scene.Frame(kStep);
    }
    ~KeyboardShortcutsTest() override {
        // The console and the clock are reached through static calls, so what one test leaves in
        // them would carry over to the next test in the same process.
        engine::Console::Clear();
        engine::Clock::Reset();
    }
    void Run(float seconds) { scene.RunFor(seconds, kStep); }
    bool Paused() const { return GamePlayManager::Instance->isGamePaused; }

    // A run whose first card offer was left, so that the wave runs unpaused.
    void StartRunningWave() {
        // The helper returns void because the ASSERT_ macros leave the function they stand in with
        // a plain return.
        engine::SceneObject* start = scene.FindObject("MenuStartButton");
        ASSERT_NE(start, nullptr);
        ASSERT_TRUE(start->GetComponent<engine::ui::Button>()->Click());
        // About 90 frames, time for the card offer with its SkipButton to come up. The shorter run
        // after the skip lets the pause end before the last check.
        Run(1.5f);
        engine::SceneObject* skip = scene.FindObject("SkipButton");
        ASSERT_NE(skip, nullptr);
        ASSERT_TRUE(skip->GetComponent<engine::ui::Button>()->Click());
        Run(0.5f);
        ASSERT_FALSE(Paused());
    }

    KeyboardShortcuts keys{scene};
};

TEST_F(KeyboardShortcutsTest, SpaceAndEscapePauseAndContinueARun) {
    StartRunningWave();
    // Each pass begins and ends unpaused, so one started run serves both: Space then Space, and
    // Space then Escape.
    for (const SDL_Keycode continueKey : {SDLK_SPACE, SDLK_ESCAPE}) {
        EXPECT_TRUE(keys.Press(SDLK_SPACE));
        Run(0.5f);
        EXPECT_TRUE(Paused());
        EXPECT_TRUE(keys.Press(continueKey)) << SDL_GetKeyName(continueKey);
        Run(0.5f);
        EXPECT_FALSE(Paused()) << SDL_GetKeyName(continueKey) << " did not continue the paused run";
    }
}

// F1 opens the debug options; each button adds its amount once per press.
TEST_F(KeyboardShortcutsTest, TheDebugOptionsAddTheirAmounts) {
    ASSERT_TRUE(keys.Press(SDLK_F1));
    // `balance` is a function, not a value, so that the same case can be read before and after the
    // click.
    const struct {
        const char* button;
        float (*balance)();
        float added;
        const char* label;
    } cases[] = {
        {"DebugAddGoldButton", [] { return SilverGoldManager::Instance->GoldNumber; }, 1000, "+1000 gold"},
        {"DebugAddDiamondsButton", [] { return TalentsManager::Instance->DiamondNumber; }, 10000, "+10000 diamonds"},
        {"DebugAddExperienceButton", [] { return static_cast<float>(TalentsManager::Instance->curExperience); }, 1000,
         "+1000 experience"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        engine::SceneObject* o = scene.FindObject(c.button);
        ASSERT_NE(o, nullptr);
        // The difference is compared because the starting balance is whatever the scene gave. No
        // frame runs in between, so the click itself has to add the amount.
        const float before = c.balance();
        auto* button = o->GetComponent<engine::ui::Button>();
        ASSERT_TRUE(button->Click()) << button->WhyNotClickable();
        EXPECT_FLOAT_EQ(c.balance() - before, c.added);
        const auto* label = scene.FindObject(std::string(c.button) + "Label");
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->GetComponent<engine::ui::Text>()->text, c.label);
    }
    // The second F1 closes the page at once, without a frame. Its buttons can still be found in
    // the scene, but Click has to refuse them.
    ASSERT_TRUE(keys.Press(SDLK_F1));
    EXPECT_FALSE(scene.FindObject("DebugAddGoldButton")->GetComponent<engine::ui::Button>()->Click())
        << "closed, the page's buttons take no press";
}

// The manual page lists the keys by the names SDL gives them ("1, 2, 3, 4" for a row of them).
TEST(KeyboardShortcutsKeys, EveryListedKeyIsARealKey) {
    for (const KeyboardShortcuts::KeyUse& use : KeyboardShortcuts::Keys()) {
        std::string names = use.key;
        // For "1, 2, 3, 4" (10 characters) `start` goes 0, 3, 6, 9 and then 12, which ends the
        // loop. After the last name `find` gives npos, which `min` turns into the length. With
        // `<=`, an empty list or a trailing separator still yields one empty name, which SDL does
        // not know, so the test fails.
        for (std::size_t start = 0; start <= names.size();) {
            const std::size_t comma = std::min(names.find(", ", start), names.size());
            const std::string name = names.substr(start, comma - start);
            EXPECT_NE(SDL_GetKeyFromName(name.c_str()), SDLK_UNKNOWN) << "'" << name << "' in '" << use.key << "'";
            start = comma + 2;
        }
        EXPECT_NE(std::string(use.effect), "") << use.key;
    }
}

}  // namespace
