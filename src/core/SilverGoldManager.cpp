/*
 * Keeps the balances, shows them and starts the coin effects. Gold goes through StoreGold on every
 * change, which writes it to Prefs at once, while silver lives only in memory and is reset by
 * OnGameStart. Each change updates the number first, then the text, then the flying coins.
 * UIManager and the effects are optional: without them the balances still change.
 */
#include "core/SilverGoldManager.h"

#include "analytics/HeroMeters.h"
#include "core/GamePlayManager.h"
#include "core/PlainSingleton.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/Prefs.h"
#include "engine/Saturating.h"
#include "ui/UIManager.h"

namespace {
// How many coins fly for an amount: the amount truncated toward zero.
int EffectCount(float num) { return engine::TruncateToInt(num); }
// Replaces only zero, so a gain or cost below one coin still shows one: 0.6 truncates to 0 and
// becomes 1.
int AtLeastOne(int count) { return count == 0 ? 1 : count; }
void PlayCrystal(const engine::Ref<UICoinsFlyEffect>& effect, int count) {
    if (effect) effect->PlayCrystalEffect(count);
}
void PlayScatter(const engine::Ref<UICoinsFlyEffect>& effect, int count) {
    if (effect) effect->PlayScatterEffect(count);
}
}  // namespace

void SilverGoldManager::OnCreated() {
    if (!RegisterPlainInstance(Instance, *this)) return;
    SetUpParameters();
}

// Reads gold back from Prefs, so any change to GoldNumber that did not go through StoreGold is
// lost here. The texts are refreshed only when a UIManager exists.
void SilverGoldManager::SetUpParameters() {
    GoldNumber = engine::Prefs::GetFloat(kGoldKey, 0);
    if (!UIManager::Instance) return;
    UIManager::Instance->UpdateGoldenText(GoldNumber);
    UIManager::Instance->UpdateSilverText(CurrentSilverNumber);
}

// Replaces all four parameters at once; UpgradeParameter replaces one of them later.
void SilverGoldManager::Initialize(float silverModifier, float goldModifier, float silverPerWave, float goldPerWave) {
    SilverModifier = silverModifier;
    GoldModifier = goldModifier;
    SilverPerWave = silverPerWave;
    GoldPerWave = goldPerWave;
}

// The value is the new setting, not an increment: a modifier of 1.2 upgraded with 1.5 becomes 1.5,
// not 2.7.
void SilverGoldManager::UpgradeParameter(CurrencyChangableParameters parameter, float value) {
    switch (parameter) {
        case CurrencyChangableParameters::SilverModifier: SilverModifier = value; break;
        case CurrencyChangableParameters::GoldModifier: GoldModifier = value; break;
        case CurrencyChangableParameters::SilverPerWave: SilverPerWave = value; break;
        case CurrencyChangableParameters::GoldPerWave: GoldPerWave = value; break;
        case CurrencyChangableParameters::None: break;
    }
    engine::Log::Info("Parameter {0} was upgraded!", parameter);
}

void SilverGoldManager::OnGameStart() {
    // Zeroed before AddSilver, so the run begins with exactly the configured amount and nothing
    // left from the last run. Without settings that amount is 0.
    CurrentSilverNumber = 0;
    GoldPerGameRound = 0;
    const auto& settings = GamePlayManager::Instance ? GamePlayManager::Instance->other_config_settings : nullptr;
    AddSilver(settings ? static_cast<float>(settings->SilverOnGameStart) : 0.0f);
    SetUpParameters();
}

// The balance, the text and the effect all follow the same amount, but a gain below 1 asks the
// effect for 0 coins, since AtLeastOne is not applied here as it is for gold.
void SilverGoldManager::AddSilver(float num) {
    CurrentSilverNumber = engine::SaturatingAdd(CurrentSilverNumber, num);
    HeroMeters::SilverEarned(num);
    if (UIManager::Instance) UIManager::Instance->UpdateSilverText(CurrentSilverNumber);
    PlayCrystal(silver_fly_effect, EffectCount(num));
}

// Spends by adding the negated amount and does not stop at zero: 5 silver minus 8 leaves -3.
void SilverGoldManager::MinusSilver(float num) {
    CurrentSilverNumber = engine::SaturatingAdd(CurrentSilverNumber, -num);
    HeroMeters::SilverSpent(num);
    if (UIManager::Instance) UIManager::Instance->UpdateSilverText(CurrentSilverNumber);
    PlayScatter(silver_fly_effect, AtLeastOne(EffectCount(num)));
}

// Saves at once, so a balance reached before an abrupt exit is kept.
void SilverGoldManager::StoreGold() {
    engine::Prefs::SetFloat(kGoldKey, GoldNumber);
    engine::Prefs::Save();
    if (UIManager::Instance) UIManager::Instance->UpdateGoldenText(GoldNumber);
}

void SilverGoldManager::AddGold(float num) {
    GoldNumber = engine::SaturatingAdd(GoldNumber, num);
    // Counts what the run earned, not its balance; MinusGold leaves it alone, so earning 50 and
    // spending 20 still counts 50.
    GoldPerGameRound = engine::SaturatingAdd(GoldPerGameRound, num);
    StoreGold();
    const int count = AtLeastOne(EffectCount(num));
    PlayCrystal(gold_fly_effect, count);
    // The same count goes to the run's effect and the menu's, and whichever is not set is skipped.
    PlayCrystal(menu_gold_fly_effect, count);
}

void SilverGoldManager::MinusGold(float num) {
    GoldNumber = engine::SaturatingAdd(GoldNumber, -num);
    StoreGold();
    const int count = AtLeastOne(EffectCount(num));
    PlayScatter(gold_fly_effect, count);
    PlayScatter(menu_gold_fly_effect, count);
}

void SilverGoldManager::Inspect(engine::Inspector& in) const {
    in.Field("SilverModifier", SilverModifier);
    in.Field("GoldModifier", GoldModifier);
    in.Field("SilverPerWave", SilverPerWave);
    in.Field("GoldPerWave", GoldPerWave);
    in.Field("CurrentSilverNumber", CurrentSilverNumber);
    in.Field("GoldNumber", GoldNumber);
    in.Field("GoldPerGameRound", GoldPerGameRound);
}
