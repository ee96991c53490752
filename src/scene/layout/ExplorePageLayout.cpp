#include <vector>

#include "engine/Enum.h"
#include "scene/SceneNames.h"
#include "scene/layout/PageLayouts.h"

namespace layout {

// The page's contents come with the exploration shop; the menu header names it.
void LayOutExplorePage(const UiKit& kit) {
    engine::SceneObject* page = kit.Find(names::ExplorePage);
    if (!page) return;
    engine::ui::Image& panel = kit.Image(*page, "ExplorePanel", "UI/Panel", kWhite, true);
    kit.Pin(panel.gameObject(), kTop, {1000, 1340}, {0, 320});
    // The hero whose upgrades are shown has the lit button.
    std::vector<engine::Ref<engine::SceneObject>> markers;
    for (const auto& [hero, heroName] : engine::EnumInfo<HeroType>::entries)
        if (engine::SceneObject* marker =
                kit.Find(names::ExploreHeroButtonPrefix + engine::EnumText(hero) + "Highlighter"))
            markers.emplace_back(*marker);
        else
            markers.emplace_back();
    kit.LightChosenHero(names::ExploreHeroButtonPrefix, [markers](HeroType hero) {
        const auto& marker = markers[static_cast<std::size_t>(hero)];
        return marker && marker->activeSelf();
    });
}

}  // namespace layout
