#pragma once
#include "engine/Component.h"
#include "engine/SceneObject.h"
#include "engine/ui/Image.h"

class HeroHealthManagerBase;

// The small bar over a hero: its fill follows the hero's health smoothly; it is hidden at full
// health and once it has drained to empty.
class HeroCanvasHealthBarManager final : public engine::Component {
public:
    engine::Ref<HeroHealthManagerBase> heroHealthManager;
    engine::Ref<engine::SceneObject> healthBarCanvas;
    engine::Ref<engine::ui::Image> healthBar;
    float healthBarLerpSpeed = 4;

    void OnFrame() override;
};
