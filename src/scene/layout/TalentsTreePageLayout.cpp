#include <vector>

#include "engine/Enum.h"
#include "scene/SceneNames.h"
#include "scene/layout/PageLayouts.h"

namespace layout {

// The page's contents come with the talent trees; until then it has its panel and title.
void LayOutTalentsTreePage(const UiKit& kit) {
    engine::SceneObject* page = kit.Find(names::TalentsTreePage);
    if (!page) return;
    engine::ui::Image& panel = kit.Image(*page, "TalentsPanel", "UI/Panel", kWhite, true);
    kit.Pin(panel.gameObject(), kTop, {1000, 1340}, {0, 320});
    engine::ui::Text& title = kit.Label(*page, "TalentsTitle", "Talents", 72, kCream);
    title.bold = true;
    kit.Pin(title.gameObject(), kTop, {440, 100}, {0, 200});
    kit.Backing(title);
    // The hero whose tree is open has the lit button.
    std::vector<engine::Ref<engine::SceneObject>> trees;
    for (const auto& [hero, heroName] : engine::EnumInfo<HeroType>::entries)
        if (engine::SceneObject* tree = kit.Find("TalentHeroPage" + std::string(heroName)))
            trees.emplace_back(*tree);
        else
            trees.emplace_back();
    kit.LightChosenHero(names::TalentHeroButtonPrefix, [trees](HeroType hero) {
        const auto& tree = trees[static_cast<std::size_t>(hero)];
        return tree && tree->activeSelf();
    });
}

}  // namespace layout
