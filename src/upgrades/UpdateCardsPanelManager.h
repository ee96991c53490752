#pragma once
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "config/Enumerations.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Random.h"
#include "engine/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class GamePlayManager;
class SpecialUpdateCardObjScript;
class UpdateCardObjScript;
class WaveManager;

// The card offer shown at the start of a run and after every wave: draws parameters that can
// still be upgraded onto its cards (one attempt per frame), sells rerolls for silver, counts the
// purchases, and on skip pays the silver gift and lets the run go on.
class UpdateCardsPanelManager final : public engine::Component {
public:
    static inline engine::Ref<UpdateCardsPanelManager> Instance;
    static constexpr int kMaxPurchases = 3;
    static constexpr int kMaxRerolls = 2;
    static constexpr float kCurrencyCardChance = 0.15f;
    static constexpr float kDefaultRerollPrice = 100;

    engine::Ref<WaveManager> _wave_manager;
    engine::Ref<GamePlayManager> _game_play_manager;
    engine::Ref<engine::ui::Button> rerollButton;
    engine::Ref<engine::ui::Text> rerollPriceText;
    engine::Ref<engine::ui::Text> you_can_buy;
    engine::Ref<engine::ui::Text> skip_done_text;
    engine::Ref<engine::ui::Text> skip_revard_button_text;
    std::vector<engine::Ref<UpdateCardObjScript>> cards;
    std::vector<engine::Ref<SpecialUpdateCardObjScript>> speacial_cards;

    std::vector<CurrencyChangableParameters> cards_changable_pars;
    std::map<HeroType, std::vector<StandartChangableParameters>> standart_cards_changable_pars;
    std::map<HeroType, std::vector<SpecialChangableParameters>> special_cards_changable_pars;
    int session_card_bought = 0;
    int number_of_update_cards_panel_calls = 0;
    int reroll_calls_number = 0;
    float reroll_price = kDefaultRerollPrice;
    bool isRerollAvailable = false;

    // Opens an offer; the argument (a wave index) is not used.
    void UpdateCardsList(int num);
    void RerollCardList();
    void SkipChoosingUpdateCards();
    void OnUpdateCardBought();
    void RefreshUpdateCardBoughtText();
    void CheckRerollAvailability();
    void RefreshPanelData();

    // One of the map's keys, in map order, at a uniform random index.
    template <class Key, class Value>
    static Key GetRandomKeyFromDictionary(const std::map<Key, Value>& map) {
        auto it = map.begin();
        std::advance(it, engine::Random::Range(0, static_cast<int>(map.size())));
        return it->first;
    }

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnPhysicsStep() override { CheckRerollAvailability(); }
    void Inspect(engine::Inspector& in) const override;

private:
    // What may still be offered in this deal, taken from the run's upgradable parameters.
    struct CardPools {
        std::vector<CurrencyChangableParameters> currency;
        std::map<HeroType, std::vector<StandartChangableParameters>> standart;
        std::map<HeroType, std::vector<SpecialChangableParameters>> special;
    };
    // A hero drawn at random from the pool, and one of its parameters taken out of the pool, or
    // none when that hero has nothing left. The hero is entered in `offered` either way; it
    // leaves the pool with its last parameter.
    template <class Parameter>
    static std::pair<HeroType, std::optional<Parameter>> TakeHeroParameter(
        std::map<HeroType, std::vector<Parameter>>& pool, std::map<HeroType, std::vector<Parameter>>& offered) {
        const HeroType hero = GetRandomKeyFromDictionary(pool);
        auto& offeredOfHero = offered[hero];
        auto& left = pool[hero];
        if (left.empty()) return {hero, std::nullopt};
        const auto at = left.begin() + engine::Random::Range(0, static_cast<int>(left.size()));
        const Parameter parameter = *at;
        left.erase(at);
        offeredOfHero.push_back(parameter);
        if (left.empty()) pool.erase(hero);
        return {hero, parameter};
    }

    engine::Sequence UpdateCards();
    static CardPools UpgradablePools();
    // Deal one card from the pools; false when the draw found nothing and must be made again.
    bool DealStandartCard(UpdateCardObjScript& card, CardPools& pools);
    bool DealSpecialCard(SpecialUpdateCardObjScript& card, CardPools& pools);
    void UpdateRerollPrice();
    void RefreshSkipButtonText();
    float SkipGift() const;

    engine::EventToken waveCompletedToken_, waveChangedToken_, gameStartToken_;
    // What the reroll label and button show now; written again only when these change.
    float shownRerollPrice_ = -1;
    int shownAvailability_ = -1;
};
