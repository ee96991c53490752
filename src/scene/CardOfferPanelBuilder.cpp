/*
 * Lays out the card offer and connects it to its manager. One template builds the common frame of
 * both card kinds, and the panel builder then adds the value lines that differ, stores the cards
 * in the panel's lists and wires the reroll and skip buttons. Clicks go from a card's buy button
 * to that card, and from the two lower buttons to the panel manager. Prices, names and values
 * start empty here.
 */
#include "scene/CardOfferPanelBuilder.h"

#include <string>

#include "engine/SceneObject.h"
#include "scene/PageParts.h"
#include "scene/SceneNames.h"
#include "upgrades/SpecialUpdateCardObjScript.h"
#include "upgrades/UpdateCardObjScript.h"

namespace ui = engine::ui;

namespace {

// Used both as the buy button's first sprite and as the pair stored in the card, so the starting
// look matches the available state.
constexpr const char* kBuyAvailable = "UI/ButtonGreen";
constexpr const char* kBuyUnavailable = "UI/ButtonGrey";
constexpr float kCardWidth = 320, kCardHeight = 560;

// A card's frame with its parts; the card component itself is on the frame.
// Rectangles are offsets from the parent's centre: lower-left corner and size, y upwards.
template <class Card>
Card& CardSlot(engine::Scene& scene, engine::SceneObject& parent, const std::string& slotName,
               const std::string& buttonName, engine::Rect rect) {
    // The frame needs a CanvasGroup, which the next lines dereference, and starts shown.
    engine::SceneObject& frame = pageparts::Panel(scene, slotName, parent, rect, true);
    auto& card = frame.AddComponent<Card>();
    card.canvas_group = *frame.GetComponent<ui::CanvasGroup>();
    // Parts are placed from the card's edges. For a 310 × 400 card left is -155 and top is 200, so
    // the hero icon starts at (-141, 126) and ends 14 below the top edge.
    const float w = rect.width, h = rect.height, left = -w / 2, top = h / 2;
    card.card_background = frame.AddComponent<ui::Image>();
    card.card_background->sprite = "UI/CardFrame";
    card.heroTypeImage = pageparts::Image(scene, slotName + "HeroIcon", frame, {left + 14, top - 74, 60, 60});
    card.card_LVL_change_text =
        pageparts::Text(scene, slotName + "Level", frame, {left + 80, top - 66, w - 96, 44}, "", 30);
    card.card_icon = pageparts::Image(scene, slotName + "Icon", frame, {-50, top - 172, 100, 100});
    card.card_value_name_text =
        pageparts::Text(scene, slotName + "Name", frame, {left + 8, top - 252, w - 16, 76}, "", 27);
    ui::Button& buy =
        pageparts::Button(scene, buttonName, frame, {left + 20, -h / 2 + 10, w - 40, 62}, "", kBuyAvailable);
    card.buy_button_image = *buy.gameObject().GetComponent<ui::Image>();
    // The price is the button's own caption, found by the button's name plus "Label". Button names
    // must be unique in the scene, or a card could pick up another card's price text.
    card.price_text = *scene.FindObject(buttonName + "Label")->GetComponent<ui::Text>();
    pageparts::SpriteIcon(*card.price_text, "UI/Silver");
    card.buy_available_button_sprite = kBuyAvailable;
    card.buy_unavailable_button_sprite = kBuyUnavailable;

    // The bought and unavailable panels cover the whole card and start hidden. Each has its own
    // group, so the card can show one without touching the other or the frame's group.
    engine::SceneObject& bought = pageparts::Panel(scene, slotName + "Bought", frame, {left, -h / 2, w, h}, false);
    card.bought_panel_canvas_group = *bought.GetComponent<ui::CanvasGroup>();
    card.card_bought_image =
        pageparts::Image(scene, slotName + "BoughtImage", bought, {left, -h / 2, w, h}, "UI/CardBought");
    engine::SceneObject& unavailable =
        pageparts::Panel(scene, slotName + "Unavailable", frame, {left, -h / 2, w, h}, false);
    card.max_lvl_panel_canvas_group = *unavailable.GetComponent<ui::CanvasGroup>();
    card.card_unavailable_image =
        pageparts::Image(scene, slotName + "UnavailableImage", unavailable, {left, -h / 2, w, h}, "UI/CardUnavailable");

    // The handler holds a handle and tests it at click time, so a click after the card is gone
    // does nothing.
    const engine::Ref<Card> target = card;
    buy.onClick.Subscribe([target] {
        if (target) target->OnClickUpdateButton();
    });
    return card;
}

// A value-change line with the arrow between the old and the new value.
ui::Text& ValueLine(engine::Scene& scene, const std::string& name, engine::SceneObject& card, float y) {
    // The line spans -146 to 146, which leaves 9 on either side of a 310 wide card.
    ui::Text& text = pageparts::Text(scene, name, card, {-146, y, 292, 34}, "", 26);
    pageparts::SpriteIcon(text, "UI/Arrow");
    return text;
}

}  // namespace

void BuildCardOfferPanel(engine::Scene& scene, engine::SceneObject& page, UpdateCardsPanelManager& panel) {
    // The page's panel and title (1020 × 1240) come with its layout; the offer fills the rest.
    panel.you_can_buy = pageparts::Text(scene, "YouCanBuyText", page, {-480, 420, 960, 50}, "", 36);

    // The lower-left corners fall at x = -475, -155 and 165. With a width of 310 that leaves gaps
    // of 10, and the row ends at 475, so it is centred on the page.
    for (int i = 0; i < 3; ++i) {
        const std::string name = names::UpgradeCardPrefix + std::to_string(i);
        auto& card = CardSlot<UpdateCardObjScript>(scene, page, name, name + names::BuyButtonSuffix,
                                                   {-475 + 320 * static_cast<float>(i), 12, 310, 400});
        // Takes up y from -100 to -66, between the name, which ends at -52, and the buy button,
        // whose top is at -128.
        card.card_value_change_text = &ValueLine(scene, name + "Value", card.gameObject(), -100);
        panel.cards.emplace_back(card);
    }
    // Two cards start at x = -315 and 5 and end at 315, centred like the row above. Their tops are
    // at -5, 17 below the standard cards.
    for (int i = 0; i < 2; ++i) {
        const std::string name = names::SpecialCardPrefix + std::to_string(i);
        auto& card = CardSlot<SpecialUpdateCardObjScript>(scene, page, name, name + names::BuyButtonSuffix,
                                                          {-315 + 320 * static_cast<float>(i), -405, 310, 400});
        // Two lines share the space that one has on a standard card: -86 to -52 and -120 to -86.
        // They touch without overlapping and stay 8 above the buy button.
        card.card_N1value_change_text = &ValueLine(scene, name + "Value1", card.gameObject(), -86);
        card.card_N2value_change_text = &ValueLine(scene, name + "Value2", card.gameObject(), -120);
        panel.speacial_cards.emplace_back(card);
    }

    // Each button: its caption above, its price or gift below.
    ui::Button& reroll =
        pageparts::Button(scene, names::RerollButton, page, {-470, -590, 440, 150}, "", "UI/ButtonBlue");
    // The button is 150 high, so its inside runs from -75 to 75: the caption takes 10 to 70 and
    // the price -65 to -5. The button's own label stays empty.
    pageparts::Text(scene, "RerollCaption", reroll.gameObject(), {-220, 10, 440, 60}, "REROLL", 44);
    panel.rerollButton = reroll;
    // The price is white, or red when it cannot be paid: a dark chip under it keeps either readable.
    pageparts::Image(scene, "RerollPriceBack", reroll.gameObject(), {-150, -62, 300, 54}, "UI/Bar").color = {
        0.02f, 0.02f, 0.03f, 1};
    panel.rerollPriceText =
        pageparts::Text(scene, "RerollPriceText", reroll.gameObject(), {-220, -65, 440, 60}, "", 40);
    ui::Button& skip = pageparts::Button(scene, names::SkipButton, page, {30, -590, 440, 150}, "", "UI/ButtonGreen");
    panel.skip_done_text = pageparts::Text(scene, "SkipCaption", skip.gameObject(), {-220, 10, 440, 60}, "SKIP", 44);
    panel.skip_revard_button_text =
        pageparts::Text(scene, "SkipGiftText", skip.gameObject(), {-220, -65, 440, 60}, "", 40);
    pageparts::SpriteIcon(*panel.rerollPriceText, "UI/Silver");
    pageparts::SpriteIcon(*panel.skip_revard_button_text, "UI/Silver");

    // Both handlers share this handle to the manager and test it before use, as the cards do.
    const engine::Ref<UpdateCardsPanelManager> manager = panel;
    reroll.onClick.Subscribe([manager] {
        if (manager) manager->RerollCardList();
    });
    skip.onClick.Subscribe([manager] {
        if (manager) manager->SkipChoosingUpdateCards();
    });
}
