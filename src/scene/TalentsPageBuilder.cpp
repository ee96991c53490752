/*
 * Builds the talents page in one pass and wires its scripts together. The panel script sits on the
 * page itself and is handed the stage template, the trees and the level panel; the pages manager
 * on a child object gets each hero's page script. One loop over the hero enum makes button, page
 * and stage column together, so the lists it fills share one order. No stage is made here: the
 * panel keeps a callback that puts a stage in its row, and that callback uses the scene by
 * reference, so the scene must outlive it.
 */
#include "scene/TalentsPageBuilder.h"

#include <string>

#include "engine/Resources.h"
#include "engine/ui/Slider.h"
#include "progression/HeroTalentPageScript.h"
#include "progression/TalentLvlAndExperiencePanel.h"
#include "progression/TalentPageButton.h"
#include "progression/TalentPanelPagesManager.h"
#include "progression/TalentsPanelScript.h"
#include "scene/LayoutRect.h"
#include "scene/PageParts.h"
#include "scene/SceneNames.h"

namespace {

// The page's panel spans 640 above to 700 below the page's centre: the level panel, the hero
// buttons, then a column of ten stages.
constexpr float kLevelTop = -630, kButtonsTop = -530, kStagesTop = -445;
// Ten stages take 10 * 104 + 9 * 10 = 1130, so a column starting at -445 ends at 685, just inside
// the panel's bottom at 700.
constexpr float kStageHeight = 104, kStageGap = 10;

// Converts by number, not by name: both enums must list the heroes in the same order with the same
// values.
HeroTalentPageType PageOf(HeroType hero) { return static_cast<HeroTalentPageType>(static_cast<int>(hero)); }

TalentLvlAndExperiencePanel& LevelPanel(engine::Scene& scene, engine::SceneObject& page) {
    engine::SceneObject& o =
        pageparts::Element(scene, names::TalentLevelPanel, page, FromTop(-500, kLevelTop, 1000, 90));
    auto& panel = o.AddComponent<TalentLvlAndExperiencePanel>();
    panel.curTalantLevelText =
        pageparts::Text(scene, "TalentLevelPanelLevelText", o, FromTop(-500, -45, 300, 60), "", 40);
    panel.experienceBar = pageparts::Element(scene, "TalentLevelPanelBar", o, FromTop(-180, -20, 480, 40))
                              .AddComponent<engine::ui::Slider>();
    panel.curExperienceToNeededText =
        pageparts::Text(scene, "TalentLevelPanelExperienceText", o, FromTop(320, -45, 180, 60), "", 32);
    return panel;
}

}  // namespace

void BuildTalentsPage(engine::Scene& scene, engine::SceneObject& talentsPage,
                      const std::vector<std::shared_ptr<TalentsTreeConfig>>& trees,
                      engine::Ref<MenuPagesManager> menuPages) {
    auto& panel = talentsPage.AddComponent<TalentsPanelScript>();
    panel.talentLevelObj = engine::Resources::LoadTemplate("UI/TalentStage");
    panel.menuPagesManager = std::move(menuPages);
    panel.talentLvlAndExperiencePanel = LevelPanel(scene, talentsPage);

    engine::SceneObject& pagesObject = scene.CreateObject("TalentPanelPagesManager", &talentsPage.transform());
    auto& pages = pagesObject.AddComponent<TalentPanelPagesManager>();

    // Four buttons across the page's panel (1000 wide), clear of its rounded edges.
    float x = -485;
    // Each button is 232 wide and the step is 246, leaving gaps of 14: four start at -485, -239, 7
    // and 253, and the last ends at 485, mirroring the first.
    for (const auto& [hero, heroName] : engine::EnumInfo<HeroType>::entries) {
        const std::string name = std::string(heroName);
        auto& button = pageparts::Button(scene, names::TalentHeroButtonPrefix + name, talentsPage,
                                         FromTop(x, kButtonsTop, 232, 70), name, "UI/ButtonBlue");
        auto& pageButton = button.gameObject().AddComponent<TalentPageButton>();
        pageButton.heroTalentPageType = PageOf(hero);
        pageButton.button = button;
        x += 246;

        engine::SceneObject& heroPage = pageparts::Element(scene, "TalentHeroPage" + name, talentsPage,
                                                           FromTop(-540, kStagesTop, 1080, 700 - kStagesTop));
        auto& script = heroPage.AddComponent<HeroTalentPageScript>();
        script.heroPageType = PageOf(hero);
        heroPage.SetActive(hero == HeroType::Swordsman);
        pages.heroTalentPages.emplace_back(script);
        // Offsets count from the parent's centre, so half the height, negated, puts the column's
        // top on the hero page's top edge.
        panel.levels_holder.emplace_back(
            pageparts::Element(scene, "TalentStages" + name, heroPage,
                               FromTop(-540, -(700 - kStagesTop) / 2, 1080, 700 - kStagesTop))
                .transform());
    }
    for (const auto& tree : trees) panel.talentsTreeConfig.push_back(tree);
    // Each stage gets a row of its column, from the top down.
    panel.placeStage = [&scene](engine::SceneObject& stage, std::size_t index) {
        // The stage must already hang under its hero's column, since the parent is how the column
        // is found; one without a parent is left where it is.
        engine::Transform* holder = stage.transform().parent();
        if (!holder) return;
        // The index counts from zero: the first row starts at -572.5 and the tenth at -572.5 + 9 *
        // 114 = 453.5, ending at 557.5, within the column's 572.5.
        const float top = -(700 - kStagesTop) / 2 + static_cast<float>(index) * (kStageHeight + kStageGap);
        engine::SceneObject& row = pageparts::Element(scene, stage.name() + "Row" + std::to_string(index + 1),
                                                      holder->gameObject(), FromTop(-500, top, 1000, kStageHeight));
        stage.transform().SetParent(&row.transform(), false);
    };
}
