#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/ui/Text.h"
#include "ui/ButtonColorLerp.h"
#include "ui/CanvasGroupToggle.h"
#include "ui/MenuPageScript.h"

// Switches the menu's pages: main menu, exploration shop, talent tree.
class MenuPagesManager final : public engine::Component {
public:
    std::vector<engine::Ref<MenuPageScript>> pages;
    std::vector<engine::Ref<ButtonColorLerp>> buttons;
    engine::Ref<CanvasGroupToggle> canvasGroupToggle;
    engine::Ref<engine::ui::Text> header_page_name_text;
    MenuPageTypes cur_menu_page_type = MenuPageTypes::MainMenu;

    engine::Event<> OnExplorePageOpen;
    engine::Event<> OnTalentsPageOpen;

    // `page_type` is the menu button's index into MenuPageTypes; out of range throws
    // std::out_of_range "Index is out of range for the enum." and changes nothing.
    void SwitchPage(int page_type);
    std::string GetPageName(MenuPageTypes page_type) const;

    void Inspect(engine::Inspector& in) const override { in.Field("cur_menu_page_type", cur_menu_page_type); }
};
