/*
 * Answers questions about the running game by reading the managers' singletons afresh on each
 * call, so it keeps no game state of its own. A missing manager gives 0, false or an empty list
 * instead of an error. The two list methods refill a member vector and return a reference to it,
 * so the next call of the same method overwrites the list handed out before; a caller that needs
 * the old one must copy it.
 */
#include "app/headless/DriverView.h"

#include "analytics/HeroMeters.h"
#include "core/GamePlayManager.h"
#include "core/SilverGoldManager.h"
#include "heroes/HeroScript.h"
#include "heroes/HeroesManager.h"
#include "progression/TalentsManager.h"
#include "scene/SceneNames.h"
#include "upgrades/SpecialUpdateCardObjScript.h"
#include "upgrades/UpdateCardObjScript.h"
#include "upgrades/UpdateCardsPanelManager.h"
#include "waves/WaveManager.h"

float DriverView::Silver() const {
    return SilverGoldManager::Instance ? SilverGoldManager::Instance->CurrentSilverNumber : 0.0f;
}

float DriverView::Gold() const { return SilverGoldManager::Instance ? SilverGoldManager::Instance->GoldNumber : 0.0f; }

float DriverView::Diamonds() const { return TalentsManager::Instance ? TalentsManager::Instance->DiamondNumber : 0.0f; }

int DriverView::Wave() const { return WaveManager::Instance ? WaveManager::Instance->CurWaveNumber() : 0; }

double DriverView::RunGameSeconds() const { return HeroMeters::Instance ? HeroMeters::Instance->gameSeconds : 0.0; }

const std::vector<HeroType>& DriverView::ReadySkills() {
    readySkills_.clear();
    const WaveManager* waves = WaveManager::Instance.Get();
    const GamePlayManager* flow = GamePlayManager::Instance.Get();
    const HeroesManager* roster = HeroesManager::Instance.Get();
    // The list is already cleared here, so between waves or during a pause the caller gets an
    // empty one and not the last answer.
    if (!waves || !flow || !roster || !waves->wave_spawn_in_progress() || flow->isGamePaused) return readySkills_;
    for (const engine::Ref<HeroScript>& hero : roster->GetHeroesList())
        if (hero && hero->isHeroAlive && hero->coolDownProgress() >= 1) readySkills_.push_back(hero->heroType);
    return readySkills_;
}

const std::vector<DriverView::OfferedCard>& DriverView::OfferedCards() {
    offered_.clear();
    const UpdateCardsPanelManager* panel = UpdateCardsPanelManager::Instance.Get();
    if (!panel) return offered_;
    // The button's name uses the slot's index, not the place in the returned list: with slot 1
    // empty, the card in slot 2 comes second but keeps the number 2.
    for (std::size_t i = 0; i < panel->cards.size(); ++i)
        if (panel->cards[i])
            offered_.push_back(
                {panel->cards[i].Get(), names::UpgradeCardPrefix + std::to_string(i) + names::BuyButtonSuffix});
    // Special cards count from 0 again under their own prefix.
    for (std::size_t i = 0; i < panel->speacial_cards.size(); ++i)
        if (panel->speacial_cards[i])
            offered_.push_back({panel->speacial_cards[i].Get(),
                                names::SpecialCardPrefix + std::to_string(i) + names::BuyButtonSuffix});
    return offered_;
}

int DriverView::CardsBoughtInOffer() const {
    return UpdateCardsPanelManager::Instance ? UpdateCardsPanelManager::Instance->session_card_bought : 0;
}

bool DriverView::HasOffer() const { return static_cast<bool>(UpdateCardsPanelManager::Instance); }
