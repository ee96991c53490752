#pragma once
#include <map>
#include <memory>
#include <string>

#include "config/Enumerations.h"
#include "config/ExperienceLevelsConfig.h"
#include "engine/Component.h"
#include "progression/TalentCardType.h"
#include "ui/UICoinsFlyEffect.h"
#include "upgrades/SpecialParameterN1N2Values.h"

// Experience and its levels, the diamond balance, and the summed bonuses of bought talents.
class TalentsManager final : public engine::Component {
public:
    static inline engine::Ref<TalentsManager> Instance;
    static constexpr int kMaxReachedLevel = 19;

    std::shared_ptr<const ExperienceLevelsConfig> experienceLevelsConfig;
    engine::Ref<UICoinsFlyEffect> diamonds_fly_effect;
    engine::Ref<UICoinsFlyEffect> menu_diamonds_fly_effect;

    int curExperience = 0;
    float DiamondNumber = 0;
    int DiamondEarnedPerRound = 0;
    int ExperienceEarnedPerRound = 0;
    int totalMaxExperience = 0;
    std::map<HeroType, std::map<StandartChangableParameters, float>> standartParameterExtraValue;
    std::map<HeroType, std::map<SpecialChangableParameters, SpecialParameterN1N2Values>> specialParameterExtraValue;

    void SetUpParameters();
    void OnGameStart();
    void AddExperience(float num);
    void AddDiamonds(float num);
    void MinusDiamonds(float num);

    int GetCurrentReachedTalentLevel() const;
    int GetCurLvlExperience() const;
    // The need of the level being filled. When every entry of a table shorter than 20 levels is
    // paid, the reached level is one past the table: the last entry's need is shown then.
    int GetCurLvlNeededExperience() const;
    int GetTotalMaxExperience() const { return totalMaxExperience; }

    void AddExtraValueToParameter(HeroType heroType, StandartChangableParameters parameter, float extraValue);
    void AddExtraSpecialValueToParameter(HeroType heroType, SpecialChangableParameters parameter, float extraN1Value,
                                         float extraN2Value);
    float GetExtraValueToParameter(HeroType heroType, StandartChangableParameters parameter);
    SpecialParameterN1N2Values& GetSpecialExtraValueToParameter(HeroType heroType,
                                                                SpecialChangableParameters parameter);

    // The preference key that holds 1 once the talent in `slot` of the hero's stage of level
    // `requiredLevel` is owned: "CardInLevelArcher3FirstMainOfTypeFirstMainBought".
    static std::string TalentOwnershipKey(HeroType heroType, int requiredLevel, TalentCardType slot);
    static bool IsTalentOwned(HeroType heroType, int requiredLevel, TalentCardType slot);
    static void MarkTalentOwned(HeroType heroType, int requiredLevel, TalentCardType slot);

    void OnCreated() override;
    void OnBeforeFirstFrame() override;
    void Inspect(engine::Inspector& in) const override;

private:
    // The experience walk: levels paid in table order, skipping those that cannot be paid.
    void Walk(int& reached, int& remainder) const;
    static int EffectCount(float num);
};
