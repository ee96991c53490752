/*
 * Plays the game through its own buttons: it starts a run, looks at the scene every few frames and
 * clicks what a simple rule picks, until an end page shows up. PlayRun repeats Look, and Look does
 * one thing at a time: leave an end page, play a card offer, stop an overlong run or fire skills.
 * What can be done is read from whether a button is clickable, so the bot keeps little state of
 * its own. SpendBetweenRuns belongs between two PlayRun calls, since it works on the menu's pages.
 */
#include "app/autoplay/AutoplayBot.h"

#include <limits>
#include <stdexcept>
#include <vector>

#include "app/autoplay/PageCards.h"
#include "app/headless/HeadlessDriver.h"
#include "engine/Enum.h"
#include "engine/SceneObject.h"
#include "progression/ExploreUpgradeCardScript.h"
#include "progression/TalentCardScript.h"
#include "scene/SceneNames.h"
#include "upgrades/SpecialUpdateCardObjScript.h"
#include "upgrades/UpdateCardObjScript.h"
#include "upgrades/UpdateCardsPanelManager.h"

namespace {

// Frames for a page or window to open or close (their fades last well under a second).
constexpr int kPageFrames = 30;
// The offer draws its cards one a frame: five cards, with room to spare.
constexpr int kOfferFrames = 10;
// Waves in which a currency card (more silver or gold per kill and wave) still pays off.
constexpr int kCurrencyCardWaves = 5;
// More purchases than any shop or tree holds: a click that buys nothing cannot loop for ever.
constexpr int kMaxPurchasesAPage = 500;

const char* SkillButtonOf(HeroType hero) {
    switch (hero) {
        case HeroType::Swordsman: return names::SkillButtonSwordsman;
        case HeroType::Archer: return names::SkillButtonArcher;
        case HeroType::Wizard: return names::SkillButtonWizard;
        default: return names::SkillButtonHealer;
    }
}

// How much a card is wanted: the highest score wins, and 0 means it is not bought at any price.
int StandartScore(StandartChangableParameters parameter) {
    switch (parameter) {
        case StandartChangableParameters::AttackDamage:
        case StandartChangableParameters::AttackSpeed: return 3;
        case StandartChangableParameters::Health:
        case StandartChangableParameters::DefensePercent: return 2;
        case StandartChangableParameters::None: return 0;
        default: return 1;
    }
}

}  // namespace

AutoplayBot::AutoplayBot(engine::Scene& scene, HeadlessDriver& driver, Options options, Progress progress)
    : scene_(scene), driver_(driver), options_(options), progress_(std::move(progress)) {
    // PlayRun divides by framesPerLook, and a look that ran no frames would never move the game
    // on.
    if (options_.framesPerLook < 1) throw std::invalid_argument("framesPerLook must be 1 or more");
}

void AutoplayBot::Command(const std::string& line) {
    // Turns a refused command into an exception, so that a playthrough stops at the first one
    // instead of going on from a wrong state.
    if (!driver_.RunLine(line)) throw std::runtime_error("autoplay: the command '" + line + "' failed");
}

engine::ui::Button* AutoplayBot::ButtonNamed(const std::string& name) {
    // The entry is made even when nothing is found, but it stays empty and the search is repeated
    // next time. A button that appears later is therefore still found, and only successful
    // searches are saved.
    engine::Ref<engine::ui::Button>& cached = buttons_[name];
    if (!cached)
        if (engine::SceneObject* object = scene_.FindObject(name))
            if (auto* button = object->GetComponent<engine::ui::Button>()) cached = *button;
    return cached.Get();
}

// A button that does not exist counts as not clickable, so callers can ask about any page's button
// at any time.
bool AutoplayBot::Clickable(const std::string& name) {
    const engine::ui::Button* button = ButtonNamed(name);
    return button && button->IsClickable();
}

int AutoplayBot::CardScore(const UpdateCardObjBase& card, int wave) {
    if (const auto* standart = dynamic_cast<const UpdateCardObjScript*>(&card)) {
        // The standard parameter decides first. A card without one scores only as a currency card,
        // and only early on: 1 in wave 5, 0 in wave 6.
        if (standart->standartParameter != StandartChangableParameters::None)
            return StandartScore(standart->standartParameter);
        return standart->parameter != CurrencyChangableParameters::None && wave <= kCurrencyCardWaves ? 1 : 0;
    }
    if (const auto* special = dynamic_cast<const SpecialUpdateCardObjScript*>(&card))
        return special->specialParameter != SpecialChangableParameters::None ? 2 : 0;
    return 0;
}

RunSummary AutoplayBot::PlayRun() {
    // Cleared for each run; otherwise a run stopped at the limit would mark the next one as "time
    // limit" too.
    ended_ = false;
    Click(names::MenuStartButton);
    // A run lasts until its end page; the bound keeps a run that never ends from hanging.
    const long long maxLooks =
        static_cast<long long>(options_.maxRunGameSeconds * 60 * 4 / options_.framesPerLook) + 100000;
    for (long long look = 0; Look(); ++look)
        if (look > maxLooks) throw std::runtime_error("autoplay: the run did not come to an end");
    // Back in the menu once its page has gone.
    for (int i = 0; i < kPageFrames * 4 && !Clickable(names::MenuStartButton); ++i) Frames(1);
    // The wait above also ends when its frames run out, so the button is asked once more; the next
    // PlayRun starts by clicking it.
    if (!Clickable(names::MenuStartButton)) throw std::runtime_error("autoplay: the menu did not come back");
    return finished_;
}

// Answers whether the run goes on. The end pages are checked before all else, so a finished run is
// recorded even when it is also over the time limit.
bool AutoplayBot::Look() {
    Frames(options_.framesPerLook);
    DriverView& view = driver_.view();
    if (progress_) progress_(view.Wave(), view.RunGameSeconds());

    if (Clickable(names::EndGameButton)) {
        // Read before the click that leaves the page, while the scene still holds this run's
        // figures. The empty text lets FromScene find the reason itself.
        finished_ = RunSummary::FromScene(scene_, ended_ ? "time limit" : "");
        Click(names::EndGameButton);
        return false;
    }
    if (Clickable(names::StageCompletedMenuButton)) {
        finished_ = RunSummary::FromScene(scene_);
        Click(names::StageCompletedMenuButton);
        return false;
    }
    // A clickable skip button is the sign that a card offer is open.
    if (Clickable(names::SkipButton)) {
        PlayOffer();
        return true;
    }
    // The run is not over yet when this returns: a later look finds the end page and records it.
    if (view.RunGameSeconds() > options_.maxRunGameSeconds) {
        EndOverlongRun();
        return true;
    }
    FireReadySkills();
    return true;
}

void AutoplayBot::PlayOffer() {
    Frames(kOfferFrames);
    const DriverView& view = driver_.view();
    const int wave = view.Wave();
    bool boughtAny = false;
    // Each round buys what it can and rerolls only if the offer has yielded nothing so far. One
    // purchase is enough to stop further rerolls, which leaves the remaining silver for later.
    for (int rerolls = 0;; ++rerolls) {
        // The offer is asked about again before every purchase, because a purchase can close it.
        while (view.HasOffer() && view.CardsBoughtInOffer() < UpdateCardsPanelManager::kMaxPurchases &&
               BuyBestCard(wave))
            boughtAny = true;
        // Nothing worth buying: try other cards while the panel sells rerolls.
        if (boughtAny || rerolls >= UpdateCardsPanelManager::kMaxRerolls || !Clickable(names::RerollButton)) break;
        Click(names::RerollButton);
        Frames(kOfferFrames);
    }
    // The third card bought closes the offer by itself.
    if (Clickable(names::SkipButton)) Click(names::SkipButton);
}

// Buys one card at most and answers whether it did. With 50 silver, and cards of score 3 at 40 and
// at 30 and one of score 2 at 10, it takes the 30 one: score comes first, price only breaks ties.
bool AutoplayBot::BuyBestCard(int wave) {
    DriverView& view = driver_.view();
    if (!view.HasOffer()) return false;
    const std::string* best = nullptr;
    int bestScore = 0;
    float bestPrice = std::numeric_limits<float>::max();
    for (const auto& [card, button] : view.OfferedCards()) {
        const int score = CardScore(*card, wave);
        if (score <= 0 || card->price > view.Silver() || !Clickable(button)) continue;
        if (score > bestScore || (score == bestScore && card->price < bestPrice)) {
            best = &button;
            bestScore = score;
            bestPrice = card->price;
        }
    }
    if (!best) return false;
    Click(*best);
    return true;
}

void AutoplayBot::FireReadySkills() {
    for (const HeroType hero : driver_.view().ReadySkills()) {
        const std::string button = SkillButtonOf(hero);
        // Asked for each skill just before its click, since the list was taken before the earlier
        // clicks.
        if (Clickable(button)) Click(button);
    }
}

// As a player would: pause, and pause again for the game-end page.
void AutoplayBot::EndOverlongRun() {
    // Makes the look that finds the end page record "time limit" instead of a reason read from the
    // scene.
    ended_ = true;
    if (Clickable(names::PauseButton)) Click(names::PauseButton);
    Frames(1);
    // The second press is left out when the end page's button can already be clicked.
    if (!Clickable(names::EndGameButton) && Clickable(names::PauseButton)) Click(names::PauseButton);
}

// Each of the three steps returns at once when its own button cannot be clicked, so a menu without
// a chest or an open shop is no error.
void AutoplayBot::SpendBetweenRuns() {
    ClaimChest();
    BuyInShop();
    BuyTalents();
    Click(names::MenuMainButton);
    Frames(kPageFrames);
}

void AutoplayBot::ClaimChest() {
    if (!Clickable(names::ChestOpenButton)) return;
    Click(names::ChestOpenButton);
    Frames(kPageFrames);
    // Claiming and closing are tried separately, so a chest window that offers no claim is still
    // closed.
    if (Clickable(names::ChestClaimButton)) {
        Click(names::ChestClaimButton);
        Frames(kPageFrames);
    }
    if (Clickable(names::ChestCloseButton)) Click(names::ChestCloseButton);
    Frames(kPageFrames);
}

void AutoplayBot::BuyInShop() {
    if (!Clickable(names::MenuExploreButton)) return;
    Click(names::MenuExploreButton);
    Frames(kPageFrames);
    PageCards<ExploreUpgradeCardScript> cards(scene_);
    // Buys the cheapest card the gold covers and answers false when there is none. Gold and cards
    // are read anew each time: with 100 gold and cards at 30, 50 and 60, it buys the first two and
    // stops with 20 left.
    const auto buyCheapest = [this, &cards] {
        const ExploreUpgradeCardScript* best = nullptr;
        for (const ExploreUpgradeCardScript* card : cards.Shown()) {
            if (!card->buyButton || card->price > driver_.view().Gold() || !card->buyButton->IsClickable()) continue;
            if (!best || card->price < best->price) best = card;
        }
        if (!best) return false;
        Click(best->buyButton->gameObject().name());
        return true;
    };
    // The currency cards, then each hero's page.
    for (int i = 0; i < kMaxPurchasesAPage && buyCheapest(); ++i) {
    }
    // Pages are visited in HeroType order and each is bought out before the next opens, so when
    // gold is short the earlier heroes get it.
    for (const HeroType hero : engine::EnumValues<HeroType>()) {
        const std::string page = names::ExploreHeroButtonPrefix + std::string(engine::EnumText(hero));
        if (!Clickable(page)) continue;
        Click(page);
        Frames(kPageFrames);
        // The body is empty because the condition does the buying; it ends at the first call that
        // buys nothing.
        for (int i = 0; i < kMaxPurchasesAPage && buyCheapest(); ++i) {
        }
    }
}

void AutoplayBot::BuyTalents() {
    if (!Clickable(names::MenuTalentsButton)) return;
    Click(names::MenuTalentsButton);
    Frames(kPageFrames);
    PageCards<TalentCardScript> cards(scene_);
    const auto buyCheapest = [this, &cards] {
        const TalentCardScript* best = nullptr;
        for (const TalentCardScript* card : cards.Shown()) {
            // Skips talents still locked, already bought or too dear, and those without a button
            // image, whose object's name is needed for the click.
            if (!card->isButtonAvailable || card->isButtonBough || card->price > driver_.view().Diamonds() ||
                !card->buy_button_image)
                continue;
            if (!Clickable(card->buy_button_image->gameObject().name())) continue;
            if (!best || card->price < best->price) best = card;
        }
        if (!best) return false;
        Click(best->buy_button_image->gameObject().name());
        Frames(1);
        return true;
    };
    // As in the shop, the diamonds go to the heroes in HeroType order, and a hero whose page
    // cannot be opened is passed over.
    for (const HeroType hero : engine::EnumValues<HeroType>()) {
        const std::string page = names::TalentHeroButtonPrefix + std::string(engine::EnumText(hero));
        if (!Clickable(page)) continue;
        Click(page);
        Frames(kPageFrames);
        for (int i = 0; i < kMaxPurchasesAPage && buyCheapest(); ++i) {
        }
    }
}
