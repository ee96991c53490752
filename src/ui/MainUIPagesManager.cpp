/*
 * Shows one top-level layer, hides the one before it and starts the music of the new layer. A
 * request for the current layer returns at once and leaves the music alone.
 */
#include "ui/MainUIPagesManager.h"

#include "core/PlainSingleton.h"
#include "engine/Application.h"
#include "ui/MusicManager.h"

void MainUIPagesManager::OnCreated() {
    engine::Application::targetFrameRate = 60;
    RegisterPlainInstance(Instance, *this);
}

void MainUIPagesManager::SwitchPage(MainUIPageTypes new_page) {
    if (new_page == cur_menu_page_type) return;
    for (const auto& page : pages) {
        if (!page) continue;
        if (page->GetPageType() == new_page)
            canvasGroupToggle->ToggleCanvasGroup(true, page->GetPageCanvasGroup());
        else if (page->GetPageType() == cur_menu_page_type)
            canvasGroupToggle->ToggleCanvasGroup(false, page->GetPageCanvasGroup());
    }
    // Set only after the loop, which needs the old value to find the layer to hide.
    cur_menu_page_type = new_page;
    if (!MusicManager::Instance) return;
    if (new_page == MainUIPageTypes::Menu)
        MusicManager::Instance->PlayMenuMusic();
    else if (new_page == MainUIPageTypes::GamePlay)
        MusicManager::Instance->PlayGameplayMusic();
}
