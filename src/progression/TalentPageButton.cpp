/*
 * Turns a click on the button into a request to the pages manager to show this button's page type.
 */
#include "progression/TalentPageButton.h"

#include "progression/TalentPanelPagesManager.h"

void TalentPageButton::OnCreated() {
    if (!button) return;
    button->onClick.Subscribe([self = engine::Ref<TalentPageButton>(*this)] {
        if (self) self->ShowPage();
    });
}

void TalentPageButton::ShowPage() {
    if (const engine::Ref<TalentPanelPagesManager> pages = TalentPanelPagesManager::Instance())
        pages->ShowPage(heroTalentPageType);
}
