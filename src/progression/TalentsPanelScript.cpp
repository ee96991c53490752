/*
 * Builds the stage panels from the tree configs once, after a short delay, and refreshes them on
 * two events. BuildTrees walks the trees in order and records the panels under their hero in
 * created_talent_levels, which UpdatePanel and StagesOf read. Until the build has run those lists
 * are empty, so an early refresh touches no cards.
 */
#include "progression/TalentsPanelScript.h"

#include "core/GamePlayManager.h"
#include "engine/Scene.h"
#include "progression/TalentsManager.h"
#include "ui/MenuPagesManager.h"

void TalentsPanelScript::OnBeforeFirstFrame() {
    // Never unsubscribed: the page lives as long as the scene.
    const engine::Ref<TalentsPanelScript> self = *this;
    const auto refresh = [self] {
        if (self) self->UpdateAllHeroPages();
    };
    if (menuPagesManager) menuPagesManager->OnTalentsPageOpen.Subscribe(refresh);
    if (GamePlayManager::Instance) GamePlayManager::Instance->OnGameEnd.Subscribe(refresh);
    StartSequence(BuildTrees());
}

engine::Sequence TalentsPanelScript::BuildTrees() {
    co_await engine::WaitForSeconds(kBuildDelay);
    for (std::size_t tree = 0; tree < talentsTreeConfig.size(); ++tree) {
        const auto& config = talentsTreeConfig[tree];
        if (!config) continue;
        const HeroType hero = config->talentTreeOfHero;
        // Trees and holders are matched by index; without a holder the panel is made at the zero
        // position with no parent.
        engine::Transform* holder =
            tree < levels_holder.size() && levels_holder[tree] ? levels_holder[tree].Get() : nullptr;
        for (const TalentStage& stage : config->talent_levels) {
            auto& list = created_talent_levels[hero];
            if (!talentLevelObj) break;
            const engine::Ref<engine::SceneObject> made =
                scene().Instantiate(*talentLevelObj, holder ? holder->position() : engine::Vector3{},
                                    engine::Quaternion::Identity(), holder);
            TalentStagePanelScript* panel = made ? made->GetComponent<TalentStagePanelScript>() : nullptr;
            if (!panel) continue;
            // The size is read before the panel is added, so the first stage gets index 0.
            if (placeStage) placeStage(panel->gameObject(), list.size());
            panel->SetUpLevel(stage, *this, lastTalentStagePanelScript, hero);
            lastTalentStagePanelScript = *panel;
            list.emplace_back(*panel);
        }
        // A new tree must not link to the last stage of the tree before it, or its first main
        // talent would depend on another hero's card.
        lastTalentStagePanelScript = {};
    }
}

void TalentsPanelScript::UpdateAllHeroPages() {
    for (const auto& [hero, name] : engine::EnumInfo<HeroType>::entries) UpdatePanel(hero);
}

void TalentsPanelScript::UpdatePanel(HeroType heroType) {
    for (const auto& stage : created_talent_levels[heroType])
        if (stage) stage->UpdateLevelCards();
    // These figures do not depend on the hero, so a refresh for one hero brings them up to date
    // for the whole page.
    if (talentLvlAndExperiencePanel && TalentsManager::Instance) {
        const TalentsManager& t = *TalentsManager::Instance;
        talentLvlAndExperiencePanel->UpdatePanel(t.GetCurLvlExperience(), t.GetCurLvlNeededExperience(),
                                                 t.GetCurrentReachedTalentLevel());
    }
}

void TalentsPanelScript::Inspect(engine::Inspector& in) const {
    std::map<HeroType, int> stages;
    for (const auto& [hero, list] : created_talent_levels) stages[hero] = static_cast<int>(list.size());
    in.Field("created_talent_levels", stages);
}
