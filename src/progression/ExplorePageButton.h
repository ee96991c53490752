#pragma once
#include "config/Enumerations.h"
#include "engine/Component.h"
#include "engine/ui/Button.h"

// A hero button of the shop: shows that hero's page.
class ExplorePageButton final : public engine::Component {
public:
    engine::Ref<engine::ui::Button> button;
    HeroType heroType = HeroType::Swordsman;

    void SwitchNeededPage(HeroType hero);
    // Connects the button to SwitchNeededPage(heroType).
    void OnBeforeFirstFrame() override;
};
