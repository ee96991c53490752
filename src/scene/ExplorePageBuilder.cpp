/*
 * Builds the exploration shop: a row of four currency cards, a row of hero buttons and, below
 * them, one page of cards per hero. One card template makes the frame, texts and buy button for
 * each kind of card, and the page functions then add the parameter, the menu manager and the value
 * lines. Object names are put together from enum names and some are used to find parts again, so
 * they must stay unique in the scene. A hero button's press goes to the highlight manager, and the
 * swordsman's page and marker start switched on together.
 */
#include "scene/ExplorePageBuilder.h"

#include <string>
#include <type_traits>

#include "engine/SceneObject.h"
#include "progression/CurrencyExploreUpgradeCardScript.h"
#include "progression/ExplorationHeroPageButtonsManager.h"
#include "progression/ExplorePageButton.h"
#include "progression/ExplorePagesManager.h"
#include "progression/ExplorePanelManager.h"
#include "progression/SpecialExploreUpgradeCardScript.h"
#include "progression/StandartExploreUpgradeCardScript.h"
#include "scene/PageParts.h"
#include "scene/SceneNames.h"
#include "upgrades/SpecialUpdateCardObjScript.h"
#include "upgrades/UpdateCardObjScript.h"

namespace ui = engine::ui;

namespace {

constexpr const char* kBuyAvailable = "UI/ButtonGreen";
constexpr const char* kBuyUnavailable = "UI/ButtonGrey";
constexpr float kCardWidth = 310, kCardHeight = 295, kCurrencyCardHeight = 300;
// The hero pages and the explore page share one frame, so both place cards in the same numbers.
constexpr engine::Rect kPageRect{-540, -960, 1080, 1920};

// A card's frame, level line, header and icon, and the buy button whose label is the price line.
// Rectangles are offsets from the parent's centre: lower-left corner and size, y upwards.
template <class Card>
Card& CardFrame(engine::Scene& scene, engine::SceneObject& parent, const std::string& buttonName, engine::Rect rect,
                const std::string& header, const std::string& icon) {
    engine::SceneObject& frame = pageparts::Element(scene, buttonName + "Card", parent, rect);
    frame.AddComponent<ui::Image>().sprite = "UI/CardFrame";
    // With a hero card's height of 295, top is 147.5: the level line spans 103.5 to 127.5, the
    // header 53.5 to 103.5, the icon -8.5 to 53.5 and the button -137.5 to -77.5. The space
    // between icon and button holds the value lines, so a new height or offset must keep room for
    // two of them.
    const float w = rect.width, h = rect.height, top = h / 2;
    ui::Text& headerText =
        pageparts::Text(scene, buttonName + "Header", frame, {-w / 2 + 6, top - 94, w - 12, 50}, header, 24);
    pageparts::Image(scene, buttonName + "Icon", frame, {-31, top - 156, 62, 62}, icon);
    ui::Button& buy =
        pageparts::Button(scene, buttonName, frame, {-w / 2 + 15, -h / 2 + 10, w - 30, 60}, "", kBuyAvailable);
    // The scene is built in one batch, so the card's creation hook finds its button set.
    auto& card = frame.AddComponent<Card>();
    card.buyButton = buy;
    // Compiled in just for card types that have this field; for the others the header stays the
    // text given at creation.
    if constexpr (requires { card._header_text; }) card._header_text = headerText;
    // The button's label object is named after the button and serves as the price line. The lookup
    // goes by name, so two cards with the same button name would end up with one label.
    card._price_text = *scene.FindObject(buttonName + "Label")->GetComponent<ui::Text>();
    pageparts::SpriteIcon(*card._price_text, "UI/Gold");
    card.buy_available_button_sprite = kBuyAvailable;
    card.buy_unavailable_button_sprite = kBuyUnavailable;
    // Below the frame's rim, which is as thick as a line of the small type, and above the header.
    card._lvl_text = pageparts::Text(scene, buttonName + "Level", frame, {-w / 2, top - 44, w, 24}, "", 20);
    return card;
}

// A value line of a card, `line` 0 or 1 below the icon.
ui::Text& ValueLine(engine::Scene& scene, const std::string& name, engine::SceneObject& card, float height, int line) {
    const float top = height / 2 - 186 - 30 * static_cast<float>(line);
    ui::Text& text = pageparts::Text(scene, name, card, {-150, top, 300, 30}, "", 22);
    pageparts::SpriteIcon(text, "UI/Arrow");
    return text;
}

// The shop's headers are the offer cards' names.
std::string CardName(StandartChangableParameters p, HeroType hero) {
    // The overload is picked by the parameter's enum type, which lets one generic lambda name both
    // kinds of hero card.
    return UpdateCardObjScript::GetStandartParameterName(p, hero);
}
std::string CardName(SpecialChangableParameters p, HeroType) {
    return SpecialUpdateCardObjScript::GetSpecialParameterName(p);
}

void CurrencyCards(engine::Scene& scene, engine::SceneObject& explorePage, engine::Ref<MenuPagesManager> menuPages) {
    // The row is enabled afresh at every opening of the shop, so its cards read themselves then.
    engine::SceneObject& page = pageparts::Element(scene, "ExploreCurrencyCards", explorePage, kPageRect);
    const engine::Ref<engine::SceneObject> row = page;
    // menuPages must be set by now, as it is used at once to subscribe. The callback tests its
    // reference to the row, since the event may fire after the row is gone.
    menuPages->OnExplorePageOpen.Subscribe([row] {
        if (!row) return;
        row->SetActive(false);
        row->SetActive(true);
    });
    const CurrencyChangableParameters kinds[] = {
        CurrencyChangableParameters::SilverModifier, CurrencyChangableParameters::GoldModifier,
        CurrencyChangableParameters::SilverPerWave, CurrencyChangableParameters::GoldPerWave};
    // Cards 235 wide at steps of 245 leave gaps of 10: they start at -485, -240, 5 and 250, and
    // the last ends at 485, so the row is centred.
    float x = -485;
    for (const auto parameter : kinds) {
        const std::string name =
            std::string("ExploreCurrency") + std::string(engine::EnumText(parameter)) + "BuyButton";
        auto& card = CardFrame<CurrencyExploreUpgradeCardScript>(
            scene, page, name, {x, 330, 235, kCurrencyCardHeight}, UpdateCardObjScript::GetParameterName(parameter),
            "UpdateCardIcons/" + std::string(engine::EnumText(parameter)));
        card.card_Parameter = parameter;
        card.menuPagesManager = menuPages;
        card._value_upgrade_text = &ValueLine(scene, name + "Value", card.gameObject(), kCurrencyCardHeight, 0);
        x += 245;
    }
}

void HeroPage(engine::Scene& scene, engine::SceneObject& pages, HeroType hero,
              engine::Ref<MenuPagesManager> menuPages) {
    const std::string heroName(engine::EnumText(hero));
    engine::SceneObject& page = pageparts::Element(scene, "ExplorePage" + heroName, pages, kPageRect);
    page.AddComponent<ExplorePageScript>().pageHeroType = hero;
    int slot = 0;
    // Each call takes the next slot, so the order of the calls is the order on the page, three to
    // a row. Slot 4 is column 1 of row 1: x = -475 + 320 = -155, y = -80 - 305 = -385. Both steps
    // are a card's size plus a gap of 10.
    const auto place = [&slot] {
        const engine::Rect r{-475 + static_cast<float>(slot % 3) * 320, -80 - static_cast<float>(slot / 3) * 305,
                             kCardWidth, kCardHeight};
        ++slot;
        return r;
    };
    // The second argument is a null pointer that just carries the card type into the lambda; it is
    // not dereferenced.
    const auto heroCard = [&](auto parameter, auto* kind) -> auto& {
        using Card = std::remove_pointer_t<decltype(kind)>;
        const std::string parameterName(engine::EnumText(parameter));
        auto& card = CardFrame<Card>(scene, page, "Explore" + heroName + parameterName + "BuyButton", place(),
                                     CardName(parameter, hero), "UpdateCardIcons/" + parameterName);
        card.heroType = hero;
        card.card_Parameter = parameter;
        card.menuPagesManager = menuPages;
        return card;
    };
    for (const auto parameter : engine::EnumValues<StandartChangableParameters>()) {
        // Skipped before a slot is taken, so None leaves no hole in the grid.
        if (parameter == StandartChangableParameters::None) continue;
        auto& card = heroCard(parameter, static_cast<StandartExploreUpgradeCardScript*>(nullptr));
        card._value_upgrade_text =
            &ValueLine(scene, card.buyButton->gameObject().name() + "Value", card.gameObject(), kCardHeight, 0);
    }
    // Each hero owns the characteristic 2h + 1 and the skill 2h + 2.
    const int first = 2 * static_cast<int>(hero) + 1;
    for (const int value : {first, first + 1}) {
        auto& card = heroCard(static_cast<SpecialChangableParameters>(value),
                              static_cast<SpecialExploreUpgradeCardScript*>(nullptr));
        const std::string name = card.buyButton->gameObject().name();
        card._value1_upgrade_text = &ValueLine(scene, name + "Value1", card.gameObject(), kCardHeight, 0);
        card._value2_upgrade_text = &ValueLine(scene, name + "Value2", card.gameObject(), kCardHeight, 1);
    }
    page.SetActive(hero == HeroType::Swordsman);
}

}  // namespace

void BuildExplorePage(engine::Scene& scene, engine::SceneObject& explorePage, engine::Ref<MenuPagesManager> menuPages) {
    CurrencyCards(scene, explorePage, menuPages);

    auto& highlights = explorePage.AddComponent<ExplorationHeroPageButtonsManager>();
    float x = -485;
    for (const auto hero : engine::EnumValues<HeroType>()) {
        const std::string name = names::ExploreHeroButtonPrefix + std::string(engine::EnumText(hero));
        ui::Button& button = pageparts::Button(scene, name, explorePage, {x, 225, 235, 90},
                                               std::string(engine::EnumText(hero)), "UI/ButtonBlue");
        auto& pageButton = button.gameObject().AddComponent<ExplorePageButton>();
        pageButton.button = button;
        pageButton.heroType = hero;
        auto& highlight = button.gameObject().AddComponent<ExploreHeroPageButtonScript>();
        // The button is 90 high, so its lower edge is at -45; the bar spans -52 to -42 and
        // straddles that edge.
        engine::SceneObject& marker =
            pageparts::Element(scene, name + "Highlighter", button.gameObject(), {-100, -52, 200, 10});
        marker.AddComponent<ui::Image>().sprite = "UI/Highlight";
        marker.SetActive(hero == HeroType::Swordsman);
        highlight.buttonHighlighter = marker;
        highlights.heroPageButtons.emplace_back(highlight);
        const engine::Ref<ExplorationHeroPageButtonsManager> manager = highlights;
        const engine::Ref<ExploreHeroPageButtonScript> self = highlight;
        button.onClick.Subscribe([manager, self] {
            if (manager) manager->TurnButton(self);
        });
        x += 245;
    }

    engine::SceneObject& pages = pageparts::Element(scene, "ExploreHeroPages", explorePage, kPageRect);
    pages.AddComponent<ExplorePagesManager>();
    for (const auto hero : engine::EnumValues<HeroType>()) HeroPage(scene, pages, hero, menuPages);

    // Added last: it gathers the hero cards below it when created.
    auto& panel = explorePage.AddComponent<ExplorePanelManager>();
    panel.menuPagesManager = menuPages;
}
