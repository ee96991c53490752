/*
 * Keeps two numbers for each parameter touched during a run: the run level, which picks the value
 * from the configured table, and the card level, which picks the silver price. OnCreated takes
 * over the tables, OnEnabled subscribes to the run start, and that event copies the permanent
 * levels and clears the card levels. A purchase raises both numbers first and then reads the new
 * value back through the same getters that the cards use. Stored levels may lie outside their
 * table, so table lookups go through the clamping getters.
 */
#include "upgrades/TemporaryUpgradeManager.h"

#include "core/GamePlayManager.h"
#include "core/PlainSingleton.h"
#include "core/SilverGoldManager.h"
#include "engine/Log.h"
#include "heroes/HeroScript.h"
#include "heroes/HeroesManager.h"
#include "ui/ParametersPanelManager.h"
#include "upgrades/ConstantUpgradeManager.h"

namespace {

// The first roster hero of the type, or none.
HeroScript* RosterHero(HeroType heroType) {
    if (!HeroesManager::Instance) return nullptr;
    for (const auto& hero : HeroesManager::Instance->GetHeroesList())
        if (hero && hero->heroType == heroType) return hero.Get();
    return nullptr;
}

// May refer to nothing, so callers test the result before using it.
engine::Ref<ParametersPanelManager> Panel() { return ParametersPanelManager::Existing(); }

// The value now and after one more card of a parameter with one value per level.
template <class Settings, class Table>
Settings RunValueSettings(int cardLevel, int runLevel, Table table, float price) {
    Settings settings;
    settings.cur_lvl = cardLevel;
    settings.price = price;
    // An empty table leaves both values at their defaults. Otherwise `runLevel` must already be
    // clamped to the table, as it is used as an index unchecked. With values {10, 12, 15}, run
    // level 1 shows 12 and 15, while run level 2 shows 15 twice, as there is no next entry.
    if (table.empty()) return settings;
    const auto at = static_cast<std::size_t>(runLevel);
    settings.cur_value = table[at].level_parameter_value;
    settings.new_value = at + 1 < table.size() ? table[at + 1].level_parameter_value : settings.cur_value;
    return settings;
}

}  // namespace

void TemporaryUpgradeManager::OnCreated() {
    // An instance that fails to register stops here and takes no tables. The tables are read once,
    // so the permanent manager must have its own in place before this runs; without that manager
    // they stay empty and lookups find no entries.
    if (!RegisterPlainInstance(Instance, *this)) return;
    if (!constantUpgradeManager) return;
    upgrades_config = constantUpgradeManager->upgrades_config;
    heroes_upgrades_config = HeroUpgradesConfigList(constantUpgradeManager->heroes_upgrades_config);
}

void TemporaryUpgradeManager::OnEnabled() {
    if (!game_play_manager) return;
    // The handler holds a reference and tests it before the call instead of capturing a bare
    // `this`. The token is kept so that OnDisabled can end this very subscription.
    const engine::Ref<TemporaryUpgradeManager> self(*this);
    gameStartToken_ = game_play_manager->OnGameStart.Subscribe([self] {
        if (self) self->SetUpTempParameterLevels();
    });
}

void TemporaryUpgradeManager::OnDisabled() {
    if (game_play_manager) game_play_manager->OnGameStart.Unsubscribe(gameStartToken_);
}

void TemporaryUpgradeManager::SetUpTempParameterLevels() {
    // Copies by value: the run's purchases never reach the permanent levels.
    if (constantUpgradeManager) {
        CurTempParameterLevels = constantUpgradeManager->CurCurrencyConstParameterLevels;
        CurStandartHeroesTempParameterLevels = constantUpgradeManager->CurStandartHeroesConstParameterLevels;
        CurSpecialHeroesTempParameterLevels = constantUpgradeManager->CurSpecialHeroesConstParameterLevels;
    }
    // Removing the entries, rather than writing zeros, lets the settings getters start again at
    // card level 1. This happens even without a permanent manager, in which case the run levels
    // keep their previous contents.
    CurTempParameterLevelsZeroAtTheGameStart.clear();
    CurStandartHeroesTempZeroAtStart.clear();
    CurSpecialHeroesTempZeroAtStart.clear();
    // Comes after the maps are reset, so that anything the panel reads from here belongs to the
    // new run.
    if (const auto panel = Panel()) panel->UpdateAllTheParamaters();
    engine::Log::Info("TomporaryDictionaries are Empty");
}

int TemporaryUpgradeManager::GetParameterCurLevel(CurrencyChangableParameters parameter) {
    // Clamps the returned level but not the stored one: a stored 7 with a table of 5 entries reads
    // as 4 and remains 7 in the map. With an empty table the stored level is returned unchanged.
    return ParameterTables::WithinTable(CurTempParameterLevels.GetOrAdd(parameter, 0),
                                        ParameterTables::Currency(upgrades_config.get(), parameter).size());
}

int TemporaryUpgradeManager::GetStandartParameterCurLevel(HeroType heroType, StandartChangableParameters parameter) {
    return ParameterTables::WithinTable(CurStandartHeroesTempParameterLevels.GetOrAdd(heroType).GetOrAdd(parameter, 0),
                                        ParameterTables::Standart(heroes_upgrades_config, heroType, parameter).size());
}

int TemporaryUpgradeManager::GetSpecialParameterCurLevel(HeroType heroType, SpecialChangableParameters parameter) {
    return ParameterTables::WithinTable(CurSpecialHeroesTempParameterLevels.GetOrAdd(heroType).GetOrAdd(parameter, 0),
                                        ParameterTables::Special(heroes_upgrades_config, heroType, parameter).size());
}

bool TemporaryUpgradeManager::CheckIsCurrencyParameterCanBeUpgraded(CurrencyChangableParameters parameter) {
    const auto n = ParameterTables::Currency(upgrades_config.get(), parameter).size();
    // True while a next entry exists: with 5 entries, level 3 passes (4 < 5) and level 4 does not.
    // The wide type keeps the addition from overflowing, since an empty table returns the level
    // unclamped, and it keeps the comparison signed.
    return static_cast<long long>(GetParameterCurLevel(parameter)) + 1 < static_cast<long long>(n);
}

bool TemporaryUpgradeManager::CheckIsStandartParameterCanBeUpgraded(HeroType heroType,
                                                                    StandartChangableParameters parameter) {
    const auto n = ParameterTables::Standart(heroes_upgrades_config, heroType, parameter).size();
    return static_cast<long long>(GetStandartParameterCurLevel(heroType, parameter)) + 1 < static_cast<long long>(n);
}

bool TemporaryUpgradeManager::CheckIsSpecialParameterCanBeUpgraded(HeroType heroType,
                                                                   SpecialChangableParameters parameter) {
    const auto n = ParameterTables::Special(heroes_upgrades_config, heroType, parameter).size();
    return static_cast<long long>(GetSpecialParameterCurLevel(heroType, parameter)) + 1 < static_cast<long long>(n);
}

template <class Parameter>
int TemporaryUpgradeManager::HeroCardLevel(OrderedMap<HeroType, OrderedMap<Parameter, int>>& cards, HeroType heroType,
                                           Parameter parameter) {
    auto* heroCards = cards.Find(heroType);
    // Once the hero has a card map, reading a parameter that is not in it stores a 1 there, so
    // this lookup can change the map.
    return heroCards ? heroCards->GetOrAdd(parameter, 1) : 1;
}

// From the card that reaches the table's end on, the price stays one level back.
int TemporaryUpgradeManager::PriceOfCard(int cardLevel, std::size_t tableSize) const {
    // With a table of 5 entries, card level 4 asks for the price of level 4, card level 5 for
    // level 4 again, and card level 6 for level 5. An empty table sends card level 1 to level 0,
    // which is priced like level 1.
    return GetCardLevelSilverPrice(
        static_cast<long long>(cardLevel) >= static_cast<long long>(tableSize) ? cardLevel - 1 : cardLevel);
}

ParameterSettings TemporaryUpgradeManager::GetCurParameterSettings(CurrencyChangableParameters parameter) {
    // Reading a parameter with no card level yet stores a 1, so a purchase after this read raises
    // it to 2.
    const int card = CurTempParameterLevelsZeroAtTheGameStart.GetOrAdd(parameter, 1);
    const int level = GetParameterCurLevel(parameter);
    const auto table = ParameterTables::Currency(upgrades_config.get(), parameter);
    // The two levels must not be swapped. With a permanent level of 3 and no card bought, the card
    // shows level 1 at the price of card level 1, but its values come from entries 3 and 4 of the
    // table.
    return RunValueSettings<ParameterSettings>(card, level, table, static_cast<float>(PriceOfCard(card, table.size())));
}

StandartParameterSettings TemporaryUpgradeManager::GetCurStandartParameterSettings(
    HeroType heroType, StandartChangableParameters parameter) {
    const int card = HeroCardLevel(CurStandartHeroesTempZeroAtStart, heroType, parameter);
    const int level = GetStandartParameterCurLevel(heroType, parameter);
    const auto table = ParameterTables::Standart(heroes_upgrades_config, heroType, parameter);
    return RunValueSettings<StandartParameterSettings>(card, level, table,
                                                       static_cast<float>(PriceOfCard(card, table.size())));
}

SpecialParameterSettings TemporaryUpgradeManager::GetCurSpecialParameterSettings(HeroType heroType,
                                                                                 SpecialChangableParameters parameter) {
    const int card = HeroCardLevel(CurSpecialHeroesTempZeroAtStart, heroType, parameter);
    engine::Log::Info("HeroType:{0}; ChangableParamType: {1}", heroType, parameter);
    const int level = GetSpecialParameterCurLevel(heroType, parameter);
    const auto table = ParameterTables::Special(heroes_upgrades_config, heroType, parameter);
    SpecialParameterSettings settings;
    settings.cur_lvl = card;
    settings.price = static_cast<float>(PriceOfCard(card, table.size()));
    if (!table.empty()) {
        const auto at = static_cast<std::size_t>(level);
        const auto& now = table[at];
        // At the last entry `next` is the same entry as `now`, so both pairs show no change
        // instead of reading past the end.
        const auto& next = at + 1 < table.size() ? table[at + 1] : now;
        settings.cur_N1value = now.N1_level_parameter_value;
        settings.new_N1value = next.N1_level_parameter_value;
        settings.cur_N2value = now.N2_level_parameter_value;
        settings.new_N2value = next.N2_level_parameter_value;
    }
    return settings;
}

int TemporaryUpgradeManager::GetCardLevelSilverPrice(int lvl) const {
    // Stands in for a missing price configuration, so that the request ends in the logged error
    // and a price of 0. Being a named object, it also lets the conditional below yield a reference
    // instead of copying the price list.
    static const std::vector<int> kNoPrices;
    return ParameterTables::CardLevelPrice(
        cardLevelPricesConfig ? cardLevelPricesConfig->SilverVardLevelPrices : kNoPrices, lvl, "SilverVardLevelPrices");
}

void TemporaryUpgradeManager::UpdateParameter(CurrencyChangableParameters parameter) {
    // Both levels rise before anything is read back, as the value and the card level sent on below
    // must be those after the purchase. Nothing here checks whether an upgrade was possible;
    // callers ask CheckIsCurrencyParameterCanBeUpgraded for that.
    CurTempParameterLevels.GetOrAdd(parameter, 0) += 1;
    CurTempParameterLevelsZeroAtTheGameStart.GetOrAdd(parameter, 0) += 1;
    const auto table = ParameterTables::Currency(upgrades_config.get(), parameter);
    // The getter clamps, so the index stays inside a table that has entries even when the stored
    // level has passed its end: with 5 entries, going from 4 to 5 reads entry 4 again. The empty
    // case has to be tested first, because there the level is not clamped.
    const float value =
        table.empty() ? 0.0f : table[static_cast<std::size_t>(GetParameterCurLevel(parameter))].level_parameter_value;
    if (silver_gold_manager) silver_gold_manager->UpgradeParameter(parameter, value);
    if (const auto panel = Panel())
        panel->UpdateTextFiald(parameter, value, GetCurParameterSettings(parameter).cur_lvl);
}

void TemporaryUpgradeManager::UpdateStandartParameter(HeroType heroType, StandartChangableParameters parameter) {
    // The outer GetOrAdd creates the hero's map when this is the first access for that hero, so no
    // earlier setup is needed.
    CurStandartHeroesTempParameterLevels.GetOrAdd(heroType).GetOrAdd(parameter, 0) += 1;
    CurStandartHeroesTempZeroAtStart.GetOrAdd(heroType).GetOrAdd(parameter, 0) += 1;
    const auto table = ParameterTables::Standart(heroes_upgrades_config, heroType, parameter);
    const float value =
        table.empty()
            ? 0.0f
            : table[static_cast<std::size_t>(GetStandartParameterCurLevel(heroType, parameter))].level_parameter_value;
    // The value goes to the first hero of this type in the roster. With no such hero the levels
    // stay raised and the panel is still updated.
    if (HeroScript* hero = RosterHero(heroType)) hero->HandleStandartParameterUpgrade(parameter, value);
    if (const auto panel = Panel())
        panel->UpdateStandartTextFiald(heroType, parameter, value,
                                       GetCurStandartParameterSettings(heroType, parameter).cur_lvl);
}

void TemporaryUpgradeManager::UpdateSpecialParameter(HeroType heroType, SpecialChangableParameters parameter) {
    CurSpecialHeroesTempParameterLevels.GetOrAdd(heroType).GetOrAdd(parameter, 0) += 1;
    CurSpecialHeroesTempZeroAtStart.GetOrAdd(heroType).GetOrAdd(parameter, 0) += 1;
    const auto table = ParameterTables::Special(heroes_upgrades_config, heroType, parameter);
    // Starts as a pair of zeros, which is what the hero and the panel receive when the table is
    // empty.
    SpecialParameterN1N2Values values;
    if (!table.empty()) {
        const auto& entry = table[static_cast<std::size_t>(GetSpecialParameterCurLevel(heroType, parameter))];
        values = SpecialParameterN1N2Values(entry.N1_level_parameter_value, entry.N2_level_parameter_value);
    }
    if (HeroScript* hero = RosterHero(heroType)) hero->HandleSpecialParameterUpgrade(parameter, values);
    // Unlike the standard parameters, this call passes no hero type, so the panel has to place the
    // text by the special parameter alone.
    if (const auto panel = Panel())
        panel->UpdateSpecialTextFiald(parameter, values.N1_value, values.N2_value,
                                      GetCurSpecialParameterSettings(heroType, parameter).cur_lvl);
}

void TemporaryUpgradeManager::Inspect(engine::Inspector& in) const {
    // Shows the maps as stored, without clamping. The level getters could not be used here: they
    // add missing entries, and this method is const.
    in.Field("CurTempParameterLevels", CurTempParameterLevels);
    in.Field("CurStandartHeroesTempParameterLevels", CurStandartHeroesTempParameterLevels);
    in.Field("CurSpecialHeroesTempParameterLevels", CurSpecialHeroesTempParameterLevels);
    in.Field("CurTempParameterLevelsZeroAtTheGameStart", CurTempParameterLevelsZeroAtTheGameStart);
    in.Field("CurStandartHeroesTempZeroAtStart", CurStandartHeroesTempZeroAtStart);
    in.Field("CurSpecialHeroesTempZeroAtStart", CurSpecialHeroesTempZeroAtStart);
}
