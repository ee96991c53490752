#pragma once
#include "config/Enumerations.h"
#include "engine/Component.h"
#include "engine/ui/Button.h"

// A hero's button on the parameters panel: shows that hero's parameters.
class GamePlayParametersHeroPageButton final : public engine::Component {
public:
    HeroType heroType = HeroType::Swordsman;
    engine::Ref<engine::ui::Button> button;

    void SwitchNeededPage(HeroType hero);

    void OnBeforeFirstFrame() override;
    void Inspect(engine::Inspector& in) const override { in.Field("heroType", heroType); }
};
