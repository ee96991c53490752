/*
 * Keeps the list of layers and the one now shown. The state starts at Menu without toggling
 * anything, so the scene has to start with the menu layer visible.
 */
#pragma once
#include <vector>

#include "engine/Component.h"
#include "ui/CanvasGroupToggle.h"
#include "ui/MainUIPageScript.h"

// Switches between the menu layer and the in-run layer.
class MainUIPagesManager final : public engine::Component {
public:
    static inline engine::Ref<MainUIPagesManager> Instance;

    std::vector<engine::Ref<MainUIPageScript>> pages;
    // Must be set before SwitchPage meets a matching page.
    engine::Ref<CanvasGroupToggle> canvasGroupToggle;
    MainUIPageTypes cur_menu_page_type = MainUIPageTypes::Menu;

    void SwitchPage(MainUIPageTypes new_page);

    void OnCreated() override;
    void Inspect(engine::Inspector& in) const override { in.Field("cur_menu_page_type", cur_menu_page_type); }
};
