#pragma once
#include "engine/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine::ui {

// The image behind a text that is not always shown (a page's header): drawn only while the text
// says something, so that an empty text leaves no empty bar behind.
class TextBacking final : public Component {
public:
    Ref<Text> text;
    Ref<Image> back;

    void OnLateFrame() override { Apply(); }
    void OnBeforeFirstFrame() override { Apply(); }

    void Apply() {
        if (!back) return;
        const bool shown = text && !text->text.empty();
        if (back->enabled() != shown) back->SetEnabled(shown);
    }
};

}  // namespace engine::ui
