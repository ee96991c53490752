/*
 * Checks how many diamonds DiamondsRewarded hands out for an enemy type by summing 1000 seeded
 * rolls per case and holding the total between two bounds, which coincide where the outcome is
 * certain.
 */
#include <gtest/gtest.h>

#include "engine/Random.h"
#include "waves/DiamondsRewarded.h"

namespace {

TEST(DiamondsRewarded, PaysTheFirstMatchingSettingWithItsProbability) {
    // The fixed seed keeps the rolls the same from run to run, so the half-chance case gives a
    // steady result.
    engine::Random::InitState(99);
    EnemyDiamondConfig config;
    config.enemies_and_diamonds_settings = {{EnemyType::Easy, 1, 0.0f},
                                            {EnemyType::Medium, 4, 1.0f},
                                            {EnemyType::Hard, 2, 0.5f},
                                            {EnemyType::Medium, 9, 1.0f}};
    // At a half, 1000 rolls of 2 diamonds should total near 1000; 880 to 1120 allows 60 drops
    // either way.
    const struct {
        const char* name;
        const EnemyDiamondConfig* config;
        EnemyType type;
        int minimum, maximum;  // total over the rolls
    } cases[] = {
        {"probability 0 never drops", &config, EnemyType::Easy, 0, 0},
        {"probability 1 always drops, first setting wins", &config, EnemyType::Medium, 4 * 1000, 4 * 1000},
        {"a half drops about half the time", &config, EnemyType::Hard, 2 * 440, 2 * 560},
        {"an unlisted type drops nothing", &config, EnemyType::BossHard, 0, 0},
        {"no configuration drops nothing", nullptr, EnemyType::Medium, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int total = 0;
        for (int i = 0; i < 1000; ++i) total += DiamondsRewarded(c.config, c.type);
        EXPECT_GE(total, c.minimum);
        EXPECT_LE(total, c.maximum);
    }
}

}  // namespace
