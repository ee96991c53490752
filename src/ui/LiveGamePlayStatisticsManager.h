#pragma once
#include "config/Enumerations.h"
#include "engine/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

// The run's statistics texts and the experience bar.
class LiveGamePlayStatisticsManager final : public engine::Component {
public:
    static inline engine::Ref<LiveGamePlayStatisticsManager> Instance;

    HeroType curHeroType = HeroType::Swordsman;
    engine::Ref<engine::ui::Text> TurretAttackDamageText, TurretHealthText, TurretRegenerationText, SilverModifierText,
        CurWaveText, AverageEnemyAttackDamageText, AverageEnemyHealthText, talentLevelText, experienceCurAndNeededText;
    engine::Ref<engine::ui::Image> HealthWhiteBar, HealthRedBar, CurWaveProgressImage;
    engine::Ref<engine::ui::Slider> exerienceProgressBar;

    void UpdateExperiencePanel();
    void UpdateParameters();
    void ResetHealthBars();

    void OnCreated() override;
    void OnBeforeFirstFrame() override;
    void OnPhysicsStep() override;
    void Inspect(engine::Inspector& in) const override;
};
