/*
 * Defines the shared enumerations with explicit values, gives each a table of names through
 * engine::EnumInfo, and ties heroes to their special parameters by arithmetic. A new enumerator
 * needs an entry in its table and a larger array size there. The functions at the end rely on
 * HeroType running from 0 to 3 and on the special parameters running from 1 to 8 in the same hero
 * order, so renumbering either one changes their results without a compile error.
 */
#pragma once
// The enumerations the whole game shares. Their names are written in the configuration assets,
// the preference keys, the card icons and the logs, so both the values and the names are fixed.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

#include "engine/Enum.h"

// CharacteristicOf and SkillOf compute with these values, and the per-hero lists in GameContent
// are kept in this order.
enum class HeroType : std::int32_t { Swordsman = 0, Archer = 1, Wizard = 2, Healer = 3 };

enum class EnemyType : std::int32_t {
    Easy = 0,
    Medium = 1,
    Hard = 2,
    BossEasy = 3,
    BossMedium = 4,
    BossHard = 5,
    SilverOrb = 6,
    GoldenOrb = 7
};

enum class StandartChangableParameters : std::int32_t {
    None = 0,
    AttackDamage = 1,
    AttackSpeed = 2,
    CritChance = 3,
    CritModifier = 4,
    Health = 5,
    HealthRegenSpeed = 6,
    DefensePercent = 7
};

// Each hero owns an odd-valued characteristic and the even-valued skill right after it.
enum class SpecialChangableParameters : std::int32_t {
    // Holding 0 for None makes the heroes' pairs start at 1, which is where the + 1 and + 2 in the
    // functions below come from.
    None = 0,
    AbsoluteDefendse = 1,
    ChangeStance = 2,
    DoubleShot = 3,
    RapidFire = 4,
    AoEDamagePercent = 5,
    FireballDamagePercent = 6,
    AllHealChance = 7,
    ProtectiveCharm = 8
};

// None comes last here, unlike in the other parameter enumerations, so a zero value means
// SilverModifier and not the absence of a parameter.
enum class CurrencyChangableParameters : std::int32_t {
    SilverModifier = 0,
    GoldModifier = 1,
    SilverPerWave = 2,
    GoldPerWave = 3,
    None = 4
};

enum class StageMapType : std::int32_t { Forest = 0, Desert = 1, Mines = 2 };

enum class DeathType : std::int32_t { ForceDeath = 0, Killed = 1 };

// Besides its entries, each enumeration carries its own name for messages about the assets.
namespace engine {

template <>
struct EnumInfo<HeroType> {
    // The array size is written by hand. Too many entries fail to compile, but too few leave
    // value-initialised pairs at the end, with value 0 and an empty name.
    static constexpr std::string_view name = "HeroType";
    static constexpr std::array<std::pair<HeroType, std::string_view>, 4> entries{{
        {HeroType::Swordsman, "Swordsman"},
        {HeroType::Archer, "Archer"},
        {HeroType::Wizard, "Wizard"},
        {HeroType::Healer, "Healer"},
    }};
};

template <>
struct EnumInfo<EnemyType> {
    static constexpr std::string_view name = "EnemyType";
    static constexpr std::array<std::pair<EnemyType, std::string_view>, 8> entries{{
        {EnemyType::Easy, "Easy"},
        {EnemyType::Medium, "Medium"},
        {EnemyType::Hard, "Hard"},
        {EnemyType::BossEasy, "BossEasy"},
        {EnemyType::BossMedium, "BossMedium"},
        {EnemyType::BossHard, "BossHard"},
        {EnemyType::SilverOrb, "SilverOrb"},
        {EnemyType::GoldenOrb, "GoldenOrb"},
    }};
};

template <>
struct EnumInfo<StandartChangableParameters> {
    static constexpr std::string_view name = "StandartChangableParameters";
    // None needs a name too: every field of a record must be present, so the unused part of a
    // talent has to spell it out in the asset.
    static constexpr std::array<std::pair<StandartChangableParameters, std::string_view>, 8> entries{{
        {StandartChangableParameters::None, "None"},
        {StandartChangableParameters::AttackDamage, "AttackDamage"},
        {StandartChangableParameters::AttackSpeed, "AttackSpeed"},
        {StandartChangableParameters::CritChance, "CritChance"},
        {StandartChangableParameters::CritModifier, "CritModifier"},
        {StandartChangableParameters::Health, "Health"},
        {StandartChangableParameters::HealthRegenSpeed, "HealthRegenSpeed"},
        {StandartChangableParameters::DefensePercent, "DefensePercent"},
    }};
};

template <>
struct EnumInfo<SpecialChangableParameters> {
    static constexpr std::string_view name = "SpecialChangableParameters";
    // Nine entries: None and two for each of the four heroes. The strings repeat the enumerators
    // letter for letter, and assets must use the same spelling.
    static constexpr std::array<std::pair<SpecialChangableParameters, std::string_view>, 9> entries{{
        {SpecialChangableParameters::None, "None"},
        {SpecialChangableParameters::AbsoluteDefendse, "AbsoluteDefendse"},
        {SpecialChangableParameters::ChangeStance, "ChangeStance"},
        {SpecialChangableParameters::DoubleShot, "DoubleShot"},
        {SpecialChangableParameters::RapidFire, "RapidFire"},
        {SpecialChangableParameters::AoEDamagePercent, "AoEDamagePercent"},
        {SpecialChangableParameters::FireballDamagePercent, "FireballDamagePercent"},
        {SpecialChangableParameters::AllHealChance, "AllHealChance"},
        {SpecialChangableParameters::ProtectiveCharm, "ProtectiveCharm"},
    }};
};

template <>
struct EnumInfo<CurrencyChangableParameters> {
    static constexpr std::string_view name = "CurrencyChangableParameters";
    static constexpr std::array<std::pair<CurrencyChangableParameters, std::string_view>, 5> entries{{
        {CurrencyChangableParameters::SilverModifier, "SilverModifier"},
        {CurrencyChangableParameters::GoldModifier, "GoldModifier"},
        {CurrencyChangableParameters::SilverPerWave, "SilverPerWave"},
        {CurrencyChangableParameters::GoldPerWave, "GoldPerWave"},
        {CurrencyChangableParameters::None, "None"},
    }};
};

template <>
struct EnumInfo<StageMapType> {
    static constexpr std::string_view name = "StageMapType";
    static constexpr std::array<std::pair<StageMapType, std::string_view>, 3> entries{{
        {StageMapType::Forest, "Forest"},
        {StageMapType::Desert, "Desert"},
        {StageMapType::Mines, "Mines"},
    }};
};

template <>
struct EnumInfo<DeathType> {
    static constexpr std::string_view name = "DeathType";
    static constexpr std::array<std::pair<DeathType, std::string_view>, 2> entries{{
        {DeathType::ForceDeath, "ForceDeath"},
        {DeathType::Killed, "Killed"},
    }};
};

}  // namespace engine

// The hero's own special parameters: the characteristic (odd value) and the skill after it.
constexpr SpecialChangableParameters CharacteristicOf(HeroType hero) {
    // Wizard is 2, so 2 * 2 + 1 = 5, which is AoEDamagePercent.
    return static_cast<SpecialChangableParameters>(2 * static_cast<std::int32_t>(hero) + 1);
}

// Gives the even value of the hero's pair: Wizard is 2, so 2 * 2 + 2 = 6, which is
// FireballDamagePercent.
constexpr SpecialChangableParameters SkillOf(HeroType hero) {
    return static_cast<SpecialChangableParameters>(2 * static_cast<std::int32_t>(hero) + 2);
}

// The hero a special parameter belongs to; nothing for None.
constexpr std::optional<HeroType> OwnerOf(SpecialChangableParameters parameter) {
    const auto value = static_cast<std::int32_t>(parameter);
    // This has to come before the division: None would give (0 - 1) / 2, which truncates to 0 and
    // would pass for Swordsman.
    if (value < 1 || value > 8) return std::nullopt;
    // Subtracting 1 first brings both values of a pair to the same hero: 3 and 4 give 2 / 2 and 3
    // / 2, both 1, which is Archer.
    return static_cast<HeroType>((value - 1) / 2);
}

// None and values outside 1 to 8 are neither a characteristic nor a skill.
constexpr bool IsCharacteristic(SpecialChangableParameters parameter) {
    const auto value = static_cast<std::int32_t>(parameter);
    return value >= 1 && value <= 8 && value % 2 == 1;
}

constexpr bool IsSkill(SpecialChangableParameters parameter) {
    const auto value = static_cast<std::int32_t>(parameter);
    // The lower bound matters because None is 0 and therefore even; without it None would count as
    // a skill.
    return value >= 1 && value <= 8 && value % 2 == 0;
}
