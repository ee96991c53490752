#pragma once
#include <string>
#include <string_view>
#include <tuple>

#include "engine/Format.h"
#include "engine/ui/Text.h"

// A text field filled from values by a format. Panels refresh every physics step or frame;
// this formats and writes the text only when the values behind it change (or someone else
// wrote the field), so a still panel neither allocates nor hands the renderer a new string.
template <class... Args>
class ValueText {
public:
    engine::Ref<engine::ui::Text> field;

    ValueText& operator=(engine::Ref<engine::ui::Text> f) {
        field = std::move(f);
        shown_ = false;
        return *this;
    }
    explicit operator bool() const { return static_cast<bool>(field); }
    engine::ui::Text* operator->() const { return field.Get(); }

    void Show(std::string_view format, const Args&... args) {
        if (!field) return;
        std::tuple<Args...> now{args...};
        if (shown_ && now == last_ && field->text == lastText_) return;
        field->text = engine::Format(format, args...);
        lastText_ = field->text;
        last_ = std::move(now);
        shown_ = true;
    }

    std::string InspectValue() const { return field ? field->text : std::string(); }

private:
    std::tuple<Args...> last_{};
    std::string lastText_;
    bool shown_ = false;
};
