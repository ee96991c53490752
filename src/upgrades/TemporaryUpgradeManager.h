#pragma once
#include <memory>

#include "config/CardLevelPricesConfig.h"
#include "config/CurrencyUpgradesConfig.h"
#include "config/Enumerations.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "upgrades/LevelMaps.h"
#include "upgrades/ParameterSettings.h"
#include "upgrades/ParameterTables.h"
#include "upgrades/SpecialParameterSettings.h"
#include "upgrades/StandartParameterSettings.h"

class ConstantUpgradeManager;
class GamePlayManager;
class SilverGoldManager;

// The run-scoped state of every parameter. The run level starts at the permanent level each run
// and rises by one with each card bought; the card level counts this run's cards of a parameter
// and sets the card's shown level and its silver price. Buying a card pushes the parameter's new
// value to its hero or to the wallet and to the in-run parameters panel. Nothing here is saved.
class TemporaryUpgradeManager final : public engine::Component {
public:
    static inline engine::Ref<TemporaryUpgradeManager> Instance;

    // Empty until the first run start.
    CurrencyLevelMap CurTempParameterLevels;
    HeroesStandartLevelMap CurStandartHeroesTempParameterLevels;
    HeroesSpecialLevelMap CurSpecialHeroesTempParameterLevels;
    CurrencyLevelMap CurTempParameterLevelsZeroAtTheGameStart;
    HeroesStandartLevelMap CurStandartHeroesTempZeroAtStart;
    HeroesSpecialLevelMap CurSpecialHeroesTempZeroAtStart;

    engine::Ref<ConstantUpgradeManager> constantUpgradeManager;
    engine::Ref<GamePlayManager> game_play_manager;
    engine::Ref<SilverGoldManager> silver_gold_manager;
    std::shared_ptr<const CardLevelPricesConfig> cardLevelPricesConfig;
    // Taken from the permanent manager when this component is created.
    std::shared_ptr<const CurrencyUpgradesConfig> upgrades_config;
    HeroUpgradesConfigList heroes_upgrades_config;

    // Run levels; a level never stored reads as 0 and is stored.
    int GetParameterCurLevel(CurrencyChangableParameters parameter);
    int GetStandartParameterCurLevel(HeroType heroType, StandartChangableParameters parameter);
    int GetSpecialParameterCurLevel(HeroType heroType, SpecialChangableParameters parameter);

    bool CheckIsCurrencyParameterCanBeUpgraded(CurrencyChangableParameters parameter);
    bool CheckIsStandartParameterCanBeUpgraded(HeroType heroType, StandartChangableParameters parameter);
    bool CheckIsSpecialParameterCanBeUpgraded(HeroType heroType, SpecialChangableParameters parameter);

    ParameterSettings GetCurParameterSettings(CurrencyChangableParameters parameter);
    StandartParameterSettings GetCurStandartParameterSettings(HeroType heroType, StandartChangableParameters parameter);
    SpecialParameterSettings GetCurSpecialParameterSettings(HeroType heroType, SpecialChangableParameters parameter);
    int GetCardLevelSilverPrice(int lvl) const;

    // A card was bought.
    void UpdateParameter(CurrencyChangableParameters parameter);
    void UpdateStandartParameter(HeroType heroType, StandartChangableParameters parameter);
    void UpdateSpecialParameter(HeroType heroType, SpecialChangableParameters parameter);

    // On the game flow's run-start event: run levels back to the permanent ones, no cards bought.
    void SetUpTempParameterLevels();

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void Inspect(engine::Inspector& in) const override;

private:
    // A hero parameter's card level: 1 without storing anything while the hero has no card map.
    template <class Parameter>
    static int HeroCardLevel(OrderedMap<HeroType, OrderedMap<Parameter, int>>& cards, HeroType heroType,
                             Parameter parameter);
    int PriceOfCard(int cardLevel, std::size_t tableSize) const;

    engine::EventToken gameStartToken_;
};
