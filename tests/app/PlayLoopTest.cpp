// One whole loop of the game played through its buttons by a headless script: a run with a card
// bought, a reroll and a skip, waves cleared by the heroes, the run lost and ended, a shop
// upgrade bought with the gold earned, and the idle chest claimed half an hour later.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/Storage.h"
#include "support/ProgramRun.h"
#include "support/TempDir.h"

namespace {

constexpr const char* kLoop = R"(# the first offer: buy a card, reroll, skip
click MenuStartButton
advance 1.5
get SilverGoldManager.CurrentSilverNumber
get UpdateCardObjScript@UpgradeCard0.price
click UpgradeCard0BuyButton
get UpdateCardsPanelManager.reroll_price
click RerollButton
advance 0.2
get WaveManager.SilverGiftForSkip
click SkipButton
get SilverGoldManager.CurrentSilverNumber
# the heroes clear four waves, skipping each offer
advance 40
click SkipButton
advance 40
click SkipButton
advance 40
click SkipButton
advance 40
click SkipButton
get WaveManager.CurWaveNumber
# and fall in the fifth
advance 3
debug damage-heroes 1000000
advance 2
click EndGameButton
advance 1
# the shop
get SilverGoldManager.GoldNumber
click MenuExploreButton
advance 0.5
get StandartExploreUpgradeCardScript@ExploreSwordsmanAttackDamageBuyButtonCard.price
click ExploreSwordsmanAttackDamageBuyButton
get SilverGoldManager.GoldNumber
get StandartExploreUpgradeCardScript@ExploreSwordsmanAttackDamageBuyButtonCard._lvl_text
# the chest, half an hour later
click MenuMainButton
advance 0.5
clock +1800
frames 1
click ChestOpenButton
advance 0.5
get IdleChestUI.chestTimeText
click ChestClaimButton
get IdleChestUI.buttonText
get SilverGoldManager.GoldNumber
quit
)";

float Number(const std::string& text) { return std::stof(text); }

TEST(PlayLoop, AWholeLoopThroughTheButtonsLeavesItsTraceInTheSaveFilesAndAnalytics) {
    const test::TempDir dir;
    test::WriteFile(dir / "loop.txt", kLoop);
    const test::Outcome run =
        test::RunProgram("--headless --seed 7 --log-level warning --data-dir '" + (dir / "data").string() +
                         "' --script '" + (dir / "loop.txt").string() + "'");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
    const std::vector<std::string> r = test::ResultLines(run.output);
    ASSERT_EQ(r.size(), 15u) << run.output;

    // Silver: the start, less the card and the reroll, plus two thirds of the gift.
    const float silver = Number(r[0]), card = Number(r[1]), reroll = Number(r[2]), gift = Number(r[3]);
    EXPECT_FLOAT_EQ(Number(r[4]), silver - card - reroll + gift * 2 / 3);
    EXPECT_EQ(r[5], "5");
    EXPECT_EQ(r[6], "4");  // heroes hurt
    // Gold: what the run earned, less the shop's price.
    const float earned = Number(r[7]), price = Number(r[8]);
    ASSERT_GE(earned, price);
    EXPECT_FLOAT_EQ(Number(r[9]), earned - price);
    EXPECT_EQ(r[10], "Level 2");
    // The chest held half an hour (the clock moved only by the command meanwhile, give or take
    // the real seconds of the run).
    EXPECT_EQ(r[12], "<sprite index=0> 30 min");
    EXPECT_EQ(r[13], "Wait");
    EXPECT_GT(Number(r[14]), Number(r[9]));

    // analytics.jsonl: the round, the card, the waves, the play time and the upgrade, in order.
    std::vector<std::string> events;
    std::ifstream lines(dir / "data" / "analytics.jsonl");
    for (std::string line; std::getline(lines, line);) {
        const auto record = nlohmann::json::parse(line);
        events.push_back(record.at("event").get<std::string>() + " " + record.at("payload").dump());
    }
    ASSERT_GE(events.size(), 8u);
    EXPECT_EQ(events[0], R"(round_start {"0":"None"})");
    EXPECT_TRUE(events[1].starts_with(R"(card_bought {")")) << events[1];
    for (int wave = 1; wave <= 4; ++wave)
        EXPECT_EQ(events[static_cast<std::size_t>(wave + 1)],
                  "wave_passed {\"" + std::to_string(wave) + "\":\"None\"}");
    EXPECT_TRUE(events[6].starts_with("round_playtime ")) << events[6];
    EXPECT_EQ(events.back(), R"(upgrade {"AttackDamage":"1"})");

    // The save file keeps the swordsman's new permanent level; the preferences the rest.
    const auto save = nlohmann::json::parse(engine::Storage::ReadAll(dir / "data" / "UpgradeParameters.json"));
    const auto& standart = save.at("StandartHeroParameters");
    const auto& swordsman = standart.at("InnerDictionaries").at(0);  // outer key 0, the swordsman
    ASSERT_EQ(standart.at("OuterKeys").at(0), 0);
    ASSERT_EQ(swordsman.at("Keys").at(0), 1);  // AttackDamage
    EXPECT_EQ(swordsman.at("Values").at(0), 1);
    const auto prefs = nlohmann::json::parse(engine::Storage::ReadAll(dir / "data" / "prefs.json"));
    EXPECT_EQ(prefs.at("RoundStartCount"), 1);
    EXPECT_FLOAT_EQ(prefs.at("GoldNumber").get<float>(), Number(r[14]));
    EXPECT_GT(prefs.at("DiamondNumber").get<float>(), 0);
    EXPECT_TRUE(prefs.at("LastCollectionTime").is_string());
}

}  // namespace
