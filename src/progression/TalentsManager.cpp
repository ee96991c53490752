/*
 * Keeps the player's experience, diamonds and talent bonuses. Experience is stored as one running
 * total; the level, the progress inside it and its need are worked out from that total by Walk
 * when asked for. Experience, diamonds and talent ownership are saved to the preferences as they
 * change, while the bonus sums live in memory and have to be added again in each run.
 * OnBeforeFirstFrame loads the saved totals and adds up the experience cap.
 */
#include "progression/TalentsManager.h"

#include <algorithm>

#include "core/PlainSingleton.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/Prefs.h"
#include "engine/Saturating.h"
#include "ui/UIManager.h"

namespace {
constexpr const char* kExperienceKey = "CurrentExperience";
constexpr const char* kDiamondsKey = "DiamondNumber";
}  // namespace

void TalentsManager::OnCreated() { RegisterPlainInstance(Instance, *this); }

void TalentsManager::OnBeforeFirstFrame() {
    curExperience = engine::Prefs::GetInt(kExperienceKey, 0);
    SetUpParameters();
    // The sum of the whole table is the cap for AddExperience. It has to be ready before the first
    // gain: while it is 0, a gain would set the stored experience to 0.
    totalMaxExperience = 0;
    if (experienceLevelsConfig)
        for (const auto& level : experienceLevelsConfig->ExperienceLevels)
            totalMaxExperience = engine::SaturatingAdd(totalMaxExperience, level.NeededExperience);
}

void TalentsManager::SetUpParameters() {
    DiamondNumber = engine::Prefs::GetFloat(kDiamondsKey, 0);
    if (UIManager::Instance) UIManager::Instance->UpdateDiamondsText(DiamondNumber);
}

void TalentsManager::OnGameStart() {
    DiamondEarnedPerRound = 0;
    ExperienceEarnedPerRound = 0;
    SetUpParameters();
}

void TalentsManager::AddExperience(float num) {
    const int gain = engine::TruncateToInt(num);
    // The sum is taken in long long so that it cannot overflow int before the test. With a cap of
    // 1000 and 990 held, a gain of 20 gives 1010 and is cut to 1000.
    if (static_cast<long long>(curExperience) + gain > totalMaxExperience) {
        curExperience = totalMaxExperience;
    } else {
        curExperience = engine::SaturatingAdd(curExperience, gain);
        ExperienceEarnedPerRound = engine::SaturatingAdd(ExperienceEarnedPerRound, gain);
    }
    engine::Prefs::SetInt(kExperienceKey, curExperience);
    engine::Prefs::Save();
}

// The count passed to the fly effects: 0.4 truncates to 0 and becomes 1, so a small amount still
// plays; 2.9 gives 2.
int TalentsManager::EffectCount(float num) {
    const int count = engine::TruncateToInt(num);
    return count == 0 ? 1 : count;
}

void TalentsManager::AddDiamonds(float num) {
    DiamondNumber = engine::SaturatingAdd(DiamondNumber, num);
    DiamondEarnedPerRound = engine::SaturatingAdd(DiamondEarnedPerRound, engine::TruncateToInt(num));
    engine::Prefs::SetFloat(kDiamondsKey, DiamondNumber);
    engine::Prefs::Save();
    if (UIManager::Instance) UIManager::Instance->UpdateDiamondsText(DiamondNumber);
    const int count = EffectCount(num);
    if (diamonds_fly_effect) diamonds_fly_effect->PlayCrystalEffect(count);
    if (menu_diamonds_fly_effect) menu_diamonds_fly_effect->PlayCrystalEffect(count);
}

// The balance is not checked here, so the caller has to know that it covers the amount. The
// round's earnings stay as they are, since they count income and not spending.
void TalentsManager::MinusDiamonds(float num) {
    DiamondNumber = engine::SaturatingAdd(DiamondNumber, -num);
    engine::Prefs::SetFloat(kDiamondsKey, DiamondNumber);
    engine::Prefs::Save();
    if (UIManager::Instance) UIManager::Instance->UpdateDiamondsText(DiamondNumber);
    const int count = EffectCount(num);
    if (diamonds_fly_effect) diamonds_fly_effect->PlayScatterEffect(count);
    if (menu_diamonds_fly_effect) menu_diamonds_fly_effect->PlayScatterEffect(count);
}

// With needs of 100, 200 and 300 and 250 experience, 100 is paid and the 150 left covers neither
// of the others: one level is reached, with 150 towards the next. The count matches the index of
// the level being filled as long as the needs do not fall along the table.
void TalentsManager::Walk(int& reached, int& remainder) const {
    reached = 0;
    remainder = curExperience;
    if (!experienceLevelsConfig) return;
    for (const auto& level : experienceLevelsConfig->ExperienceLevels) {
        // The test for 1 keeps a level that needs 0 from being counted once the experience is used
        // up.
        if (remainder >= 1 && remainder >= level.NeededExperience) {
            remainder -= level.NeededExperience;
            ++reached;
        }
    }
}

int TalentsManager::GetCurrentReachedTalentLevel() const {
    int reached, remainder;
    Walk(reached, remainder);
    // The panel adds 1 for display, so the highest level shown is 20.
    return std::min(reached, kMaxReachedLevel);
}

int TalentsManager::GetCurLvlExperience() const {
    int reached, remainder;
    Walk(reached, remainder);
    return remainder;
}

int TalentsManager::GetCurLvlNeededExperience() const {
    if (!experienceLevelsConfig) return 0;
    const auto& levels = experienceLevelsConfig->ExperienceLevels;
    if (levels.empty()) return 0;
    // The empty table was handled above, so size() - 1 cannot wrap around.
    const auto index = std::min(static_cast<std::size_t>(GetCurrentReachedTalentLevel()), levels.size() - 1);
    return levels[index].NeededExperience;
}

// Saved purchases are found by this text: changing the format, or the names of the enum values,
// would lose track of talents already bought.
std::string TalentsManager::TalentOwnershipKey(HeroType heroType, int requiredLevel, TalentCardType slot) {
    return engine::Format("CardInLevel{0}{1}{2}OfType{3}Bought", heroType, requiredLevel, slot, slot);
}

bool TalentsManager::IsTalentOwned(HeroType heroType, int requiredLevel, TalentCardType slot) {
    return engine::Prefs::GetInt(TalentOwnershipKey(heroType, requiredLevel, slot)) == 1;
}

void TalentsManager::MarkTalentOwned(HeroType heroType, int requiredLevel, TalentCardType slot) {
    engine::Prefs::SetInt(TalentOwnershipKey(heroType, requiredLevel, slot), 1);
    engine::Prefs::Save();
}

void TalentsManager::AddExtraValueToParameter(HeroType heroType, StandartChangableParameters parameter,
                                              float extraValue) {
    // A missing entry starts at 0 and bonuses add up, so 5 and then 3 give 8; adding the same
    // talent twice would count it twice.
    float& total = standartParameterExtraValue[heroType][parameter];
    total += extraValue;
    engine::Log::Info("Added Extra Value: {0}: {1} (+{2})", parameter, total, extraValue);
}

void TalentsManager::AddExtraSpecialValueToParameter(HeroType heroType, SpecialChangableParameters parameter,
                                                     float extraN1Value, float extraN2Value) {
    SpecialParameterN1N2Values& pair = specialParameterExtraValue[heroType][parameter];
    pair.N1_value += extraN1Value;
    pair.N2_value += extraN2Value;
    // The pair is logged by its type name, as the game has always done.
    engine::Log::Info("Added Extra Value: {0}: {1} (+{2})", parameter, "SpecialParameterN1N2Values", extraN1Value);
}

float TalentsManager::GetExtraValueToParameter(HeroType heroType, StandartChangableParameters parameter) {
    return standartParameterExtraValue[heroType][parameter];
}

// Returns the stored pair itself, so writing through the reference changes the hero's bonus.
SpecialParameterN1N2Values& TalentsManager::GetSpecialExtraValueToParameter(HeroType heroType,
                                                                            SpecialChangableParameters parameter) {
    return specialParameterExtraValue[heroType][parameter];
}

void TalentsManager::Inspect(engine::Inspector& in) const {
    in.Field("curExperience", curExperience);
    in.Field("DiamondNumber", DiamondNumber);
    in.Field("DiamondEarnedPerRound", DiamondEarnedPerRound);
    in.Field("ExperienceEarnedPerRound", ExperienceEarnedPerRound);
    in.Field("totalMaxExperience", totalMaxExperience);
    in.Field("reachedLevel", GetCurrentReachedTalentLevel());
    in.Field("curLvlExperience", GetCurLvlExperience());
    in.Field("curLvlNeededExperience", GetCurLvlNeededExperience());
    in.Field("standartParameterExtraValue", standartParameterExtraValue);
    in.Field("specialParameterExtraValue", specialParameterExtraValue);
}
