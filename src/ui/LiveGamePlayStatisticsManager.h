#pragma once
#include "config/Enumerations.h"
#include "engine/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/ValueText.h"

// The run's statistics texts for the hero the parameters panel shows, and the experience bar.
// With no hero of that type in the roster the hero texts keep what they showed last.
class LiveGamePlayStatisticsManager final : public engine::Component {
public:
    static inline engine::Ref<LiveGamePlayStatisticsManager> Instance;

    HeroType curHeroType = HeroType::Swordsman;
    ValueText<float> TurretAttackDamageText;
    ValueText<float, float> TurretHealthText;
    ValueText<float> TurretRegenerationText;
    ValueText<float> SilverModifierText;
    ValueText<int> CurWaveText;
    ValueText<float> AverageEnemyAttackDamageText;
    ValueText<float> AverageEnemyHealthText;
    ValueText<int> talentLevelText;
    ValueText<int, int> experienceCurAndNeededText;
    engine::Ref<engine::ui::Image> HealthWhiteBar, HealthRedBar, CurWaveProgressImage;
    engine::Ref<engine::ui::Slider> exerienceProgressBar;

    // The bar is full when the level needs no experience (the last level).
    void UpdateExperiencePanel();
    void UpdateParameters();
    void ResetHealthBars();

    void OnCreated() override;
    void OnBeforeFirstFrame() override;
    void OnPhysicsStep() override;
    void Inspect(engine::Inspector& in) const override;
};
