#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/ui/Image.h"

// One wave's point on the menu's highest-wave bar: lit once that wave has been reached.
class StageStepPointScript final : public engine::Component {
public:
    engine::Ref<engine::ui::Image> _image;
    std::string unactive, active;

    void ActivatePoint(bool isActive) {
        if (_image) _image->sprite = isActive ? active : unactive;
    }

    void Inspect(engine::Inspector& in) const override { in.Field("_image", _image); }
};
