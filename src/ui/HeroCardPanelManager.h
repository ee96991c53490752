#pragma once
#include "engine/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/ValueText.h"

class HeroScript;
class HeroHealthManagerBase;

// A hero's card in the run HUD: health as a number and as a bar that eases toward it, and the
// skill button's reload fill. It reads the hero after every frame update.
class HeroCardPanelManager final : public engine::Component {
public:
    engine::Ref<HeroScript> heroScript;
    engine::Ref<HeroHealthManagerBase> heroHealthBase;
    ValueText<float, float> healthNumberText;
    engine::Ref<engine::ui::Image> healthFillImage;
    engine::Ref<engine::ui::Image> abilityButtonReloadProgressBar;
    float healthBarLerpSpeed = 5;
    float targetFillAmount = 0;

    void OnBeforeFirstFrame() override;
    void OnLateFrame() override;
    void Inspect(engine::Inspector& in) const override;
};
