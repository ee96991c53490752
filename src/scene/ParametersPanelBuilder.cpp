/*
 * Builds the run screen's parameters column and wires its scripts together. The root object
 * carries the panel manager, which gets a reference to each parameter's card, and the pages
 * manager, which gets the tab buttons and pages. Buttons and pages are made first, then the cards
 * are put on the three pages. Much of the wiring goes by position: a tab's index selects its page,
 * and the ability cards are handed to the panel by their place in one list. The value and level
 * texts start empty here.
 */
#include "scene/ParametersPanelBuilder.h"

#include <cctype>
#include <string>

#include "engine/Enum.h"
#include "scene/LayoutRect.h"
#include "scene/PageParts.h"
#include "scene/SceneNames.h"
#include "ui/CanvasGroupToggle.h"
#include "ui/GamePlayParametersHeroPageButton.h"
#include "ui/GamePlayParametersPagesManager.h"
#include "ui/GamePlaySpecialParametersPageScript.h"
#include "ui/ParametersPanelManager.h"
#include "upgrades/SpecialUpdateCardObjScript.h"
#include "upgrades/UpdateCardObjScript.h"

namespace {

using engine::SceneObject;

// A column at the right edge of the run screen, under the wave, experience and enemy rows and
// clear of the hero cards at the foot: hero buttons, page buttons, then the page's cards one
// under another. The column's top is kPanelTop from the screen's middle; everything inside is
// placed from the column's own middle.
constexpr float kPanelTop = -460, kPanelHeight = 800;
// A step of 108 leaves 8 between cards. The attack page uses six rows: the last starts at -325 + 5
// * 108 = 215 and ends at 315, inside the page's lower edge at 330. A seventh row would not fit.
constexpr float kCardWidth = 250, kCardHeight = 100, kCardStep = 108;
constexpr float kPageTop = -325;  // the first card, from its page's middle

// The captions the upgrade cards show, on one line: a card here has room for one. A break inside
// a word ("Regen\neration") closes up; one between words becomes a space.
std::string OneLine(const std::string& caption) {
    std::string line;
    // The character after a break decides: a lower-case letter closes the word up, anything else
    // gets a space, so "Attack\nSpeed" becomes "Attack Speed". A break at the very end is dropped.
    // The cast keeps islower defined for bytes above 127.
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] != '\n') {
            line += caption[i];
        } else if (i + 1 < caption.size() && !std::islower(static_cast<unsigned char>(caption[i + 1]))) {
            line += ' ';
        }
    }
    return line;
}

// The name function wants a hero, and the Swordsman is passed for every standard card. The caption
// is set once, while the panel is built, and does not depend on the hero chosen later.
std::string CaptionOf(StandartChangableParameters p) {
    return OneLine(UpdateCardObjScript::GetStandartParameterName(p, HeroType::Swordsman));
}
std::string CaptionOf(CurrencyChangableParameters p) { return OneLine(UpdateCardObjScript::GetParameterName(p)); }

// Serves both the standard and the currency parameters; the enum's type selects the CaptionOf
// overload. The enumerator's name goes into the object names and the icon's path, so renaming one
// also changes which sprite is asked for and which names a search must use. Row 2 puts the card's
// top at -325 + 2 * 108 = -109.
template <class Parameter>
engine::Ref<ParameterCardScript> Card(engine::Scene& scene, SceneObject& page, Parameter p, int row) {
    const std::string parameter = std::string(engine::EnumName(p));
    SceneObject& o = pageparts::Element(
        scene, "ParametersCard" + parameter, page,
        FromTop(-kCardWidth / 2, kPageTop + static_cast<float>(row) * kCardStep, kCardWidth, kCardHeight));
    o.AddComponent<engine::ui::Image>().sprite = "UI/CardFrame";
    auto& card = o.AddComponent<ParameterCardScript>();
    pageparts::Image(scene, "ParametersCard" + parameter + "Icon", o, FromTop(-120, -45, 50, 50),
                     "UpdateCardIcons/" + parameter);
    pageparts::Text(scene, "ParametersCard" + parameter + "Name", o, FromTop(-65, -48, 185, 28), CaptionOf(p), 17);
    card.card_value_text =
        pageparts::Text(scene, "ParametersCard" + parameter + "Value", o, FromTop(-65, -18, 185, 36), "", 28);
    card.card_lvl_text =
        pageparts::Text(scene, "ParametersCard" + parameter + "Level", o, FromTop(-65, 20, 185, 26), "", 18);
    return card;
}

// Like Card, but with two value texts side by side, for abilities that show two numbers: the first
// spans -65 to 27, the second 28 to 120. The hero stored on the card is what BuildParametersPanel
// reads to decide which cards start active.
engine::Ref<SpecialParameterCardScript> SpecialCard(engine::Scene& scene, SceneObject& page,
                                                    SpecialChangableParameters parameter, HeroType hero, int row) {
    const std::string name = std::string(engine::EnumName(parameter));
    SceneObject& o = pageparts::Element(
        scene, "ParametersCard" + name, page,
        FromTop(-kCardWidth / 2, kPageTop + static_cast<float>(row) * kCardStep, kCardWidth, kCardHeight));
    o.AddComponent<engine::ui::Image>().sprite = "UI/CardFrame";
    auto& card = o.AddComponent<SpecialParameterCardScript>();
    card.cardOfHeroType = hero;
    pageparts::Image(scene, "ParametersCard" + name + "Icon", o, FromTop(-120, -45, 50, 50), "UpdateCardIcons/" + name);
    pageparts::Text(scene, "ParametersCard" + name + "Name", o, FromTop(-65, -48, 185, 26),
                    OneLine(SpecialUpdateCardObjScript::GetSpecialParameterName(parameter)), 17);
    card.card_N1value_text =
        pageparts::Text(scene, "ParametersCard" + name + "N1", o, FromTop(-65, -20, 92, 34), "", 22);
    card.card_N2value_text =
        pageparts::Text(scene, "ParametersCard" + name + "N2", o, FromTop(28, -20, 92, 34), "", 22);
    card.card_lvl_text =
        pageparts::Text(scene, "ParametersCard" + name + "Level", o, FromTop(-65, 20, 185, 26), "", 18);
    return card;
}

}  // namespace

void BuildParametersPanel(engine::Scene& scene, SceneObject& runLayer) {
    SceneObject& root =
        pageparts::Element(scene, names::ParametersPanel, runLayer, FromTop(270, kPanelTop, 260, kPanelHeight));
    root.AddComponent<engine::ui::Image>().sprite = "UI/Panel";
    auto& panel = root.AddComponent<ParametersPanelManager>();
    auto& pages = root.AddComponent<GamePlayParametersPagesManager>();
    pages.canvasGroupToggle = root.AddComponent<CanvasGroupToggle>();

    // Buttons are 60 wide with a step of 64. Four heroes start at -128, -64, 0 and 64, so the last
    // ends at 124, within the panel's half width of 130; a fifth would run over the edge.
    float x = -128;
    for (const auto& [hero, heroName] : engine::EnumInfo<HeroType>::entries) {
        auto& button = pageparts::Button(scene, names::ParametersHeroButtonPrefix + std::string(heroName), root,
                                         FromTop(x, -kPanelHeight / 2 + 10, 60, 60), std::string(heroName).substr(0, 1),
                                         "UI/ButtonBlue");
        button.gameObject().AddComponent<GamePlayParametersHeroPageButton>().heroType = hero;
        x += 64;
    }

    // Three tabs across the middle of the panel, clear of its rim on both sides.
    const char* labels[] = {"ATK", "DEF", "ECO"};
    // Tabs of 80 with a step of 84 start at -124, -40 and 44, and the last ends at 124, which
    // mirrors the left margin.
    x = -124;
    for (int i = 0; i < 3; ++i) {
        // The labels and the page types are matched by index only, so the order of
        // ParametersPageTypes has to stay attack, defence, economics.
        const auto type = GetEnumValueByIndex<ParametersPageTypes>(i);
        auto& button = pageparts::Button(scene, names::ParametersPageButtonPrefix + std::to_string(i), root,
                                         FromTop(x, -kPanelHeight / 2 + 80, 80, 50), labels[i], "UI/ButtonGreen", 30);
        auto& script = button.gameObject().AddComponent<GamePlayParametersButtonScript>();
        script.parametersPageType = type;
        script._canvas_group = button.gameObject().AddComponent<engine::ui::CanvasGroup>();
        // Until the first switch the scene's own alphas hold: the attack page's button lit.
        script._canvas_group->alpha = i == 0 ? 1.0f : GamePlayParametersPagesManager::kDimmedButtonAlpha;
        // Buttons and pages are appended in the same order, so position i in both lists is the i
        // that the press handler passes to SwitchPage.
        pages.buttons.emplace_back(script);
        // The handler runs after this function has returned, so it keeps a Ref of its own and does
        // nothing when that Ref tests empty.
        const engine::Ref<GamePlayParametersPagesManager> manager = pages;
        button.onClick.Subscribe([manager, i] {
            if (manager) manager->SwitchPage(i);
        });
        x += 84;
    }

    // Kept so that the cards can be added below, once the pages exist: 0 is attack, 1 defence, 2
    // economics.
    SceneObject* pageObjects[3];
    for (int i = 0; i < 3; ++i) {
        const auto type = GetEnumValueByIndex<ParametersPageTypes>(i);
        // The page starts 140 below the panel's top, under the hero buttons and tabs, and reaches
        // its foot: -400 + 140 = -260, plus a height of 660, gives 400. Only the first page starts
        // shown, in step with the lit tab.
        SceneObject& page =
            pageparts::Panel(scene, std::string(names::ParametersPagePrefix) + std::string(engine::EnumName(type)),
                             root, FromTop(-130, -kPanelHeight / 2 + 140, 260, kPanelHeight - 140), i == 0);
        auto& script = page.AddComponent<GamePlayParametersPageScript>();
        script.parametersPageType = type;
        // Panel has already added the canvas group, so it is looked up here; the tab buttons above
        // have to add theirs.
        script._canvas_group = *page.GetComponent<engine::ui::CanvasGroup>();
        pages.pages.emplace_back(script);
        pageObjects[i] = &page;
    }

    SceneObject& attack = *pageObjects[0];
    panel.AttackDamage = Card(scene, attack, StandartChangableParameters::AttackDamage, 0);
    panel.AttackSpeed = Card(scene, attack, StandartChangableParameters::AttackSpeed, 1);
    panel.CritChance = Card(scene, attack, StandartChangableParameters::CritChance, 2);
    panel.CritModifier = Card(scene, attack, StandartChangableParameters::CritModifier, 3);
    auto& special = attack.AddComponent<GamePlaySpecialParametersPageScript>();
    special.parametersPanel = panel;
    // Each hero's two abilities share the same two places; only the selected hero's are shown.
    for (const auto& [hero, heroName] : engine::EnumInfo<HeroType>::entries) {
        // Each hero appends two cards, the characteristic before the skill. The hero at place h in
        // the enum therefore has his at 2h and 2h + 1.
        const auto first = CharacteristicOf(hero), second = SkillOf(hero);
        special.specialParameterCards.push_back(SpecialCard(scene, attack, first, hero, 4));
        special.specialParameterCards.push_back(SpecialCard(scene, attack, second, hero, 5));
    }
    // The pairs lie on top of each other in rows 4 and 5, so all but the Swordsman's start
    // inactive.
    for (const auto& card : special.specialParameterCards)
        card->gameObject().SetActive(card->cardOfHeroType == HeroType::Swordsman);
    // These fixed indices rest on the order of the HeroType entries and on the order of the two
    // push_back calls: the third hero's cards, for example, are 4 and 5. Reordering either would
    // give a field the wrong card, so change them together.
    panel.AbsoluteDefense = special.specialParameterCards[0];
    panel.ChangeStance = special.specialParameterCards[1];
    panel.DoubleShot = special.specialParameterCards[2];
    panel.RapidFire = special.specialParameterCards[3];
    panel.AoEDamagePercent = special.specialParameterCards[4];
    panel.FireballDamagePercent = special.specialParameterCards[5];
    panel.AllHealChance = special.specialParameterCards[6];
    panel.ProtectiveCharm = special.specialParameterCards[7];

    SceneObject& defence = *pageObjects[1];
    // Rows count from 0 again, because a card is placed from the middle of its own page.
    panel.Health = Card(scene, defence, StandartChangableParameters::Health, 0);
    panel.HealthRegenSpeed = Card(scene, defence, StandartChangableParameters::HealthRegenSpeed, 1);
    panel.DefensePercent = Card(scene, defence, StandartChangableParameters::DefensePercent, 2);

    SceneObject& economics = *pageObjects[2];
    panel.SilverModifier = Card(scene, economics, CurrencyChangableParameters::SilverModifier, 0);
    panel.GoldModifier = Card(scene, economics, CurrencyChangableParameters::GoldModifier, 1);
    panel.SilverPerWave = Card(scene, economics, CurrencyChangableParameters::SilverPerWave, 2);
    panel.GoldPerWave = Card(scene, economics, CurrencyChangableParameters::GoldPerWave, 3);
}
