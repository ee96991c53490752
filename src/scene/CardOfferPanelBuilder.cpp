#include "scene/CardOfferPanelBuilder.h"

#include <string>

#include "engine/SceneObject.h"
#include "scene/PageParts.h"
#include "scene/SceneNames.h"
#include "upgrades/SpecialUpdateCardObjScript.h"
#include "upgrades/UpdateCardObjScript.h"

namespace ui = engine::ui;

namespace {

constexpr const char* kBuyAvailable = "UI/ButtonGreen";
constexpr const char* kBuyUnavailable = "UI/ButtonGrey";
constexpr float kCardWidth = 320, kCardHeight = 560;

// A card's frame with its parts; the card component itself is on the frame.
template <class Card>
Card& CardSlot(engine::Scene& scene, engine::SceneObject& parent, const std::string& slotName,
               const std::string& buttonName, engine::Rect rect) {
    engine::SceneObject& frame = pageparts::Panel(scene, slotName, parent, rect, true);
    auto& card = frame.AddComponent<Card>();
    card.canvas_group = *frame.GetComponent<ui::CanvasGroup>();
    const float w = rect.width, h = rect.height, top = -h / 2;
    card.card_background = frame.AddComponent<ui::Image>();
    card.card_background->sprite = "UI/CardFrame";
    card.heroTypeImage = pageparts::Image(scene, slotName + "HeroIcon", frame, {-w / 2 + 12, top + 12, 64, 64});
    card.card_LVL_change_text = pageparts::Text(scene, slotName + "Level", frame, {-w / 2 + 80, top + 20, w - 90, 48}, "", 28);
    card.card_icon = pageparts::Image(scene, slotName + "Icon", frame, {-70, top + 84, 140, 140});
    card.card_value_name_text = pageparts::Text(scene, slotName + "Name", frame, {-w / 2, top + 232, w, 120}, "", 30);
    ui::Button& buy = pageparts::Button(scene, buttonName, frame, {-w / 2 + 20, h / 2 - 92, w - 40, 76}, "", kBuyAvailable);
    card.buy_button_image = *buy.gameObject().GetComponent<ui::Image>();
    card.price_text = *scene.FindObject(buttonName + "Label")->GetComponent<ui::Text>();
    card.buy_available_button_sprite = kBuyAvailable;
    card.buy_unavailable_button_sprite = kBuyUnavailable;

    engine::SceneObject& bought = pageparts::Panel(scene, slotName + "Bought", frame, {-w / 2, top, w, h}, false);
    card.bought_panel_canvas_group = *bought.GetComponent<ui::CanvasGroup>();
    card.card_bought_image = pageparts::Image(scene, slotName + "BoughtImage", bought, {-w / 2, top, w, h}, "UI/CardBought");
    engine::SceneObject& unavailable = pageparts::Panel(scene, slotName + "Unavailable", frame, {-w / 2, top, w, h}, false);
    card.max_lvl_panel_canvas_group = *unavailable.GetComponent<ui::CanvasGroup>();
    card.card_unavailable_image =
        pageparts::Image(scene, slotName + "UnavailableImage", unavailable, {-w / 2, top, w, h}, "UI/CardUnavailable");

    const engine::Ref<Card> target = card;
    buy.onClick.Subscribe([target] {
        if (target) target->OnClickUpdateButton();
    });
    return card;
}

}  // namespace

void BuildCardOfferPanel(engine::Scene& scene, engine::SceneObject& page, UpdateCardsPanelManager& panel) {
    pageparts::Text(scene, "UpgradeCardsTitle", page, {-500, -900, 1000, 90}, "Choose upgrades", 56);
    panel.you_can_buy = pageparts::Text(scene, "YouCanBuyText", page, {-500, -800, 1000, 60}, "", 36);

    for (int i = 0; i < 3; ++i) {
        const std::string index = std::to_string(i);
        auto& card = CardSlot<UpdateCardObjScript>(scene, page, "UpgradeCard" + index, "UpgradeCard" + index + "BuyButton",
                                                   {-510 + 345 * static_cast<float>(i), -720, kCardWidth, kCardHeight});
        card.card_value_change_text =
            pageparts::Text(scene, "UpgradeCard" + index + "Value", card.gameObject(), {-160, 80, 320, 50}, "", 28);
        panel.cards.emplace_back(card);
    }
    for (int i = 0; i < 2; ++i) {
        const std::string index = std::to_string(i);
        auto& card = CardSlot<SpecialUpdateCardObjScript>(scene, page, "SpecialCard" + index,
                                                          "SpecialCard" + index + "BuyButton",
                                                          {-340 + 360 * static_cast<float>(i), -120, kCardWidth, kCardHeight});
        card.card_N1value_change_text =
            pageparts::Text(scene, "SpecialCard" + index + "Value1", card.gameObject(), {-160, 60, 320, 46}, "", 26);
        card.card_N2value_change_text =
            pageparts::Text(scene, "SpecialCard" + index + "Value2", card.gameObject(), {-160, 110, 320, 46}, "", 26);
        panel.speacial_cards.emplace_back(card);
    }

    ui::Button& reroll = pageparts::Button(scene, names::RerollButton, page, {-500, 520, 460, 150}, "", "UI/ButtonBlue");
    pageparts::Text(scene, "RerollCaption", reroll.gameObject(), {-230, -70, 460, 60}, "REROLL", 40);
    panel.rerollButton = reroll;
    panel.rerollPriceText = *scene.FindObject(std::string(names::RerollButton) + "Label")->GetComponent<ui::Text>();

    ui::Button& skip = pageparts::Button(scene, names::SkipButton, page, {40, 520, 460, 150}, "", "UI/ButtonGreen");
    panel.skip_done_text = pageparts::Text(scene, "SkipCaption", skip.gameObject(), {-230, -70, 460, 60}, "SKIP", 40);
    panel.skip_revard_button_text = *scene.FindObject(std::string(names::SkipButton) + "Label")->GetComponent<ui::Text>();

    const engine::Ref<UpdateCardsPanelManager> manager = panel;
    reroll.onClick.Subscribe([manager] {
        if (manager) manager->RerollCardList();
    });
    skip.onClick.Subscribe([manager] {
        if (manager) manager->SkipChoosingUpdateCards();
    });
}
