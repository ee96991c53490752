#pragma once
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine::ui {

// Shows a two-way state on a button (sound on or off, normal or fast): after each frame's
// updates it asks isOn and sets the icon's sprite and the label's text to match. The look is the
// only writer of that sprite and text, and its fields are set before its first frame: so it
// writes (and compares) only when the answer, or the icon or label it shows it on, changed since
// the last time; in between they still say what it set.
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
        const Shown now = on ? Shown::On : Shown::Off;
        if (now == shown_ && icon == shownIcon_ && label == shownLabel_) return;
        shown_ = now;
        shownIcon_ = icon;
        shownLabel_ = label;
        if (const std::string& sprite = on ? onSprite : offSprite; icon && icon->sprite != sprite)
            icon->sprite = sprite;
        if (const std::string& text = on ? onText : offText; label && label->text != text) label->text = text;
    }

private:
    enum class Shown : unsigned char { Nothing, Off, On };
    Shown shown_ = Shown::Nothing;
    Ref<Image> shownIcon_;
    Ref<Text> shownLabel_;
};

}  // namespace engine::ui
