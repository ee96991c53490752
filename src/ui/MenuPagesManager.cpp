/*
 * Moves the menu from one page to another: canvas groups first, then the buttons, then the header
 * text. Both loops compare with cur_menu_page_type to find what to turn off, so it changes last.
 */
#include "ui/MenuPagesManager.h"

#include "ui/PageTypes.h"

// Only Explore has a header name; the other pages clear the header.
std::string MenuPagesManager::GetPageName(MenuPageTypes page_type) const {
    return page_type == MenuPageTypes::Explore ? "Explore" : "";
}

void MenuPagesManager::SwitchPage(int page_type) {
    const MenuPageTypes new_page = GetEnumValueByIndex<MenuPageTypes>(page_type);
    if (new_page == cur_menu_page_type) return;
    for (const auto& page : pages) {
        if (!page) continue;
        if (page->GetPageType() == new_page) {
            canvasGroupToggle->ToggleCanvasGroup(true, page->GetPageCanvasGroup());
            // Raised from inside the loop, before cur_menu_page_type changes, so a listener that
            // reads it still sees the old page.
            if (new_page == MenuPageTypes::Explore)
                OnExplorePageOpen.Invoke();
            else if (new_page == MenuPageTypes::TalentsTree)
                OnTalentsPageOpen.Invoke();
        } else if (page->GetPageType() == cur_menu_page_type) {
            canvasGroupToggle->ToggleCanvasGroup(false, page->GetPageCanvasGroup());
        }
    }
    for (const auto& button : buttons) {
        if (!button) continue;
        if (button->GetPageType() == new_page)
            button->ActivateButton(true);
        else if (button->GetPageType() == cur_menu_page_type)
            button->ActivateButton(false);
    }
    if (header_page_name_text) header_page_name_text->text = GetPageName(new_page);
    cur_menu_page_type = new_page;
}
