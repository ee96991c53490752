/*
 * Checks how a hero card shows health and ability reload, frame by frame. The health text shows
 * the current numbers, while the fill moves toward the target fraction by a share that depends on
 * the frame's length. Frame times are therefore passed explicitly wherever the fill is checked.
 */
#include <gtest/gtest.h>

#include "heroes/HeroHealthManagerBase.h"
#include "heroes/HeroScript.h"
#include "support/SceneFixture.h"
#include "ui/HeroCardPanelManager.h"

namespace {

class HeroCardPanelManagerTest : public test::SceneFixture {
protected:
    HeroCardPanelManagerTest() {
        engine::SceneObject& o = Create("Hero");
        hero = o.AddComponent<HeroScript>();
        health = o.AddComponent<HeroHealthManagerBase>();
        hero->_health_manager = health;
        auto& c = Create("Card").AddComponent<HeroCardPanelManager>();
        card = c;
        c.heroScript = hero;
        c.heroHealthBase = health;
        c.healthNumberText = Create("HealthText").AddComponent<engine::ui::Text>();
        c.healthFillImage = Create("Fill").AddComponent<engine::ui::Image>();
        c.abilityButtonReloadProgressBar = Create("Reload").AddComponent<engine::ui::Image>();
    }
    float Fill() const { return card->healthFillImage->fillAmount; }

    engine::Ref<HeroScript> hero;
    engine::Ref<HeroHealthManagerBase> health;
    engine::Ref<HeroCardPanelManager> card;
};

TEST_F(HeroCardPanelManagerTest, ANotSetUpHeroLeavesTheBarFullAndTheReloadFillFollowsTheCooldown) {
    // Both fills start at values the card would not produce here, so a fill that was never written
    // would be noticed.
    card->healthFillImage->fillAmount = 0.3f;
    card->abilityButtonReloadProgressBar->fillAmount = 0.2f;
    Frames(3, 0.04f);
    // Health 0 of 0 is no fraction: the bar keeps the full fill it got before its first frame.
    EXPECT_FLOAT_EQ(Fill(), 1.0f);
    EXPECT_EQ(card->healthNumberText->text, "0.0/0");
    EXPECT_FLOAT_EQ(card->abilityButtonReloadProgressBar->fillAmount, hero->coolDownProgress());
}

TEST_F(HeroCardPanelManagerTest, TheBarMovesAFifthOfTheRemainingWayPerFrameOfFourHundredthsOfASecond) {
    health->Initialize(200, 0, 0, *hero);
    // One frame at full health settles the bar at 1 before the damage, which gives the steps below
    // a known start.
    Frames(1, 0.04f);
    health->DamageHero(100, nullptr);
    ASSERT_FLOAT_EQ(health->GetCurHealth(), 100);
    // The target is 100 / 200 = 0.5. From 1 the gap is 0.5 and a fifth of it gives 0.9; the next
    // gaps of 0.4 and 0.32 give 0.82 and 0.756.
    const float expected[] = {0.9f, 0.82f, 0.756f};
    for (const float fill : expected) {
        Frames(1, 0.04f);
        EXPECT_NEAR(Fill(), fill, 1e-5f);
    }
    EXPECT_EQ(card->healthNumberText->text, "100.0/200");
    EXPECT_FLOAT_EQ(card->targetFillAmount, 0.5f);
    // A long frame jumps straight to the target instead of overshooting.
    Frames(1, 1.0f);
    EXPECT_FLOAT_EQ(Fill(), 0.5f);
}

TEST_F(HeroCardPanelManagerTest, TheHealthNumberKeepsOneDecimalAndTheMaximumItsShortestForm) {
    health->Initialize(150.5f, 0, 0, *hero);
    // 150.5 - 10.26 leaves 140.24, which is shown as 140.2.
    health->DamageHero(10.26f, nullptr);
    Frames(1);
    EXPECT_EQ(card->healthNumberText->text, "140.2/150.5");
}

}  // namespace
