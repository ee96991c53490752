/*
 * Runs the card offer between waves. A completed wave triggers UpdateCardsList, which resets the
 * offer's counters and starts UpdateCards; that sequence builds pools of upgradable parameters and
 * deals from them over several frames. Cards report purchases through OnUpdateCardBought, and the
 * third one ends the offer just as a skip does. Rerolls cost silver and start a new deal without
 * clearing the purchase count. `session_card_bought` links the parts: it drives the labels, the
 * purchase limit and the size of the skip gift.
 */
#include "upgrades/UpdateCardsPanelManager.h"

#include <algorithm>

#include "core/GamePlayManager.h"
#include "core/PlainSingleton.h"
#include "core/SilverGoldManager.h"
#include "engine/Format.h"
#include "engine/Inspector.h"
#include "engine/Log.h"
#include "ui/GamePlayPagesManager.h"
#include "upgrades/SpecialUpdateCardObjScript.h"
#include "upgrades/TemporaryUpgradeManager.h"
#include "upgrades/UpdateCardObjScript.h"
#include "waves/WaveManager.h"

namespace {

constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr engine::Color kRed{1, 0, 0, 1};

// A missing silver manager reads as a balance of 0.
float CurrentSilver() { return SilverGoldManager::Instance ? SilverGoldManager::Instance->CurrentSilverNumber : 0.0f; }

// The pool must not be empty and `index` must lie inside it. Removing the value keeps two cards of
// one deal from showing the same parameter.
template <class T>
T TakeAt(std::vector<T>& pool, int index) {
    const T value = pool[static_cast<std::size_t>(index)];
    pool.erase(pool.begin() + index);
    return value;
}

// Needed besides `empty()` on the map, because UpgradablePools enters heroes whose lists are empty
// from the start.
template <class Pool>
bool NoneLeft(const Pool& pool) {
    return std::all_of(pool.begin(), pool.end(), [](const auto& entry) { return entry.second.empty(); });
}

}  // namespace

void UpdateCardsPanelManager::OnCreated() { RegisterPlainInstance(Instance, *this); }

void UpdateCardsPanelManager::OnEnabled() {
    // The handlers hold this reference and test it before use, so an event raised after the panel
    // is gone does nothing.
    const engine::Ref<UpdateCardsPanelManager> self = *this;
    if (_wave_manager) {
        waveCompletedToken_ = _wave_manager->OnWaveCompleted.Subscribe([self](int wave) {
            if (self) self->UpdateCardsList(wave);
        });
        waveChangedToken_ = _wave_manager->OnCurWaveChanged.Subscribe([self] {
            if (self) self->CheckRerollAvailability();
        });
    }
    if (_game_play_manager)
        gameStartToken_ = _game_play_manager->OnGameStart.Subscribe([self] {
            if (self) self->RefreshPanelData();
        });
}

// The tokens belong to the events subscribed to in OnEnabled, so the two manager references have
// to stay the same while the panel is enabled.
void UpdateCardsPanelManager::OnDisabled() {
    if (_wave_manager) {
        _wave_manager->OnWaveCompleted.Unsubscribe(waveCompletedToken_);
        _wave_manager->OnCurWaveChanged.Unsubscribe(waveChangedToken_);
    }
    if (_game_play_manager) _game_play_manager->OnGameStart.Unsubscribe(gameStartToken_);
}

void UpdateCardsPanelManager::UpdateCardsList(int) {
    // The counters are reset before the deal starts, because UpdateCards writes the skip label
    // from `session_card_bought`.
    session_card_bought = 0;
    number_of_update_cards_panel_calls += 1;
    reroll_calls_number = 0;
    StartSequence(UpdateCards());
}

UpdateCardsPanelManager::CardPools UpdateCardsPanelManager::UpgradablePools() {
    CardPools pools;
    TemporaryUpgradeManager* run = TemporaryUpgradeManager::Instance.Get();
    for (const auto p : engine::EnumValues<CurrencyChangableParameters>())
        if (run && run->CheckIsCurrencyParameterCanBeUpgraded(p)) pools.currency.push_back(p);
    for (const auto hero : engine::EnumValues<HeroType>()) {
        // Indexing the map creates the hero's entry even if no parameter follows. Such a hero can
        // still be drawn, which is the case where TakeHeroParameter returns none.
        auto& standart = pools.standart[hero];
        for (const auto p : engine::EnumValues<StandartChangableParameters>())
            if (run && run->CheckIsStandartParameterCanBeUpgraded(hero, p)) standart.push_back(p);
        auto& special = pools.special[hero];
        for (const auto p : engine::EnumValues<SpecialChangableParameters>())
            if (run && run->CheckIsSpecialParameterCanBeUpgraded(hero, p)) special.push_back(p);
    }
    return pools;
}

bool UpdateCardsPanelManager::DealStandartCard(UpdateCardObjScript& card, CardPools& pools) {
    TemporaryUpgradeManager& run = *TemporaryUpgradeManager::Instance;
    // A roll of 0.10 deals a currency parameter while some are left; a roll of 0.40, or an empty
    // currency pool, goes on to the hero parameters.
    if (engine::Random::Value() <= kCurrencyCardChance && !pools.currency.empty()) {
        const auto p = TakeAt(pools.currency, engine::Random::Range(0, static_cast<int>(pools.currency.size())));
        const auto s = run.GetCurParameterSettings(p);
        card.SetUpCard(p, s.cur_lvl, s.cur_value, s.new_value, s.price);
        cards_changable_pars.push_back(p);
        return true;
    }
    // If only empty hero lists remain but currency parameters are left, the card is not turned
    // off: the draw below returns false and repeats on later frames until a roll picks currency.
    if (pools.standart.empty() || (NoneLeft(pools.standart) && pools.currency.empty())) {
        card.TurnCard(false);
        return true;
    }
    const auto [hero, p] = TakeHeroParameter(pools.standart, standart_cards_changable_pars);
    if (!p) return false;
    const auto s = run.GetCurStandartParameterSettings(hero, *p);
    card.SetUpCard(hero, *p, s.cur_lvl, s.cur_value, s.new_value, s.price);
    return true;
}

bool UpdateCardsPanelManager::DealSpecialCard(SpecialUpdateCardObjScript& card, CardPools& pools) {
    // There is no currency fallback here, so without the NoneLeft test a card would redraw forever
    // once the heroes' lists were all empty.
    if (pools.special.empty() || NoneLeft(pools.special)) {
        card.TurnCard(false);
        return true;
    }
    const auto [hero, p] = TakeHeroParameter(pools.special, special_cards_changable_pars);
    if (!p) return false;
    const auto s = TemporaryUpgradeManager::Instance->GetCurSpecialParameterSettings(hero, *p);
    card.SetUpCard(hero, *p, s.cur_lvl, s.cur_N1value, s.new_N1value, s.cur_N2value, s.new_N2value, s.price);
    return true;
}

engine::Sequence UpdateCardsPanelManager::UpdateCards() {
    cards_changable_pars.clear();
    standart_cards_changable_pars.clear();
    special_cards_changable_pars.clear();
    RefreshSkipButtonText();

    // Built once and kept across the frames of the deal, so later cards draw from what earlier
    // ones left. A reroll builds new pools and may offer the same parameters again.
    CardPools pools = UpgradablePools();
    // A card is dealt one a frame; a draw that lands on a hero with nothing left to offer draws
    // again on the next frame.
    for (const engine::Ref<UpdateCardObjScript>& card : cards) {
        for (bool settled = false; !settled;) {
            // An unset card or a missing upgrade manager counts as settled, which keeps the loop
            // from waiting on a card that cannot be dealt.
            settled = !card || !TemporaryUpgradeManager::Instance || DealStandartCard(*card, pools);
            co_await engine::NextFrame{};
        }
    }
    for (const engine::Ref<SpecialUpdateCardObjScript>& card : speacial_cards) {
        for (bool settled = false; !settled;) {
            settled = !card || !TemporaryUpgradeManager::Instance || DealSpecialCard(*card, pools);
            co_await engine::NextFrame{};
        }
    }
    RefreshUpdateCardBoughtText();
}

// The price is looked up by the number of rerolls already made. With configured prices 50 and 80,
// the first reroll costs 50 and the second 80; with only one entry, the second falls back to the
// default 100.
void UpdateCardsPanelManager::UpdateRerollPrice() {
    reroll_price = kDefaultRerollPrice;
    if (_wave_manager && _wave_manager->curWaveConfig) {
        const auto& rerolls = _wave_manager->curWaveConfig->rerolls;
        if (reroll_calls_number >= 0 && static_cast<std::size_t>(reroll_calls_number) < rerolls.size())
            reroll_price = rerolls[static_cast<std::size_t>(reroll_calls_number)].price;
    }
    // Runs on each physics step through CheckRerollAvailability, so the label is formatted only
    // when the price differs from the one shown. The initial -1 makes the first price count as a
    // change.
    if (rerollPriceText && reroll_price != shownRerollPrice_) {
        rerollPriceText->text = engine::Format("-{0}    <sprite index=0>", reroll_price);
        shownRerollPrice_ = reroll_price;
    }
}

void UpdateCardsPanelManager::CheckRerollAvailability() {
    // Has to precede the comparison, which uses the price of the next reroll.
    UpdateRerollPrice();
    isRerollAvailable = reroll_calls_number < kMaxRerolls && CurrentSilver() >= reroll_price;
    if (rerollPriceText) rerollPriceText->color = isRerollAvailable ? kWhite : kRed;
    if (rerollButton) rerollButton->interactable = isRerollAvailable;
}

void UpdateCardsPanelManager::RerollCardList() {
    // The flag dates from the last availability check, so the silver is compared again at the
    // click.
    if (CurrentSilver() >= reroll_price && isRerollAvailable) {
        // Charged before the counter moves on, so the player pays the price that was on the label.
        SilverGoldManager::Instance->MinusSilver(reroll_price);
        UpdateRerollPrice();
        reroll_calls_number += 1;
        StartSequence(UpdateCards());
    }
    // Shows the next reroll's price and state at once instead of waiting for the next physics
    // step.
    CheckRerollAvailability();
}

// Each purchase takes a third off the gift: with a gift of 90, no purchase pays 90, one pays 60,
// two pay 30 and three pay nothing.
float UpdateCardsPanelManager::SkipGift() const {
    const float gift = _wave_manager ? _wave_manager->SilverGiftForSkip() : 0.0f;
    return gift * static_cast<float>(kMaxPurchases - session_card_bought) / static_cast<float>(kMaxPurchases);
}

void UpdateCardsPanelManager::RefreshSkipButtonText() {
    engine::ui::SetText(skip_done_text, session_card_bought == 0 ? "SKIP" : "DONE");
    // Only the label is truncated; SkipChoosingUpdateCards adds the full fraction. A gift of 50
    // after one purchase shows +33 and pays about 33.33.
    engine::ui::SetText(skip_revard_button_text,
                        engine::Format("+{0}    <sprite index=0>", engine::TruncateToInt(SkipGift())));
}

void UpdateCardsPanelManager::RefreshUpdateCardBoughtText() {
    engine::ui::SetText(you_can_buy, engine::Format("You can buy up to {0}/3 cards", session_card_bought));
}

void UpdateCardsPanelManager::OnUpdateCardBought() {
    // Counted first, since the texts and the gift below are worked out from the new number.
    session_card_bought += 1;
    RefreshUpdateCardBoughtText();
    // Closes the offer at the third purchase. The gift has shrunk to 0 by then, so this path adds
    // no silver.
    if (session_card_bought > 2) SkipChoosingUpdateCards();
    RefreshSkipButtonText();
    // The purchase has lowered the balance, so the remaining cards may no longer be affordable and
    // need their price colour and button sprite redone.
    for (const auto& card : cards)
        if (card) card->CheckIsSilverEnoughForCard();
}

// Reached both from a skip and from the third purchase. The purchase count is left as it is, and
// the next UpdateCardsList clears it.
void UpdateCardsPanelManager::SkipChoosingUpdateCards() {
    if (GamePlayPagesManager::Instance)
        GamePlayPagesManager::Instance->TurnExactPage(GamePlayPageTypes::UpgradeCardsPanel, false);
    const float gift = SkipGift();
    engine::Log::Info("number_of_update_cards_panel_calls: {0}; session_card_bought: {1}, silver: {2}",
                      number_of_update_cards_panel_calls, session_card_bought, gift);
    if (SilverGoldManager::Instance) SilverGoldManager::Instance->AddSilver(gift);
    if (_game_play_manager) _game_play_manager->ContinueGame();
    if (_wave_manager) _wave_manager->ChangeWaveInProgressStatus(true);
}

// Clears the counts carried over from the previous run when a game starts; the reroll count is
// reset by UpdateCardsList instead.
void UpdateCardsPanelManager::RefreshPanelData() {
    session_card_bought = 0;
    RefreshUpdateCardBoughtText();
    number_of_update_cards_panel_calls = 0;
}

void UpdateCardsPanelManager::Inspect(engine::Inspector& in) const {
    in.Field("session_card_bought", session_card_bought);
    in.Field("number_of_update_cards_panel_calls", number_of_update_cards_panel_calls);
    in.Field("reroll_calls_number", reroll_calls_number);
    in.Field("reroll_price", reroll_price);
    in.Field("isRerollAvailable", isRerollAvailable);
    in.Field("cards_changable_pars", cards_changable_pars);
    in.Field("standart_cards_changable_pars", standart_cards_changable_pars);
    in.Field("special_cards_changable_pars", special_cards_changable_pars);
    in.Field("you_can_buy", you_can_buy);
    in.Field("rerollPriceText", rerollPriceText);
    in.Field("skip_done_text", skip_done_text);
    in.Field("skip_revard_button_text", skip_revard_button_text);
}
