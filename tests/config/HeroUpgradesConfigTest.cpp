/*
 * Tests the lookups that turn an enum value into an upgrade table, together with the enum helpers
 * and record defaults behind them. The main trick is test data whose table sizes, and in part
 * first values, follow from the enumerator's number, so a lookup that returns a neighbouring table
 * is noticed. Special parameters add ownership: a hero's config answers for its own characteristic
 * and skill and gives an empty table for the rest.
 */
#include <gtest/gtest.h>

#include "config/CurrencyUpgradesConfig.h"
#include "config/Enumerations.h"
#include "config/HeroConfigurableSettings.h"
#include "config/HeroUpgradesConfig.h"
#include "config/IdleChestConfig.h"
#include "config/Stage.h"
#include "engine/Enum.h"

namespace {

// Values rise by 1 from first and the second member by 10 from 0: Levels(3, 3) gives {3, 0}, {4,
// 10}, {5, 20}.
std::vector<StandartUpgradeParameter> Levels(float first, int count) {
    std::vector<StandartUpgradeParameter> table;
    for (int i = 0; i < count; ++i) table.push_back({first + static_cast<float>(i), static_cast<float>(10 * i)});
    return table;
}

// Each standard table gets its enumerator's number as both length and first value, from
// AttackDamage with 1 to DefensePercent with 7. The two special tables differ in length, 2 and 1,
// so they cannot be mistaken for each other. Reordering the enum means renumbering these calls.
HeroUpgradesConfig ArcherConfig() {
    HeroUpgradesConfig config;
    config.heroType = HeroType::Archer;
    config.AttackDamage = Levels(1, 1);
    config.AttackSpeed = Levels(2, 2);
    config.CritChance = Levels(3, 3);
    config.CritModifier = Levels(4, 4);
    config.Health = Levels(5, 5);
    config.HealthRegenSpeed = Levels(6, 6);
    config.DefensePercent = Levels(7, 7);
    config.SpecialCharacteristic = {{0.1f, 0, 0}, {0.2f, 0, 50}};
    config.SpecialSkill = {{30, 0, 0}};
    return config;
}

TEST(HeroUpgradesConfig, StandartLookupReturnsTheFieldOfTheSameName) {
    const auto config = ArcherConfig();
    for (const auto parameter : engine::EnumValues<StandartChangableParameters>()) {
        if (parameter == StandartChangableParameters::None) continue;
        const auto value = static_cast<int>(parameter);
        const auto table = config.GetUpgradeParameterList(parameter);
        // Asserted first, since a wrongly empty table would make table[0] below read past its end.
        ASSERT_EQ(table.size(), static_cast<std::size_t>(value)) << engine::EnumName(parameter);
        EXPECT_FLOAT_EQ(table[0].level_parameter_value, static_cast<float>(value));
    }
}

TEST(HeroUpgradesConfig, NoneGivesAnEmptyTable) {
    const auto config = ArcherConfig();
    EXPECT_TRUE(config.GetUpgradeParameterList(StandartChangableParameters::None).empty());
    // The temporary config lives until the end of the full expression, so a returned reference can
    // still be read here; stored in a variable, it would dangle on the next line.
    EXPECT_TRUE(CurrencyUpgradesConfig{}.GetUpgradeParameterList(CurrencyChangableParameters::None).empty());
}

TEST(HeroUpgradesConfig, SpecialLookupKnowsOnlyTheHerosOwnParameters) {
    const auto config = ArcherConfig();
    const auto characteristic = config.GetSpecialUpgradeParameterList(SpecialChangableParameters::DoubleShot);
    ASSERT_EQ(characteristic.size(), 2u);
    EXPECT_FLOAT_EQ(characteristic[1].N1_level_parameter_value, 0.2f);
    const auto skill = config.GetSpecialUpgradeParameterList(SpecialChangableParameters::RapidFire);
    ASSERT_EQ(skill.size(), 1u);
    EXPECT_FLOAT_EQ(skill[0].N1_level_parameter_value, 30);
    // ChangeStance is the Swordsman's skill, so the Archer's config has to answer with an empty
    // table and not with its own skill table.
    EXPECT_TRUE(config.GetSpecialUpgradeParameterList(SpecialChangableParameters::ChangeStance).empty());
    // Walks the whole enum, None included, so a parameter added later is covered without a new
    // line here.
    for (const auto parameter : engine::EnumValues<SpecialChangableParameters>()) {
        if (parameter == SpecialChangableParameters::DoubleShot || parameter == SpecialChangableParameters::RapidFire)
            continue;
        EXPECT_TRUE(config.GetSpecialUpgradeParameterList(parameter).empty()) << engine::EnumName(parameter);
    }
}

// Cards and panels look tables up on every refresh: the lookups hand out the loaded tables, not
// copies of them.
TEST(HeroUpgradesConfig, LookupsReturnTheLoadedTablesThemselves) {
    const auto config = ArcherConfig();
    // Comparing addresses tells a reference to the member from an equal copy. It also means the
    // table lives no longer than the config that owns it.
    EXPECT_EQ(&config.GetUpgradeParameterList(StandartChangableParameters::Health), &config.Health);
    EXPECT_EQ(&config.GetSpecialUpgradeParameterList(SpecialChangableParameters::DoubleShot),
              &config.SpecialCharacteristic);
    EXPECT_EQ(&config.GetSpecialUpgradeParameterList(SpecialChangableParameters::RapidFire), &config.SpecialSkill);
    CurrencyUpgradesConfig currency;
    EXPECT_EQ(&currency.GetUpgradeParameterList(CurrencyChangableParameters::GoldPerWave), &currency.GoldPerWave);
}

// Lengths 1 to 4 are the enumerator's number plus one: GoldPerWave, number 3, has four entries.
// None is set apart because it has no table and must give length 0.
TEST(CurrencyUpgradesConfig, LookupByParameter) {
    CurrencyUpgradesConfig config;
    config.SilverModifier = {{1, 0}};
    config.GoldModifier = {{1, 0}, {1.1f, 20}};
    config.SilverPerWave = {{0, 0}, {5, 10}, {10, 20}};
    config.GoldPerWave = {{0, 0}, {1, 10}, {2, 20}, {3, 30}};
    for (const auto parameter : engine::EnumValues<CurrencyChangableParameters>()) {
        const auto expected =
            parameter == CurrencyChangableParameters::None ? 0u : static_cast<std::size_t>(parameter) + 1;
        EXPECT_EQ(config.GetUpgradeParameterList(parameter).size(), expected) << engine::EnumName(parameter);
    }
}

TEST(Enumerations, EveryHeroOwnsAnOddCharacteristicAndTheSkillAfterIt) {
    struct Case {
        HeroType hero;
        SpecialChangableParameters characteristic, skill;
    };
    const Case cases[] = {
        {HeroType::Swordsman, SpecialChangableParameters::AbsoluteDefendse, SpecialChangableParameters::ChangeStance},
        {HeroType::Archer, SpecialChangableParameters::DoubleShot, SpecialChangableParameters::RapidFire},
        {HeroType::Wizard, SpecialChangableParameters::AoEDamagePercent,
         SpecialChangableParameters::FireballDamagePercent},
        {HeroType::Healer, SpecialChangableParameters::AllHealChance, SpecialChangableParameters::ProtectiveCharm},
    };
    // Ownership is checked in both directions, from hero to parameter and back, so a pair entered
    // in just one of the mappings is found.
    for (const auto& c : cases) {
        EXPECT_EQ(CharacteristicOf(c.hero), c.characteristic);
        EXPECT_EQ(SkillOf(c.hero), c.skill);
        EXPECT_EQ(OwnerOf(c.characteristic), c.hero);
        EXPECT_EQ(OwnerOf(c.skill), c.hero);
        EXPECT_TRUE(IsCharacteristic(c.characteristic));
        EXPECT_TRUE(IsSkill(c.skill));
        EXPECT_FALSE(IsSkill(c.characteristic));
    }
    // None belongs to no hero, which the optional expresses as empty instead of falling back to
    // the first hero.
    EXPECT_EQ(OwnerOf(SpecialChangableParameters::None), std::nullopt);
    EXPECT_FALSE(IsCharacteristic(SpecialChangableParameters::None));
}

TEST(Enumerations, NamesMatchTheGamesNames) {
    EXPECT_EQ(engine::EnumName(EnemyType::GoldenOrb), "GoldenOrb");
    // The enumerator's spelling is the text that ParseEnum accepts, so renaming it would also
    // change which configuration text can be read.
    EXPECT_EQ(engine::ParseEnum<SpecialChangableParameters>("AbsoluteDefendse"),
              SpecialChangableParameters::AbsoluteDefendse);
    // Indexes count from 0, so None comes after the four currency parameters.
    EXPECT_EQ(engine::GetEnumValueByIndex<CurrencyChangableParameters>(4), CurrencyChangableParameters::None);
    EXPECT_EQ(static_cast<int>(DeathType::Killed), 1);
    // Seven parameters with a table, plus None.
    EXPECT_EQ(engine::EnumCount<StandartChangableParameters>(), 8u);
}

// A const object without an initialiser compiles because the record supplies its own starting
// values; these are what remains when nothing is read into a field.
TEST(ConfigDefaults, RecordsStartWithTheirDesignedDefaults) {
    const Stage stage;
    EXPECT_EQ(stage.stageName, "Dark Space");
    EXPECT_EQ(stage.stageMapType, StageMapType::Forest);
    EXPECT_TRUE(stage.waves.empty());
    const HeroConfigurableSettings settings;
    EXPECT_EQ(settings.heroType, HeroType::Swordsman);
    EXPECT_FLOAT_EQ(settings.AttackRadius, 5);
    EXPECT_FLOAT_EQ(settings.CoolDownSeconds, 5);
    const IdleChestConfig chest;
    EXPECT_EQ(chest.diamondsPerMinute, 10);
    EXPECT_EQ(chest.goldPerMinute, 2);
    EXPECT_EQ(chest.maxMinutes, 180);
}

}  // namespace
