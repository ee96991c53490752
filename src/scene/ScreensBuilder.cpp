/*
 * Creates the display objects of the run HUD, the end-of-run pages and the main menu, and stores
 * references to them in the scripts that use them. The HUD fills a statistics component the caller
 * already has, while the summary and stage functions add their own scripts to the pages or to new
 * panels. Nothing here writes a value into a text; the objects are only made and connected. The
 * screen helpers add the camera, the safe area and the click sound, and rely on the heroes being
 * complete.
 */
#include "scene/ScreensBuilder.h"

#include <string>

#include "engine/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "heroes/HeroHealthManagerBase.h"
#include "heroes/HeroScript.h"
#include "heroes/HeroesManager.h"
#include "scene/SceneNames.h"
#include "ui/ButtonSoundManager.h"
#include "ui/CanvasLookAtCamera.h"
#include "ui/CanvasSafeArea.h"
#include "ui/CurrentStagePanelScript.h"
#include "ui/EndGameStatsPanelScript.h"
#include "ui/HeroCardPanelManager.h"
#include "ui/HighestWavePanelScript.h"
#include "ui/LiveGamePlayStatisticsManager.h"
#include "ui/StageCompletedPanelScript.h"

namespace screens {
namespace {

using engine::SceneObject;
namespace ui = engine::ui;

// Makes a named child with a text and, unlike the helpers in pageparts, gives it no rectangle. The
// object's name is therefore all that sets one text apart from another under the same parent.
ui::Text& Text(engine::Scene& scene, const std::string& name, SceneObject& parent) {
    return scene.CreateObject(name, &parent.transform()).AddComponent<ui::Text>();
}

ui::Image& Image(engine::Scene& scene, const std::string& name, SceneObject& parent, const std::string& sprite) {
    ui::Image& image = scene.CreateObject(name, &parent.transform()).AddComponent<ui::Image>();
    image.sprite = sprite;
    return image;
}

// The card's name is the prefix plus the hero object's name, and its parts add their own endings
// to that. Two heroes with the same object name would get cards that a search by name cannot tell
// apart.
void BuildHeroCard(engine::Scene& scene, SceneObject& parent, HeroScript& hero) {
    const std::string name = names::HeroCardPrefix + hero.gameObject().name();
    SceneObject& card = scene.CreateObject(name, &parent.transform());
    auto& panel = card.AddComponent<HeroCardPanelManager>();
    panel.heroScript = hero;
    // The health manager is asked for once, while the card is built, so the hero should have his
    // before the HUD is made.
    panel.heroHealthBase = hero.GetHeroHealthManager();
    panel.healthNumberText = Text(scene, name + "HealthText", card);
    panel.healthFillImage = Image(scene, name + "HealthFill", card, "UI/HeroHealthFill");
    panel.abilityButtonReloadProgressBar = Image(scene, name + "SkillReload", card, "UI/SkillReload");
}

}  // namespace

void BuildRunHud(engine::Scene& scene, SceneObject& runLayer, LiveGamePlayStatisticsManager& statistics,
                 const HeroesManager& heroes) {
    // The panel is only a parent for the texts and bars. The component that drives them is the one
    // passed in, so this must run after the caller has made it.
    SceneObject& panel = scene.CreateObject(names::StatisticsPanel, &runLayer.transform());
    statistics.TurretAttackDamageText = Text(scene, "TurretAttackDamageText", panel);
    statistics.TurretHealthText = Text(scene, "TurretHealthText", panel);
    statistics.TurretRegenerationText = Text(scene, "TurretRegenerationText", panel);
    statistics.SilverModifierText = Text(scene, "SilverModifierText", panel);
    statistics.CurWaveText = Text(scene, "CurWaveText", panel);
    statistics.AverageEnemyAttackDamageText = Text(scene, "AverageEnemyAttackDamageText", panel);
    statistics.AverageEnemyHealthText = Text(scene, "AverageEnemyHealthText", panel);
    statistics.talentLevelText = Text(scene, "TalentLevelText", panel);
    statistics.experienceCurAndNeededText = Text(scene, "ExperienceText", panel);
    statistics.HealthWhiteBar = Image(scene, "HealthWhiteBar", panel, "UI/HealthWhiteBar");
    statistics.HealthRedBar = Image(scene, "HealthRedBar", panel, "UI/HealthRedBar");
    statistics.CurWaveProgressImage = Image(scene, "WaveProgressImage", panel, "UI/WaveProgress");
    statistics.exerienceProgressBar =
        scene.CreateObject("ExperienceBar", &panel.transform()).AddComponent<ui::Slider>();

    // Cards follow the order of the heroes' list, and empty entries are skipped without leaving a
    // gap.
    SceneObject& cards = scene.CreateObject(names::HeroCardsPanel, &runLayer.transform());
    for (const auto& hero : heroes.GetHeroesList())
        if (hero) BuildHeroCard(scene, cards, *hero);
}

void BuildRunSummaries(engine::Scene& scene, SceneObject& gameEndPage, SceneObject& stageCompletedPage) {
    // The script sits on the page object itself and the texts are its direct children, so they
    // belong to that page and go with it. The stage-completed page below is done the same way,
    // without the two wave texts.
    auto& end = gameEndPage.AddComponent<EndGameStatsPanelScript>();
    end.curWaveText = Text(scene, "GameEndCurWaveText", gameEndPage);
    end.highestWaveText = Text(scene, "GameEndHighestWaveText", gameEndPage);
    end.EarnedGoldText = Text(scene, "GameEndEarnedGoldText", gameEndPage);
    end.EarnedDiamondsText = Text(scene, "GameEndEarnedDiamondsText", gameEndPage);
    end.EarnedExperienceText = Text(scene, "GameEndEarnedExperienceText", gameEndPage);

    auto& completed = stageCompletedPage.AddComponent<StageCompletedPanelScript>();
    completed.EarnedGoldText = Text(scene, "StageCompletedEarnedGoldText", stageCompletedPage);
    completed.EarnedDiamondsText = Text(scene, "StageCompletedEarnedDiamondsText", stageCompletedPage);
    completed.EarnedExperienceText = Text(scene, "StageCompletedEarnedExperienceText", stageCompletedPage);
}

// Both panels become children of the main menu page, each with its own script. The wave panel also
// gets a holder for its row of points, which begins with just the end image in it.
void BuildStagePanels(engine::Scene& scene, SceneObject& mainMenuPage) {
    SceneObject& stagePanel = scene.CreateObject(names::CurrentStagePanel, &mainMenuPage.transform());
    auto& stage = stagePanel.AddComponent<CurrentStagePanelScript>();
    stage.stageNumText = Text(scene, "StageNumText", stagePanel);
    stage.stageNameText = Text(scene, "StageNameText", stagePanel);

    SceneObject& wavePanel = scene.CreateObject(names::HighestWavePanel, &mainMenuPage.transform());
    auto& highest = wavePanel.AddComponent<HighestWavePanelScript>();
    highest.highest_wave_text = Text(scene, "HighestWaveText", wavePanel);
    SceneObject& holder = scene.CreateObject("WavePointsHolder", &wavePanel.transform());
    // The bar's end stays last: new points go just before it.
    highest.present_infinity_image = Image(scene, "PresentInfinityImage", holder, "UI/StagePresent");
    // The end image already carries the first of these two sprites; both names are stored so that
    // the script can change from one to the other.
    highest.present_sprite = "UI/StagePresent";
    highest.infinity_sprite = "UI/StageInfinity";
    // Only the template is loaded here. No wave point is created yet, so the holder has no points
    // until some are made from it.
    highest.wave_point_obj = engine::Resources::LoadTemplate("UI/WavePoint");
    highest.wave_points_holder = holder.transform();
}

// The heroes' damage spawn points must exist by now, since each one found gets the component that
// turns it to the camera. An empty hero, a hero without a health manager or a manager without a
// spawn point is passed over, and shows no error.
void BuildScreenHelpers(engine::Scene& scene, SceneObject& canvas, const HeroesManager& heroes) {
    SceneObject& camera = scene.CreateObject(names::MainCamera);
    // The tag is taken from CanvasLookAtCamera's own constant, so the camera and the component
    // that names it cannot drift apart.
    camera.SetTag(CanvasLookAtCamera::kCameraTag);
    camera.transform().SetLocalPosition({0, 14, -12});
    // The damage numbers above the heroes face the camera.
    for (const auto& hero : heroes.GetHeroesList())
        if (const auto health = hero ? hero->GetHeroHealthManager() : engine::Ref<HeroHealthManagerBase>())
            if (health->_visual_damage_spawn_point)
                health->_visual_damage_spawn_point->gameObject().AddComponent<CanvasLookAtCamera>();
    canvas.AddComponent<CanvasSafeArea>();
    // The sound manager gets a root object of its own, outside the canvas. It is made last, after
    // the other objects of this function.
    auto& sound = scene.CreateObject("ButtonSoundManager").AddComponent<ButtonSoundManager>();
    sound.clickSound = {"Sounds/Click"};
}

}  // namespace screens
