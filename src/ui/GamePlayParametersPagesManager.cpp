/*
 * Turns a page index into a page type, fades the new page in and the old one out, then marks the
 * matching button. Pages change through fades, while HighlightLastButton sets the buttons' alpha
 * at once.
 */
#include "ui/GamePlayParametersPagesManager.h"

#include "core/PlainSingleton.h"

void GamePlayParametersPagesManager::OnCreated() { RegisterPlainInstance(Instance, *this); }

void GamePlayParametersPagesManager::SwitchPage(int page_type) {
    const auto new_page = GetEnumValueByIndex<ParametersPageTypes>(page_type);
    if (new_page == cur_menu_page_type) return;
    for (const auto& page : pages) {
        if (!page || !canvasGroupToggle) continue;
        if (page->GetPageType() == new_page)
            canvasGroupToggle->ToggleCanvasGroup(true, page->GetPageCanvasGroup());
        else if (page->GetPageType() == cur_menu_page_type)
            canvasGroupToggle->ToggleCanvasGroup(false, page->GetPageCanvasGroup());
    }
    // Updated after the loop, which needs the old value to find the page to fade out.
    cur_menu_page_type = new_page;
    HighlightLastButton(page_type);
}

void GamePlayParametersPagesManager::HighlightLastButton(int page_type) {
    const auto page = GetEnumValueByIndex<ParametersPageTypes>(page_type);
    for (const auto& button : buttons)
        if (button && button->GetPageCanvasGroup())
            button->GetPageCanvasGroup()->alpha = button->GetPageType() == page ? 1.0f : kDimmedButtonAlpha;
}
