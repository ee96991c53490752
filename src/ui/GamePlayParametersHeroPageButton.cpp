/*
 * Connects the button on this object to the parameters panel, so that a click selects a hero
 * there.
 */
#include "ui/GamePlayParametersHeroPageButton.h"

#include "engine/SceneObject.h"
#include "ui/ParametersPanelManager.h"

void GamePlayParametersHeroPageButton::OnBeforeFirstFrame() {
    engine::ui::Button* own = gameObject().GetComponent<engine::ui::Button>();
    if (!own) return;
    button = *own;
    own->onClick.Subscribe([self = engine::Ref<GamePlayParametersHeroPageButton>(*this)] {
        // heroType is read at the click, so a value set after the subscription still counts.
        if (self) self->SwitchNeededPage(self->heroType);
    });
}

void GamePlayParametersHeroPageButton::SwitchNeededPage(HeroType hero) {
    if (const engine::Ref<ParametersPanelManager> panel = ParametersPanelManager::Instance())
        panel->SwitchHeroCards(hero);
}
