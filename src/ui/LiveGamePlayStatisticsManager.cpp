/*
 * Polls most of the run's statistics and redraws the rest on an event. Each physics step takes the
 * selected hero from the parameters panel, sets the wave progress image and rewrites the hero,
 * silver and wave texts. The experience bar and the health bars are not part of that step:
 * OnBeforeFirstFrame ties them to the start of a run. A manager that is absent is skipped, so its
 * texts keep what they showed last.
 */
#include "ui/LiveGamePlayStatisticsManager.h"

#include "core/GamePlayManager.h"
#include "core/PlainSingleton.h"
#include "core/SilverGoldManager.h"
#include "heroes/AttackManagerBase.h"
#include "heroes/HeroHealthManagerBase.h"
#include "heroes/HeroScript.h"
#include "heroes/HeroesManager.h"
#include "progression/TalentsManager.h"
#include "ui/ParametersPanelManager.h"
#include "waves/WaveManager.h"

void LiveGamePlayStatisticsManager::OnCreated() { RegisterPlainInstance(Instance, *this); }

void LiveGamePlayStatisticsManager::OnBeforeFirstFrame() {
    // GamePlayManager has to be registered by now: without it neither subscription is made, and
    // nothing here tries again later.
    if (!GamePlayManager::Instance) return;
    // Never unsubscribed; the handle keeps a run start after this manager is gone harmless.
    const engine::Ref<LiveGamePlayStatisticsManager> self(*this);
    GamePlayManager::Instance->OnGameStart.Subscribe([self] {
        if (self) self->ResetHealthBars();
    });
    GamePlayManager::Instance->OnGameStart.Subscribe([self] {
        if (self) self->UpdateExperiencePanel();
    });
}

void LiveGamePlayStatisticsManager::OnPhysicsStep() {
    // Read before UpdateParameters, so a hero switch shows in the same step. Without a panel the
    // last selected type stays in use.
    if (const engine::Ref<ParametersPanelManager> panel = ParametersPanelManager::Existing())
        curHeroType = panel->curHeroType;
    if (CurWaveProgressImage && WaveManager::Instance)
        CurWaveProgressImage->fillAmount = WaveManager::Instance->GetCurrentWaveProgress();
    UpdateParameters();
}

void LiveGamePlayStatisticsManager::UpdateParameters() {
    if (HeroesManager::Instance) {
        for (const auto& hero : HeroesManager::Instance->GetHeroesList()) {
            // Empty roster entries are skipped, as are heroes of another type.
            if (!hero || hero->heroType != curHeroType) continue;
            if (const auto attack = hero->GetHeroAttackManager())
                TurretAttackDamageText.Show("{0:F2}", attack->GetAttackDamage());
            // Tested apart from the attack manager, so a hero with only one of the two still
            // refreshes that part. Health 75 of 100 shows as "75.0/100.0".
            if (const auto health = hero->GetHeroHealthManager()) {
                TurretHealthText.Show("{0:F1}/{1:F1}", health->GetCurHealth(), health->Health());
                TurretRegenerationText.Show("+{0:F2}", health->GetCurHealthRegeneration());
            }
            // Only the first hero of the selected type is shown; a second one would overwrite its
            // texts.
            break;
        }
    }
    if (SilverGoldManager::Instance) SilverModifierText.Show("x {0:F2}", SilverGoldManager::Instance->SilverModifier);
    if (WaveManager::Instance) {
        const WaveManager& waves = *WaveManager::Instance;
        CurWaveText.Show("Wave:{0}", waves.CurWaveNumber());
        AverageEnemyAttackDamageText.Show("{0:F2}", waves.GetAverageEnemyAttackDamage());
        AverageEnemyHealthText.Show("{0:F2}", waves.GetAverageEnemyHealth());
    }
}

void LiveGamePlayStatisticsManager::UpdateExperiencePanel() {
    if (!TalentsManager::Instance) return;
    const TalentsManager& t = *TalentsManager::Instance;
    const int level = t.GetCurrentReachedTalentLevel();
    const int experience = t.GetCurLvlExperience();
    const int needed = t.GetCurLvlNeededExperience();
    // The casts keep the fraction that integer division would drop: 30 of 120 fills the bar to
    // 0.25. The zero test keeps a level without needed experience from dividing by zero.
    if (exerienceProgressBar)
        exerienceProgressBar->value = needed != 0 ? static_cast<float>(experience) / static_cast<float>(needed) : 1.0f;
    experienceCurAndNeededText.Show("{0}/{1}", experience, needed);
    // The level counts from zero inside and from one on screen, so level 0 reads "Experience Level
    // 1".
    talentLevelText.Show("Experience Level {0}", level + 1);
}

void LiveGamePlayStatisticsManager::ResetHealthBars() {
    if (HealthWhiteBar) HealthWhiteBar->fillAmount = 1;
    if (HealthRedBar) HealthRedBar->fillAmount = 1;
}

void LiveGamePlayStatisticsManager::Inspect(engine::Inspector& in) const {
    in.Field("curHeroType", curHeroType);
    in.Field("TurretAttackDamageText", TurretAttackDamageText);
    in.Field("TurretHealthText", TurretHealthText);
    in.Field("TurretRegenerationText", TurretRegenerationText);
    in.Field("SilverModifierText", SilverModifierText);
    in.Field("CurWaveText", CurWaveText);
    in.Field("AverageEnemyAttackDamageText", AverageEnemyAttackDamageText);
    in.Field("AverageEnemyHealthText", AverageEnemyHealthText);
    in.Field("talentLevelText", talentLevelText);
    in.Field("experienceCurAndNeededText", experienceCurAndNeededText);
    in.Field("exerienceProgressBar", exerienceProgressBar ? exerienceProgressBar->value : 0.0f);
    in.Field("CurWaveProgressImage", CurWaveProgressImage);
}
