#pragma once
#include <string>

#include "config/Enumerations.h"
#include "engine/Component.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// What the two kinds of upgrade card in the offer panel share: the scene-set parts, the reset,
// the affordability look, turning a card off, the bought overlay's fade and the purchase's
// common steps.
class UpdateCardObjBase : public engine::Component {
public:
    static constexpr float kBoughtFadeDuration = 0.4f;

    engine::Ref<engine::ui::Image> heroTypeImage;
    engine::Ref<engine::ui::CanvasGroup> canvas_group;
    engine::Ref<engine::ui::CanvasGroup> bought_panel_canvas_group;
    engine::Ref<engine::ui::CanvasGroup> max_lvl_panel_canvas_group;
    engine::Ref<engine::ui::Image> card_icon;
    engine::Ref<engine::ui::Text> card_value_name_text;
    engine::Ref<engine::ui::Text> card_LVL_change_text;
    engine::Ref<engine::ui::Text> price_text;
    engine::Ref<engine::ui::Image> buy_button_image;
    std::string buy_available_button_sprite;
    std::string buy_unavailable_button_sprite;
    // Look only: no card operation reads these.
    engine::Ref<engine::ui::Image> card_background, card_bought_image, card_unavailable_image;
    float fadeDuration = 1;

    HeroType heroType = HeroType::Swordsman;
    int cur_lvl = 0;
    float price = 0;
    std::string new_card_icon;  // sprite name; empty when the icon is missing

    // Buy button look and price colour after whether the silver covers the price.
    void CheckIsSilverEnoughForCard();
    // false: the card is shown as unavailable (max-level overlay, no buy button).
    void TurnCard(bool turn);
    void SetCardAsFullUpgraded(bool fullUpgraded) { TurnCard(!fullUpgraded); }

    // "UpdateCardIcons/{name}" when that sprite ships, else empty.
    static std::string LoadCardIcon(std::string_view parameterName);
    // The sprite at `path` when it ships, else empty.
    static std::string LoadSprite(const std::string& path);

protected:
    // What every set-up stores: the level, the price and the parameter's icon.
    void StoreLevelPriceAndIcon(int lvl, float cost, std::string_view parameterName) {
        cur_lvl = lvl;
        price = cost;
        new_card_icon = LoadCardIcon(parameterName);
    }
    // The views' first two steps: reset, then dim when the silver is short or the parameter
    // cannot be upgraded.
    void RefreshButton(bool canBeUpgraded);
    void ShowHeroIcon();
    void ShowLevel(int level);
    void ShowPrice();
    // The purchase's first steps; false when the silver is short (logged).
    bool PaySilver();
    // The steps after the upgrade: overlay fade, the panel counts the purchase, the bought look.
    void FinishPurchase();
    static bool SilverCovers(float amount);
    void InspectCommon(engine::Inspector& in) const;
};
