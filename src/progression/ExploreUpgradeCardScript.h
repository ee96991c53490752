#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class MenuPagesManager;

// A card of the exploration shop: a parameter's permanent level, its value now and after the
// next level, and the gold price of that level. The kinds below fill it from the permanent
// upgrade store and raise the level there when bought.
class ExploreUpgradeCardScript : public engine::Component {
public:
    engine::Ref<engine::ui::Text> _lvl_text;
    engine::Ref<engine::ui::Text> _price_text;
    engine::Ref<engine::ui::Button> buyButton;
    engine::Ref<MenuPagesManager> menuPagesManager;  // kept for the scene; the card does not use it
    std::string buy_available_button_sprite;
    std::string buy_unavailable_button_sprite;
    int cur_lvl = 0;
    float price = 0;

    // Connects the buy button to OnBuyButtonClick.
    void OnCreated() override;
    // Reads the card afresh.
    void OnEnabled() override { SetUpCard(); }
    virtual void SetUpCard() {}
    // The shared purchase: pays and reads the card again, raising no level.
    virtual void OnBuyButtonClick();
    // Buy button sprite and price colour after whether the gold covers the price.
    void RefreshPriceAccesibility();

    void Inspect(engine::Inspector& in) const override;

protected:
    // Steps 1 and 2 of every purchase; false (logged) when the gold is short.
    bool PayGold();
    // Steps 5 and 6: the card reads its new state and every hero card its affordability.
    void AfterPurchase();
    // The level and price lines, and the button locked at the top level.
    void ShowLevelAndPrice(bool isMaxLvl, const char* levelFormat);
    // A hero card's value line: the value alone at the top level, else now and next.
    static std::string UpgradeValueText(bool isMaxLvl, float now, float next);
};
