/*
 * Forwards clicks on a hero button to the pages manager, if there is one.
 */
#include "progression/ExplorePageButton.h"

#include "progression/ExplorePagesManager.h"

void ExplorePageButton::OnBeforeFirstFrame() {
    if (!button) return;
    // The handler holds a Ref and tests it before each use.
    const engine::Ref<ExplorePageButton> self = *this;
    button->onClick.Subscribe([self] {
        if (self) self->SwitchNeededPage(self->heroType);
    });
}

void ExplorePageButton::SwitchNeededPage(HeroType hero) {
    if (auto pages = ExplorePagesManager::Instance()) pages->SwitchNeededPage(hero);
}
