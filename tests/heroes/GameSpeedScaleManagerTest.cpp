/*
 * Checks that the game speed is read from the stored preference when the component is added, and
 * that the toggle flips it and stores the result. The speed itself is a static field shared by the
 * tests, so a test must set it or add the component before relying on it.
 */
#include <gtest/gtest.h>

#include <optional>

#include "heroes/GameSpeedScaleManager.h"
#include "support/SceneFixture.h"

namespace {

using GameSpeedScaleManagerTest = test::SceneFixture;

TEST_F(GameSpeedScaleManagerTest, OnlyTheFastSettingIsReadBackEverythingElseIsNormal) {
    const struct {
        std::optional<float> stored;
        float speed;
    } cases[] = {{std::nullopt, 1}, {1.0f, 1}, {1.5f, 1.5f}, {2.0f, 1}, {0.0f, 1}, {-1.0f, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored ? *c.stored : -99);
        engine::Prefs::UseDefault();
        if (c.stored) engine::Prefs::SetFloat("gameplay_speed", *c.stored);
        // A value no case expects, so a component that fails to load would be noticed.
        GameSpeedScaleManager::cur_gameplay_speed = 7;
        Create("GameSpeed").AddComponent<GameSpeedScaleManager>();
        EXPECT_FLOAT_EQ(GameSpeedScaleManager::cur_gameplay_speed, c.speed);
    }
}

TEST_F(GameSpeedScaleManagerTest, TheToggleSwitchesBetweenNormalAndFastAndStoresTheChoice) {
    auto& manager = Create("GameSpeed").AddComponent<GameSpeedScaleManager>();
    ASSERT_FLOAT_EQ(GameSpeedScaleManager::cur_gameplay_speed, 1);
    for (const float expected : {1.5f, 1.0f, 1.5f}) {
        manager.ToggleGameSpeed();
        EXPECT_FLOAT_EQ(GameSpeedScaleManager::cur_gameplay_speed, expected);
        EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("gameplay_speed"), expected);
    }
    // Spoiled on purpose: the stored 1.5 has to replace it.
    GameSpeedScaleManager::cur_gameplay_speed = 1;
    GameSpeedScaleManager::LoadSpeed();
    EXPECT_FLOAT_EQ(GameSpeedScaleManager::cur_gameplay_speed, 1.5f) << "read back at the next start";
}

}  // namespace
