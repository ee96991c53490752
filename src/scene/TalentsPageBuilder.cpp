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

HeroTalentPageType PageOf(HeroType hero) { return static_cast<HeroTalentPageType>(static_cast<int>(hero)); }

TalentLvlAndExperiencePanel& LevelPanel(engine::Scene& scene, engine::SceneObject& page) {
    engine::SceneObject& o = pageparts::Element(scene, names::TalentLevelPanel, page, FromTop(-500, -820, 1000, 120));
    auto& panel = o.AddComponent<TalentLvlAndExperiencePanel>();
    panel.curTalantLevelText = pageparts::Text(scene, "TalentLevelPanelLevelText", o, FromTop(-500, -60, 300, 60), "", 40);
    panel.experienceBar =
        pageparts::Element(scene, "TalentLevelPanelBar", o, FromTop(-180, -40, 480, 40)).AddComponent<engine::ui::Slider>();
    panel.curExperienceToNeededText = pageparts::Text(scene, "TalentLevelPanelExperienceText", o, FromTop(320, -60, 180, 60), "", 32);
    return panel;
}

}  // namespace

void BuildTalentsPage(engine::Scene& scene, engine::SceneObject& talentsPage,
                      const std::vector<std::shared_ptr<TalentsTreeConfig>>& trees, engine::Ref<MenuPagesManager> menuPages) {
    auto& panel = talentsPage.AddComponent<TalentsPanelScript>();
    panel.talentLevelObj = engine::Resources::LoadTemplate("UI/TalentStage");
    panel.menuPagesManager = std::move(menuPages);
    panel.talentLvlAndExperiencePanel = LevelPanel(scene, talentsPage);

    engine::SceneObject& pagesObject = scene.CreateObject("TalentPanelPagesManager", &talentsPage.transform());
    auto& pages = pagesObject.AddComponent<TalentPanelPagesManager>();

    float x = -520;
    for (const auto& [hero, heroName] : engine::EnumInfo<HeroType>::entries) {
        const std::string name = std::string(heroName);
        auto& button = pageparts::Button(scene, names::TalentHeroButtonPrefix + name, talentsPage, FromTop(x, -720, 250, 80), name,
                                         "UI/ButtonBlue");
        auto& pageButton = button.gameObject().AddComponent<TalentPageButton>();
        pageButton.heroTalentPageType = PageOf(hero);
        pageButton.button = button;
        x += 260;

        engine::SceneObject& heroPage = pageparts::Element(scene, "TalentHeroPage" + name, talentsPage, FromTop(-540, -620, 1080, 1480));
        auto& script = heroPage.AddComponent<HeroTalentPageScript>();
        script.heroPageType = PageOf(hero);
        heroPage.SetActive(hero == HeroType::Swordsman);
        pages.heroTalentPages.emplace_back(script);
        panel.levels_holder.emplace_back(pageparts::Element(scene, "TalentStages" + name, heroPage, FromTop(-540, -740, 1080, 1480)).transform());
    }
    for (const auto& tree : trees) panel.talentsTreeConfig.push_back(tree);
}
