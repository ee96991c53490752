#pragma once
#include "engine/Component.h"
#include "engine/SceneObject.h"
#include "engine/ui/Image.h"
#include "ui/PageTypes.h"

// A menu navigation button: shows its pressed panel while its page is the current menu page.
class ButtonColorLerp final : public engine::Component {
public:
    MenuPageTypes buttonPageType = MenuPageTypes::MainMenu;
    engine::Ref<engine::ui::Image> targetImage;
    engine::Ref<engine::SceneObject> pressed_button_panel;

    void ActivateButton(bool activate) {
        if (pressed_button_panel) pressed_button_panel->SetActive(activate);
    }
    MenuPageTypes GetPageType() const { return buttonPageType; }

    void Inspect(engine::Inspector& in) const override {
        in.Field("buttonPageType", buttonPageType);
        in.Field("pressed", pressed_button_panel && pressed_button_panel->activeSelf());
    }
};
