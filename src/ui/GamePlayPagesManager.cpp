/*
 * Passes page changes on to the canvas group toggle. SwitchPage fades the whole list,
 * TurnExactPage just the pages of the given type, and both then record that type as current.
 */
#include "ui/GamePlayPagesManager.h"

#include "core/PlainSingleton.h"
#include "engine/Log.h"

void GamePlayPagesManager::OnCreated() { RegisterPlainInstance(Instance, *this); }

void GamePlayPagesManager::SwitchPage(GamePlayPageTypes new_page) {
    if (new_page == cur_menu_page_type) return;
    // Empty entries are skipped, but canvasGroupToggle must be set before this runs.
    for (const auto& page : pages)
        if (page) canvasGroupToggle->ToggleCanvasGroup(page->GetPageType() == new_page, page->GetPageCanvasGroup());
    cur_menu_page_type = new_page;
}

void GamePlayPagesManager::TurnExactPage(GamePlayPageTypes new_page, bool turn) {
    for (const auto& page : pages) {
        if (!page || page->GetPageType() != new_page) continue;
        engine::Log::Info("TurnExactPage: {0} : {1}", new_page, turn);
        canvasGroupToggle->ToggleCanvasGroup(turn, page->GetPageCanvasGroup());
    }
    cur_menu_page_type = new_page;
}
