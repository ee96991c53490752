#pragma once
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine::ui {

// Shows a two-way state on a button (sound on or off, normal or fast): after each frame's
// updates it asks isOn and sets the icon's sprite and the label's text to match.
class ToggleLook final : public Component {
public:
    std::function<bool()> isOn;
    Ref<Image> icon;
    std::string onSprite, offSprite;
    Ref<Text> label;
    std::string onText, offText;

    void OnLateFrame() override { Apply(); }
    void OnBeforeFirstFrame() override { Apply(); }

    void Apply() {
        if (!isOn) return;
        const bool on = isOn();
        // Written only on a change: this runs every frame and the state changes seldom.
        if (const std::string& sprite = on ? onSprite : offSprite; icon && icon->sprite != sprite)
            icon->sprite = sprite;
        if (const std::string& text = on ? onText : offText; label && label->text != text) label->text = text;
    }
};

}  // namespace engine::ui
