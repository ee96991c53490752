/*
 * Exercises the silver and gold wallet together with the parts it drives: the stored gold
 * preference, the HUD texts, the coin effects and the run settings. Tests reach these through a
 * set of parts built on first use, so a test can fill the preferences before the wallet reads them
 * at creation. From there each test calls wallet operations and compares balances, stored values,
 * texts and the counts recorded by the effects. Silver belongs to a run and is reset at its start,
 * while gold persists through the preference store.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/GamePlayManager.h"
#include "core/SilverGoldManager.h"
#include "engine/PreferenceStore.h"
#include "engine/Resources.h"
#include "engine/ui/Text.h"
#include "support/SceneFixture.h"
#include "support/TempDir.h"
#include "ui/UICoinsFlyEffect.h"
#include "ui/UIManager.h"

namespace {

// The wallet with its three coin effects, the HUD texts and the game flow whose run settings it
// reads. Nothing flies visibly: the effects have no coin template and only record their counts.
class Wallet {
public:
    explicit Wallet(engine::Scene& scene) {
        engine::Resources::SetRoot(HERODEFENCE_SOURCE_ASSETS);
        // Creation hooks wait until the batch closes at the end of this constructor, so the wallet
        // starts with the texts, the game flow and the effects already wired.
        engine::Scene::Construction batch(scene);
        auto& ui = scene.CreateObject("UIManager").AddComponent<UIManager>();
        silverText = Text(scene, "SilverText");
        goldText = Text(scene, "GoldText");
        inGameGoldText = Text(scene, "InGameGoldText");
        ui._silver_text = silverText;
        ui._gold_text = goldText;
        ui.in_game_gold_text = inGameGoldText;
        flow = scene.CreateObject("GamePlayManager").AddComponent<GamePlayManager>();
        auto& object = scene.CreateObject("SilverGoldManager");
        wallet = object.AddComponent<SilverGoldManager>();
        // The chained assignment keeps one handle in the manager and one here, so a test can read
        // the counts of the very effect the wallet uses.
        silver = wallet->silver_fly_effect = object.AddComponent<UICoinsFlyEffect>();
        gold = wallet->gold_fly_effect = scene.CreateObject("GoldFly").AddComponent<UICoinsFlyEffect>();
        menuGold = wallet->menu_gold_fly_effect = scene.CreateObject("MenuGoldFly").AddComponent<UICoinsFlyEffect>();
    }

    engine::Ref<GamePlayManager> flow;
    engine::Ref<SilverGoldManager> wallet;
    engine::Ref<UICoinsFlyEffect> silver, gold, menuGold;
    engine::Ref<engine::ui::Text> silverText, goldText, inGameGoldText;

private:
    static engine::Ref<engine::ui::Text> Text(engine::Scene& scene, const std::string& name) {
        return scene.CreateObject(name).AddComponent<engine::ui::Text>();
    }
};

class SilverGoldManagerTest : public test::SceneFixture {
protected:
    SilverGoldManager& wallet() { return *parts().wallet; }
    // Built on the first call, directly or through wallet(). Preferences that the wallet should
    // load must therefore be set before either is called.
    Wallet& parts() {
        if (!parts_) parts_ = std::make_unique<Wallet>(scene);
        return *parts_;
    }

private:
    std::unique_ptr<Wallet> parts_;
};

// One wallet operation with the balance changes and effect counts it should cause. Gains show up
// as crystal counts and spending as scatter counts.
struct EffectCase {
    const char* name;
    void (SilverGoldManager::*operation)(float);
    float amount;
    float silverChange, goldChange;
    int silverCrystal, silverScatter, goldCrystal, goldScatter;
};

// GoogleTest finds this overload by argument type and prints the case name in place of the raw
// bytes of the struct.
void PrintTo(const EffectCase& c, std::ostream* out) { *out << c.name; }

// WithParamInterface adds GetParam without bringing in a second ::testing::Test base next to the
// fixture's own.
class WalletEffects : public SilverGoldManagerTest, public ::testing::WithParamInterface<EffectCase> {};

TEST_P(WalletEffects, ChangesTheBalanceAndFliesTheTruncatedAmount) {
    const EffectCase& c = GetParam();
    // Must come before the first wallet() call, which creates the wallet and makes it read this
    // value.
    engine::Prefs::SetFloat("GoldNumber", 20);
    wallet().AddSilver(30);
    Wallet& w = parts();
    // The opening AddSilver(30) left its count here; without the reset, cases that expect no
    // silver crystals would fail.
    w.silver->lastCrystalCount = 0;

    (wallet().*c.operation)(c.amount);
    EXPECT_FLOAT_EQ(wallet().CurrentSilverNumber, 30 + c.silverChange);
    EXPECT_FLOAT_EQ(wallet().GoldNumber, 20 + c.goldChange);
    EXPECT_EQ(w.silver->lastCrystalCount, c.silverCrystal);
    EXPECT_EQ(w.silver->lastScatterCount, c.silverScatter);
    // The in-run and the menu gold effect receive the same counts from each operation.
    for (const auto& effect : {w.gold, w.menuGold}) {
        EXPECT_EQ(effect->lastCrystalCount, c.goldCrystal);
        EXPECT_EQ(effect->lastScatterCount, c.goldScatter);
    }
}

// Counts drop the fraction, so spending 3.9 silver scatters 3. Amounts below one differ by
// operation: 0.4 flies nothing for AddSilver but one item for MinusSilver, AddGold and MinusGold.
// Balances keep the fraction and may go negative: 30 silver minus 45 leaves -15, and all 45 still
// scatter.
INSTANTIATE_TEST_SUITE_P(
    SilverGoldManagerTest, WalletEffects,
    ::testing::Values(EffectCase{"AddSilverBelowOne", &SilverGoldManager::AddSilver, 0.4f, 0.4f, 0, 0, 0, 0, 0},
                      EffectCase{"AddSilver", &SilverGoldManager::AddSilver, 2.7f, 2.7f, 0, 2, 0, 0, 0},
                      EffectCase{"MinusSilverBelowOne", &SilverGoldManager::MinusSilver, 0.4f, -0.4f, 0, 0, 1, 0, 0},
                      EffectCase{"MinusSilver", &SilverGoldManager::MinusSilver, 3.9f, -3.9f, 0, 0, 3, 0, 0},
                      EffectCase{"MinusSilverBeyondTheBalance", &SilverGoldManager::MinusSilver, 45, -45, 0, 0, 45, 0,
                                 0},
                      EffectCase{"AddGoldBelowOne", &SilverGoldManager::AddGold, 0.4f, 0, 0.4f, 0, 0, 1, 0},
                      EffectCase{"AddGold", &SilverGoldManager::AddGold, 5.5f, 0, 5.5f, 0, 0, 5, 0},
                      EffectCase{"MinusGoldBelowOne", &SilverGoldManager::MinusGold, 0.4f, 0, -0.4f, 0, 0, 0, 1},
                      EffectCase{"MinusGold", &SilverGoldManager::MinusGold, 8.2f, 0, -8.2f, 0, 0, 0, 8},
                      // Amounts beyond the integers still fly a full effect.
                      EffectCase{"AddGoldBeyondTheIntegers", &SilverGoldManager::AddGold, 1e10f, 0, 1e10f, 0, 0,
                                 UICoinsFlyEffect::kMaxItems, 0},
                      EffectCase{"MinusSilverBeyondTheIntegers", &SilverGoldManager::MinusSilver, 3e9f, -3e9f, 0, 0,
                                 UICoinsFlyEffect::kMaxItems, 0, 0}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// Starting from 20, earning 10 stores 30 and spending 4 stores 26. The round counter sums earnings
// only, so it stays at 10 after the spending.
TEST_F(SilverGoldManagerTest, GoldEarnedAndSpentInARunIsStoredAndCountedOnce) {
    engine::Prefs::SetFloat("GoldNumber", 20);
    wallet().AddGold(10);
    EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("GoldNumber"), 30);
    wallet().MinusGold(4);
    EXPECT_FLOAT_EQ(wallet().GoldNumber, 26);
    EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("GoldNumber"), 26);
    EXPECT_FLOAT_EQ(wallet().GoldPerGameRound, 10);
}

// Runs two wallets one after the other over the same file: the first earns 12.5 and spends 2.5,
// and the second must start with the 10 that remain.
TEST_F(SilverGoldManagerTest, GoldSurvivesInTheStoreFileAndIsReadAtCreation) {
    const test::TempDir dir;
    {
        engine::PreferenceStore store(dir / "prefs.json");
        // Selected before wallet() is first called, so the first wallet also loads from this empty
        // store.
        engine::Prefs::Use(store);
        wallet().AddGold(12.5f);
        // A second store opened on the same path sees the 12.5, which shows that earned gold
        // reaches the file before Flush is called.
        EXPECT_FLOAT_EQ(engine::PreferenceStore(dir / "prefs.json").GetFloat("GoldNumber"), 12.5f);
        wallet().MinusGold(2.5f);
        store.Flush();
        // Prefs must let go of the local store before the scope ends and destroys it; the same
        // holds for the reopened store at the end of the test.
        engine::Prefs::UseDefault();
    }
    engine::PreferenceStore reopened(dir / "prefs.json");
    engine::Prefs::Use(reopened);
    // The old wallet has to be gone first, or the next one would be turned away as a duplicate and
    // never load the gold.
    scene.Destroy(wallet().gameObject());
    scene.Frame(kFrame);
    auto& next = Create("NextWallet").AddComponent<SilverGoldManager>();
    EXPECT_TRUE(SilverGoldManager::Instance.Is(&next));
    EXPECT_FLOAT_EQ(next.GoldNumber, 10);
    // The HUD from the first set of parts is still in the scene, and the new wallet writes its
    // balance there.
    EXPECT_EQ(parts().goldText->text, "<sprite index=0>10.0");
    engine::Prefs::UseDefault();
}

TEST_F(SilverGoldManagerTest, AnEmptyStoreGivesNoGoldAndTheHudShowsIt) {
    EXPECT_EQ(wallet().GoldNumber, 0);
    EXPECT_EQ(parts().goldText->text, "<sprite index=0>0.0");
    EXPECT_EQ(parts().inGameGoldText->text, "<sprite index=0>0.0");
    EXPECT_EQ(parts().silverText->text, "<sprite index=0>0.0");
}

TEST_F(SilverGoldManagerTest, RunStartResetsTheRunCountersAndPaysTheStartingSilver) {
    // The settings are held through a shared pointer, so a copy is changed and swapped in, leaving
    // the loaded object as it was.
    auto settings = std::make_shared<OtherConfigurableSettings>(*parts().flow->other_config_settings);
    settings->SilverOnGameStart = 35;
    parts().flow->other_config_settings = settings;
    wallet().Initialize(1.5f, 2, 3, 4);
    wallet().AddSilver(100);
    wallet().AddGold(10);
    // AddGold has just stored 10, so a wallet showing 77 after the run start must have read the
    // preference again.
    engine::Prefs::SetFloat("GoldNumber", 77);  // changed elsewhere, for instance by the idle chest

    // The 100 silver is replaced, not added to: the balance becomes 35, not 135. The starting
    // silver also flies as a gain, so the last crystal count is 35.
    wallet().OnGameStart();
    EXPECT_FLOAT_EQ(wallet().CurrentSilverNumber, 35);
    EXPECT_FLOAT_EQ(wallet().GoldPerGameRound, 0);
    EXPECT_FLOAT_EQ(wallet().GoldNumber, 77);
    EXPECT_EQ(parts().silver->lastCrystalCount, 35);
    EXPECT_EQ(parts().silverText->text, "<sprite index=0>35.0");
    EXPECT_EQ(parts().goldText->text, "<sprite index=0>77.0");
    // The currency parameters belong to the upgrades, not to the run start.
    EXPECT_FLOAT_EQ(wallet().SilverModifier, 1.5f);
    EXPECT_FLOAT_EQ(wallet().GoldPerWave, 4);
}

// The new value 9 differs from the four starting values, so a write to the wrong parameter would
// show. None changes nothing but is still logged.
TEST_F(SilverGoldManagerTest, UpgradeParameterSetsOnlyTheNamedParameter) {
    const struct {
        CurrencyChangableParameters parameter;
        const char* line;
        float silverModifier, goldModifier, silverPerWave, goldPerWave;
    } cases[] = {
        {CurrencyChangableParameters::SilverModifier, "Parameter SilverModifier was upgraded!", 9, 2, 3, 4},
        {CurrencyChangableParameters::GoldModifier, "Parameter GoldModifier was upgraded!", 1, 9, 3, 4},
        {CurrencyChangableParameters::SilverPerWave, "Parameter SilverPerWave was upgraded!", 1, 2, 9, 4},
        {CurrencyChangableParameters::GoldPerWave, "Parameter GoldPerWave was upgraded!", 1, 2, 3, 9},
        {CurrencyChangableParameters::None, "Parameter None was upgraded!", 1, 2, 3, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // Puts back 1, 2, 3 and 4 so that one row's upgrade does not carry into the next.
        wallet().Initialize(1, 2, 3, 4);
        log.Clear();
        wallet().UpgradeParameter(c.parameter, 9);
        EXPECT_EQ(wallet().SilverModifier, c.silverModifier);
        EXPECT_EQ(wallet().GoldModifier, c.goldModifier);
        EXPECT_EQ(wallet().SilverPerWave, c.silverPerWave);
        EXPECT_EQ(wallet().GoldPerWave, c.goldPerWave);
        EXPECT_EQ(log.Texts(), std::vector<std::string>{c.line});
    }
}

TEST_F(SilverGoldManagerTest, TheHudShowsBalancesWithOneDecimal) {
    const struct {
        float amount;
        const char* text;
    } cases[] = {{12.345f, "<sprite index=0>12.3"},
                 {0.4f, "<sprite index=0>0.4"},
                 {7.96f, "<sprite index=0>8.0"},
                 {-3.26f, "<sprite index=0>-3.3"},
                 {1234, "<sprite index=0>1234.0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The balance is set directly, and adding zero then makes the wallet rewrite the text
        // without changing the amount. Display rounds to one decimal where effect counts truncate:
        // 7.96 shows as 8.0 and -3.26 as -3.3.
        wallet().CurrentSilverNumber = c.amount;
        wallet().AddSilver(0);
        wallet().GoldNumber = c.amount;
        wallet().AddGold(0);
        EXPECT_EQ(parts().silverText->text, c.text);
        EXPECT_EQ(parts().goldText->text, c.text);
        EXPECT_EQ(parts().inGameGoldText->text, c.text);
    }
}

TEST_F(SilverGoldManagerTest, AHudMadeAfterTheWalletShowsTheBalancesFromTheFirstFrame) {
    engine::Prefs::SetFloat("GoldNumber", 5);
    // Made through Create instead of parts(), so no UIManager exists while the wallet starts. This
    // local also hides the fixture's wallet() method.
    auto& wallet = Create("SilverGoldManager").AddComponent<SilverGoldManager>();
    auto& ui = Create("UIManager").AddComponent<UIManager>();
    ui._gold_text = Create("GoldText").AddComponent<engine::ui::Text>();
    ui._silver_text = Create("SilverText").AddComponent<engine::ui::Text>();
    EXPECT_FLOAT_EQ(wallet.GoldNumber, 5);
    // The gold is loaded already, but nothing has reached the text; the first frame has to deliver
    // it.
    EXPECT_EQ(ui._gold_text->text, "");

    scene.Frame(kFrame);
    EXPECT_EQ(ui._gold_text->text, "<sprite index=0>5.0");
    EXPECT_EQ(ui._silver_text->text, "<sprite index=0>0.0");
}

}  // namespace
