/*
 * Collects the hero pages before the first frame and shows those that match the requested hero.
 */
#include "progression/ExplorePagesManager.h"

#include "engine/Inspector.h"

void ExplorePageScript::Inspect(engine::Inspector& in) const {
    in.Field("pageHeroType", pageHeroType);
    in.Field("shown", gameObject().activeSelf());
}

void ExplorePagesManager::OnBeforeFirstFrame() {
    explorePages.clear();
    for (auto* page : gameObject().GetComponentsInChildren<ExplorePageScript>(true)) explorePages.emplace_back(*page);
}

void ExplorePagesManager::SwitchNeededPage(HeroType heroType) {
    // Every page is explicitly switched on or off, so the current page need not be remembered.
    for (const auto& page : explorePages)
        if (page) page->ShowPage(page->GetPageHeroType() == heroType);
}
