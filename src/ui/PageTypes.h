#pragma once
// The game's page enumerations: the layers and pages that the page managers switch.
#include <cstdint>

#include "engine/Enum.h"

enum class MainUIPageTypes : std::int32_t { Menu = 0, GamePlay = 1 };
enum class MenuPageTypes : std::int32_t { MainMenu = 0, Explore = 1, TalentsTree = 2 };
// `None` names no page: switching to it hides every in-run page.
enum class GamePlayPageTypes : std::int32_t {
    Pause = 0,
    GameEnd = 1,
    UpgradeCardsPanel = 2,
    StageCompleted = 3,
    None = 4
};
enum class ParametersPageTypes : std::int32_t { AttackParameters = 0, DefenceParameters = 1, EconomicsParameters = 2 };
enum class HeroTalentPageType : std::int32_t { Swordsman = 0, Archer = 1, Wizard = 2, Healer = 3 };

template <>
struct engine::EnumInfo<MainUIPageTypes> {
    static constexpr std::array<std::pair<MainUIPageTypes, std::string_view>, 2> entries{
        {{MainUIPageTypes::Menu, "Menu"}, {MainUIPageTypes::GamePlay, "GamePlay"}}};
};
template <>
struct engine::EnumInfo<MenuPageTypes> {
    static constexpr std::array<std::pair<MenuPageTypes, std::string_view>, 3> entries{
        {{MenuPageTypes::MainMenu, "MainMenu"},
         {MenuPageTypes::Explore, "Explore"},
         {MenuPageTypes::TalentsTree, "TalentsTree"}}};
};
template <>
struct engine::EnumInfo<GamePlayPageTypes> {
    static constexpr std::array<std::pair<GamePlayPageTypes, std::string_view>, 5> entries{
        {{GamePlayPageTypes::Pause, "Pause"},
         {GamePlayPageTypes::GameEnd, "GameEnd"},
         {GamePlayPageTypes::UpgradeCardsPanel, "UpgradeCardsPanel"},
         {GamePlayPageTypes::StageCompleted, "StageCompleted"},
         {GamePlayPageTypes::None, "None"}}};
};
template <>
struct engine::EnumInfo<ParametersPageTypes> {
    static constexpr std::array<std::pair<ParametersPageTypes, std::string_view>, 3> entries{
        {{ParametersPageTypes::AttackParameters, "AttackParameters"},
         {ParametersPageTypes::DefenceParameters, "DefenceParameters"},
         {ParametersPageTypes::EconomicsParameters, "EconomicsParameters"}}};
};
template <>
struct engine::EnumInfo<HeroTalentPageType> {
    static constexpr std::array<std::pair<HeroTalentPageType, std::string_view>, 4> entries{
        {{HeroTalentPageType::Swordsman, "Swordsman"},
         {HeroTalentPageType::Archer, "Archer"},
         {HeroTalentPageType::Wizard, "Wizard"},
         {HeroTalentPageType::Healer, "Healer"}}};
};

// The value of an enumeration at a position of its ascending list of values; a button's integer
// argument becomes a page this way. Throws std::out_of_range "Index is out of range for the enum.".
template <class T>
T GetEnumValueByIndex(int index) {
    return engine::GetEnumValueByIndex<T>(index);
}
