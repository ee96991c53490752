#include "ui/LiveGamePlayStatisticsManager.h"

#include "core/GamePlayManager.h"
#include "core/PlainSingleton.h"
#include "core/SilverGoldManager.h"
#include "engine/Format.h"
#include "heroes/AttackManagerBase.h"
#include "heroes/HeroHealthManagerBase.h"
#include "heroes/HeroScript.h"
#include "heroes/HeroesManager.h"
#include "progression/TalentsManager.h"
#include "waves/WaveManager.h"

void LiveGamePlayStatisticsManager::OnCreated() { RegisterPlainInstance(Instance, *this); }

void LiveGamePlayStatisticsManager::OnBeforeFirstFrame() {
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
    if (CurWaveProgressImage && WaveManager::Instance)
        CurWaveProgressImage->fillAmount = WaveManager::Instance->GetCurrentWaveProgress();
    UpdateParameters();
}

void LiveGamePlayStatisticsManager::UpdateParameters() {
    if (!HeroesManager::Instance) return;
    for (const auto& hero : HeroesManager::Instance->GetHeroesList()) {
        if (!hero || hero->heroType != curHeroType) continue;
        if (const auto attack = hero->GetHeroAttackManager())
            engine::ui::SetText(TurretAttackDamageText, engine::Format("{0:F2}", attack->GetAttackDamage()));
        if (const auto health = hero->GetHeroHealthManager()) {
            engine::ui::SetText(TurretHealthText, engine::Format("{0:F1}/{1:F1}", health->GetCurHealth(), health->Health()));
            engine::ui::SetText(TurretRegenerationText, engine::Format("+{0:F2}", health->GetCurHealthRegeneration()));
        }
        break;
    }
    if (SilverGoldManager::Instance)
        engine::ui::SetText(SilverModifierText, engine::Format("x {0:F2}", SilverGoldManager::Instance->SilverModifier));
    if (WaveManager::Instance) {
        engine::ui::SetText(CurWaveText, engine::Format("Wave:{0}", WaveManager::Instance->CurWaveNumber()));
        engine::ui::SetText(AverageEnemyAttackDamageText, engine::Format("{0:F2}", WaveManager::Instance->GetAverageEnemyAttackDamage()));
        engine::ui::SetText(AverageEnemyHealthText, engine::Format("{0:F2}", WaveManager::Instance->GetAverageEnemyHealth()));
    }
}

void LiveGamePlayStatisticsManager::UpdateExperiencePanel() {
    if (!TalentsManager::Instance) return;
    const TalentsManager& t = *TalentsManager::Instance;
    const int level = t.GetCurrentReachedTalentLevel();
    const int experience = t.GetCurLvlExperience();
    const int needed = t.GetCurLvlNeededExperience();
    if (exerienceProgressBar)
        exerienceProgressBar->value = needed != 0 ? static_cast<float>(experience) / static_cast<float>(needed) : 0.0f;
    engine::ui::SetText(experienceCurAndNeededText, engine::Format("{0}/{1}", experience, needed));
    engine::ui::SetText(talentLevelText, engine::Format("Experience Level {0}", level + 1));
}

void LiveGamePlayStatisticsManager::ResetHealthBars() {
    if (HealthWhiteBar) HealthWhiteBar->fillAmount = 1;
    if (HealthRedBar) HealthRedBar->fillAmount = 1;
}

void LiveGamePlayStatisticsManager::Inspect(engine::Inspector& in) const {
    in.Field("curHeroType", curHeroType);
    in.Field("CurWaveText", CurWaveText);
    in.Field("talentLevelText", talentLevelText);
    in.Field("experienceCurAndNeededText", experienceCurAndNeededText);
}
