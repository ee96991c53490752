/*
 * Turns JSON assets into typed configuration structs, and refuses an asset that breaks a rule with
 * a ConfigError that names the source and the field path. A field list for each struct, built at
 * compile time, drives the work: LoadConfig gets the parsed JSON and passes it to ReadConfig,
 * whose Reader walks the lists recursively, filling and then bounding one field at a time. Rules
 * that span several values or depend on the enclosing table run afterwards in the CheckAsset
 * overloads, which rely on the types and bounds already established. The first problem found ends
 * the load, so a caller gets a whole record or an exception.
 */
#include "config/ConfigLoader.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "config/CardLevelPricesConfig.h"
#include "config/ConfigError.h"
#include "config/CurrencyUpgradesConfig.h"
#include "config/EnemyDiamondConfig.h"
#include "config/Enumerations.h"
#include "config/ExperienceLevelsConfig.h"
#include "config/GameWavesConfig.h"
#include "config/HeroUpgradesConfig.h"
#include "config/HeroesConfiguralableSettingsConfig.h"
#include "config/IdleChestConfig.h"
#include "config/OtherConfigurableSettings.h"
#include "config/TalentsTreeConfig.h"
#include "engine/Enum.h"
#include "engine/Format.h"
#include "engine/Resources.h"

using nlohmann::json;

namespace {

// The experience level is capped at 19 and used as an index into the table.
constexpr std::size_t kMinExperienceLevels = 20;

// The most the game's loops are played with. A wave's enemies come one by one over its duration
// and the run waits for every one of them; a skill waits out its cooldown; a hero waits its
// attack interval divided by its attack speed between attacks; each endless wave is the last one
// times the multiplier, duration and counts alike. Past these a run stalls (a wave that takes
// years, a wave of millions, an attack that never comes) while it looks as if it played.
constexpr double kLongestWaveSeconds = 3600;
// Limits the sum over all groups of one wave, not a single group: two groups of 60000 are refused
// together though each would pass alone.
constexpr long long kMostEnemiesInWave = 100000;
constexpr double kLongestCooldownSeconds = 3600;
constexpr double kFastestAttackSpeed = 100;
constexpr double kLargestEndlessWavesMultiplier = 10;

// The range a number must lie in. Any sets no lower limit, but a field's largest value still
// applies to it.
enum class Bound { Any, NonNegative, Positive, Probability };
// Looked at for lists only; on any other member CheckField ignores it.
enum class Size { Any, NonEmpty };

// One field of a record: its name in the asset, the member it fills and what the value may be.
// For a list of numbers the bound applies to every element.
template <class R, class M>
struct Field {
    // A view, not a copy: the lists below pass string literals, which live as long as the program.
    std::string_view name;
    M R::*member;
    Bound bound = Bound::Any;
    Size size = Size::Any;
    // Inclusive. The default of infinity lets every finite number through.
    double most = std::numeric_limits<double>::infinity();
};

// The helpers deduce R and M from the member pointer, so the lists need not spell them out. The
// overloads are told apart by the type of their last arguments; Bound and Size are scoped enums
// that do not convert to numbers, so a double in fourth place can only mean a largest value.
template <class R, class M>
constexpr Field<R, M> F(std::string_view name, M R::*member, Bound bound = Bound::Any, Size size = Size::Any) {
    return {name, member, bound, size};
}
// A field with a largest value as well.
template <class R, class M>
constexpr Field<R, M> F(std::string_view name, M R::*member, Bound bound, double most) {
    return {name, member, bound, Size::Any, most};
}
// For lists of records that must not be empty: the numbers inside them are bounded by the field
// list of the element's own record.
template <class R, class M>
constexpr Field<R, M> F(std::string_view name, M R::*member, Size size) {
    return {name, member, Bound::Any, size};
}

// The field list of every record, in declaration order.
template <class T>
struct Record;

// A count of 0 is accepted, while a health of 0 is refused.
template <>
struct Record<EnemyConfig> {
    static constexpr auto fields = std::make_tuple(
        F("_enemy_type", &EnemyConfig::_enemy_type), F("count", &EnemyConfig::count, Bound::NonNegative),
        // An enemy without health can never be targeted or killed, so its wave would never end.
        F("health", &EnemyConfig::health, Bound::Positive), F("attack", &EnemyConfig::attack, Bound::NonNegative),
        // A speed of 0 is an enemy that stands where it was spawned (an orb to shoot down).
        F("speed", &EnemyConfig::speed, Bound::NonNegative),
        F("rewardSilver", &EnemyConfig::rewardSilver, Bound::NonNegative),
        F("rewardGold", &EnemyConfig::rewardGold, Bound::NonNegative),
        F("rewardExperience", &EnemyConfig::rewardExperience, Bound::NonNegative));
};

template <>
struct Record<RerollSettings> {
    static constexpr auto fields = std::make_tuple(F("price", &RerollSettings::price, Bound::NonNegative));
};

// An empty "enemies" list is accepted, but the field itself must be there. The limit on the total
// count spans the groups, so it is left to CheckWave.
template <>
struct Record<WaveConfig> {
    static constexpr auto fields = std::make_tuple(
        F("waveDuration", &WaveConfig::waveDuration, Bound::Positive, kLongestWaveSeconds),
        // A wave without enemy groups is over a second after it is let in.
        F("enemies", &WaveConfig::enemies), F("SilverPerWave", &WaveConfig::SilverPerWave, Bound::NonNegative),
        F("GoldPerWave", &WaveConfig::GoldPerWave, Bound::NonNegative),
        F("SilverGiftForSkip", &WaveConfig::SilverGiftForSkip, Bound::NonNegative), F("rerolls", &WaveConfig::rerolls));
};

template <>
struct Record<Stage> {
    static constexpr auto fields =
        std::make_tuple(F("stageName", &Stage::stageName), F("stageMapType", &Stage::stageMapType),
                        F("waves", &Stage::waves, Size::NonEmpty));
};

template <>
struct Record<GameWavesConfig> {
    static constexpr auto fields = std::make_tuple(F("stages", &GameWavesConfig::stages, Size::NonEmpty));
};

// Covers one entry only; that each hero has exactly one is checked once the whole list is read.
template <>
struct Record<HeroConfigurableSettings> {
    static constexpr auto fields = std::make_tuple(
        F("heroType", &HeroConfigurableSettings::heroType),
        F("AttackRadius", &HeroConfigurableSettings::AttackRadius, Bound::Positive),
        F("CoolDownSeconds", &HeroConfigurableSettings::CoolDownSeconds, Bound::Positive, kLongestCooldownSeconds));
};

template <>
struct Record<HeroesConfiguralableSettingsConfig> {
    static constexpr auto fields =
        std::make_tuple(F("heroConfigurableSettings", &HeroesConfiguralableSettingsConfig::heroConfigurableSettings));
};

// level_parameter_value is unbounded because the list cannot know which table the record sits in.
// A table that needs limits gets them in CheckAsset, as AttackSpeed does.
template <>
struct Record<StandartUpgradeParameter> {
    static constexpr auto fields =
        std::make_tuple(F("level_parameter_value", &StandartUpgradeParameter::level_parameter_value),
                        F("time_gold", &StandartUpgradeParameter::time_gold, Bound::NonNegative));
};

template <>
struct Record<SpecialUpgradeParameter> {
    static constexpr auto fields =
        std::make_tuple(F("N1_level_parameter_value", &SpecialUpgradeParameter::N1_level_parameter_value),
                        F("N2_level_parameter_value", &SpecialUpgradeParameter::N2_level_parameter_value),
                        F("time_gold", &SpecialUpgradeParameter::time_gold, Bound::NonNegative));
};

template <>
struct Record<CurrencyUpgradeParameter> {
    static constexpr auto fields =
        std::make_tuple(F("level_parameter_value", &CurrencyUpgradeParameter::level_parameter_value),
                        F("time_gold", &CurrencyUpgradeParameter::time_gold, Bound::NonNegative));
};

// Level tables are indexed at level 0 when a run starts, so none may be empty.
template <>
struct Record<HeroUpgradesConfig> {
    using H = HeroUpgradesConfig;
    static constexpr auto fields = std::make_tuple(
        F("heroType", &H::heroType), F("AttackDamage", &H::AttackDamage, Size::NonEmpty),
        F("AttackSpeed", &H::AttackSpeed, Size::NonEmpty), F("CritChance", &H::CritChance, Size::NonEmpty),
        F("CritModifier", &H::CritModifier, Size::NonEmpty), F("Health", &H::Health, Size::NonEmpty),
        F("HealthRegenSpeed", &H::HealthRegenSpeed, Size::NonEmpty),
        F("DefensePercent", &H::DefensePercent, Size::NonEmpty),
        F("SpecialCharacteristic", &H::SpecialCharacteristic, Size::NonEmpty),
        F("SpecialSkill", &H::SpecialSkill, Size::NonEmpty));
};

template <>
struct Record<CurrencyUpgradesConfig> {
    using C = CurrencyUpgradesConfig;
    static constexpr auto fields = std::make_tuple(
        F("SilverModifier", &C::SilverModifier, Size::NonEmpty), F("GoldModifier", &C::GoldModifier, Size::NonEmpty),
        F("SilverPerWave", &C::SilverPerWave, Size::NonEmpty), F("GoldPerWave", &C::GoldPerWave, Size::NonEmpty));
};

template <>
struct Record<CardLevelPricesConfig> {
    static constexpr auto fields = std::make_tuple(
        F("SilverVardLevelPrices", &CardLevelPricesConfig::SilverVardLevelPrices, Bound::NonNegative, Size::NonEmpty),
        F("GoldVardLevelPrices", &CardLevelPricesConfig::GoldVardLevelPrices, Bound::NonNegative, Size::NonEmpty));
};

template <>
struct Record<ExperienceLevel> {
    static constexpr auto fields =
        // A level that needs nothing is reached as soon as any experience is left over.
        std::make_tuple(F("NeededExperience", &ExperienceLevel::NeededExperience, Bound::NonNegative));
};

// No Size::NonEmpty here, since CheckAsset asks for a minimum number of levels, which an empty
// list fails too.
template <>
struct Record<ExperienceLevelsConfig> {
    static constexpr auto fields = std::make_tuple(F("ExperienceLevels", &ExperienceLevelsConfig::ExperienceLevels));
};

template <>
struct Record<StandartTalentParameters> {
    static constexpr auto fields = std::make_tuple(F("StandartParameter", &StandartTalentParameters::StandartParameter),
                                                   F("value_change", &StandartTalentParameters::value_change),
                                                   F("price", &StandartTalentParameters::price, Bound::NonNegative));
};

template <>
struct Record<SpecialTalentParameters> {
    static constexpr auto fields = std::make_tuple(F("SpecialParameter", &SpecialTalentParameters::SpecialParameter),
                                                   F("N1_value_change", &SpecialTalentParameters::N1_value_change),
                                                   F("N2_value_change", &SpecialTalentParameters::N2_value_change),
                                                   F("price", &SpecialTalentParameters::price, Bound::NonNegative));
};

template <>
struct Record<TalentScript> {
    static constexpr auto fields =
        std::make_tuple(F("StandartTalentParameters", &TalentScript::StandartTalentParameters),
                        F("SpecialTalentParameters", &TalentScript::SpecialTalentParameters));
};

template <>
struct Record<TalentStage> {
    static constexpr auto fields = std::make_tuple(F("requiredLevel", &TalentStage::requiredLevel, Bound::NonNegative),
                                                   F("first_main_talents", &TalentStage::first_main_talents),
                                                   F("second_main_talents", &TalentStage::second_main_talents),
                                                   F("first_minor_talents", &TalentStage::first_minor_talents),
                                                   F("second_minor_talents", &TalentStage::second_minor_talents));
};

template <>
struct Record<TalentsTreeConfig> {
    static constexpr auto fields = std::make_tuple(F("talentTreeOfHero", &TalentsTreeConfig::talentTreeOfHero),
                                                   F("talent_levels", &TalentsTreeConfig::talent_levels));
};

// Both ends of the probability are allowed: 0 and 1 pass, 1.5 fails.
template <>
struct Record<EnemyDiamondSettings> {
    static constexpr auto fields =
        std::make_tuple(F("enemyType", &EnemyDiamondSettings::enemyType),
                        F("numberOfDiamonds", &EnemyDiamondSettings::numberOfDiamonds, Bound::NonNegative),
                        F("probability", &EnemyDiamondSettings::probability, Bound::Probability));
};

template <>
struct Record<EnemyDiamondConfig> {
    static constexpr auto fields =
        std::make_tuple(F("enemies_and_diamonds_settings", &EnemyDiamondConfig::enemies_and_diamonds_settings));
};

template <>
struct Record<IdleChestConfig> {
    static constexpr auto fields =
        std::make_tuple(F("diamondsPerMinute", &IdleChestConfig::diamondsPerMinute, Bound::NonNegative),
                        F("goldPerMinute", &IdleChestConfig::goldPerMinute, Bound::NonNegative),
                        F("maxMinutes", &IdleChestConfig::maxMinutes, Bound::NonNegative));
};

template <>
struct Record<OtherConfigurableSettings> {
    static constexpr auto fields = std::make_tuple(
        F("SilverOnGameStart", &OtherConfigurableSettings::SilverOnGameStart, Bound::NonNegative),
        // 0 makes every generated wave an empty one.
        F("GeneratedEndlessWavesMultiplier", &OtherConfigurableSettings::GeneratedEndlessWavesMultiplier,
          Bound::NonNegative, kLargestEndlessWavesMultiplier));
};

// True for a type whose Record is specialized. The primary template is declared without a body, so
// for any other type the expression is ill-formed and the concept is false instead of breaking the
// build on the spot.
template <class T>
concept IsRecord = requires {
    Record<T>::fields;
};

// These two traits let Reader::Read pick its branch for a list or a shared pointer from the
// member's type alone.
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

// Where a value sits in the asset: "stages[0].waves[2].enemies[1]._enemy_type".
std::string Member(const std::string& path, std::string_view name) {
    // At the root the path is empty, and the bare name keeps a leading dot out of the message.
    return path.empty() ? std::string(name) : path + "." + std::string(name);
}
std::string Element(const std::string& path, std::size_t index) { return path + "[" + std::to_string(index) + "]"; }

// Carries nothing but the source name, so one reader can serve a whole asset. Where a value sits
// is passed down as a path that grows by a name or an index with each step into the JSON.
class Reader {
public:
    explicit Reader(std::string source) : source_(std::move(source)) {}

    // An empty path means the root value, and its part of the message is dropped: "a.json:
    // expected an object, found array". Being noreturn, it lets callers go on without a branch for
    // the failed case.
    [[noreturn]] void Fail(const std::string& path, const std::string& what) const {
        throw ConfigError(source_ + ": " + (path.empty() ? std::string() : path + ": ") + what);
    }

    // Picks the reading by the member's type at compile time and calls itself for what lies
    // inside. Only float and int are read as numbers: a double or bool member would reach the
    // static_assert and not compile.
    template <class T>
    void Read(const json& value, const std::string& path, T& out) const {
        if constexpr (std::is_same_v<T, float>) {
            ReadFloat(value, path, out);
        } else if constexpr (std::is_same_v<T, int>) {
            ReadInt(value, path, out);
        } else if constexpr (std::is_same_v<T, std::string>) {
            Expect(value.is_string(), value, path, "a string");
            out = value.get<std::string>();
        } else if constexpr (std::is_enum_v<T>) {
            ReadEnum(value, path, out);
        } else if constexpr (IsVector<T>::value) {
            Expect(value.is_array(), value, path, "a list");
            // The asset's list replaces whatever the member held by default rather than adding to
            // it.
            out.clear();
            out.reserve(value.size());
            // Each element is created first and filled in place through the reference that
            // emplace_back returns. An element that fails throws with its own index in the path.
            for (std::size_t i = 0; i < value.size(); ++i) Read(value[i], Element(path, i), out.emplace_back());
        } else if constexpr (IsSharedPtr<T>::value) {
            // The record is filled before the pointer is handed over, so a failure leaves `out` as
            // it was. A JSON null is no object and fails in ReadRecord, so a pointer that was read
            // is never null; the wave checks depend on that when they dereference it.
            auto record = std::make_shared<typename T::element_type>();
            Read(value, path, *record);
            out = std::move(record);
        } else {
            // Reached when a struct is used as a field without a Record of its own; the message
            // then stands in for a long template error.
            static_assert(IsRecord<T>, "no field list for this configuration record");
            ReadRecord(value, path, out);
        }
    }

private:
    void Expect(bool ok, const json& value, const std::string& path, std::string_view expected) const {
        if (!ok) Fail(path, "expected " + std::string(expected) + ", found " + value.type_name());
    }

    void ReadFloat(const json& value, const std::string& path, float& out) const {
        // Whole numbers are accepted for a float as well: 5 reads like 5.0.
        Expect(value.is_number(), value, path, "a number");
        const double number = value.get<double>();
        // Tested after narrowing, because 1e39 is a finite double but lies past the largest float,
        // about 3.4e38. Bounds are later checked on the stored float too: 1e-50 becomes 0 and
        // fails a Positive field.
        if (!std::isfinite(static_cast<float>(number))) Fail(path, "number out of range");
        out = static_cast<float>(number);
    }

    void ReadInt(const json& value, const std::string& path, int& out) const {
        // A number written with a point is refused even when it is whole: 3.0 is stored as
        // floating point, not as an integer.
        Expect(value.is_number_integer(), value, path, "a whole number");
        // The JSON library keeps non-negative parsed integers as unsigned. They are compared as
        // such, since 18446744073709551615 read as a signed 64-bit value would be -1 and slip
        // through the range test.
        if (value.is_number_unsigned()) {
            if (value.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
                Fail(path, "number out of range");
        } else {
            const auto number = value.get<std::int64_t>();
            if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
                Fail(path, "number out of range");
        }
        // Cannot truncate: both branches above have shown that the value fits an int.
        out = value.get<int>();
    }

    // Enum values are written by name; a number is refused even if it equals an enumerator's
    // value.
    template <class E>
    void ReadEnum(const json& value, const std::string& path, E& out) const {
        const std::string typeName(engine::EnumInfo<E>::name);
        Expect(value.is_string(), value, path, "a " + typeName + " name");
        const auto name = value.get<std::string>();
        const auto parsed = engine::ParseEnum<E>(name);
        // ParseEnum's empty answer is an error, with no fallback value, so a misspelt name cannot
        // turn into some other enumerator.
        if (!parsed) Fail(path, "unknown " + typeName + " \"" + name + "\"");
        out = *parsed;
    }

    // Works in two passes: every listed field is read in the order of the list, then every key of
    // the object is looked up in the same list. With "cout" written for "count", the message is
    // therefore about the missing "count", and the unknown key is not reached.
    template <class R>
    void ReadRecord(const json& value, const std::string& path, R& out) const {
        Expect(value.is_object(), value, path, "an object");
        // The fold over the comma operator runs ReadField for one field after another, left to
        // right.
        std::apply([&](const auto&... field) { (ReadField(value, path, out, field), ...); }, Record<R>::fields);
        for (const auto& item : value.items()) {
            const std::string& key = item.key();
            const bool known =
                std::apply([&](const auto&... field) { return ((field.name == key) || ...); }, Record<R>::fields);
            // A key nobody reads is an error, so a typing mistake or a leftover field cannot go
            // unnoticed.
            if (!known) Fail(Member(path, key), "unknown field");
        }
    }

    // Every listed field is required: a default in the struct never stands in for an absent one. A
    // field that is present but null counts as found, and fails by its type unless that type can
    // be read from null.
    template <class R, class M>
    void ReadField(const json& object, const std::string& path, R& record, const Field<R, M>& field) const {
        const auto fieldPath = Member(path, field.name);
        const auto it = object.find(field.name);
        if (it == object.end()) Fail(fieldPath, "missing field");
        M& member = record.*(field.member);
        Read(*it, fieldPath, member);
        // Must follow Read, as it judges the converted member and not the JSON.
        CheckField(fieldPath, member, field);
    }

    // Bounds reach plain numbers and lists of plain numbers. For a string, an enum, a nested
    // record or a list of records a bound in the field list has no effect; the numbers inside
    // records were checked while those were read.
    template <class R, class M>
    void CheckField(const std::string& path, const M& member, const Field<R, M>& field) const {
        if constexpr (std::is_arithmetic_v<M>) {
            CheckBound(path, static_cast<double>(member), field.bound, field.most);
        } else if constexpr (IsVector<M>::value) {
            if (field.size == Size::NonEmpty && member.empty()) Fail(path, "must not be empty");
            if constexpr (std::is_arithmetic_v<typename M::value_type>)
                for (std::size_t i = 0; i < member.size(); ++i)
                    CheckBound(Element(path, i), static_cast<double>(member[i]), field.bound, field.most);
        }
    }

public:
    // Public because CheckAsset applies it to values whose limits depend on the table they are in.
    // An int converts to double exactly, so one function serves both kinds of number.
    void CheckBound(const std::string& path, double value, Bound bound,
                    double most = std::numeric_limits<double>::infinity()) const {
        const auto found = engine::Format(", found {0}", value);
        // Tested before the lower bound and whatever the bound is. The limit itself is allowed: a
        // waveDuration of 3600 passes, 3601 fails.
        if (value > most) Fail(path, engine::Format("must be at most {0}", most) + found);
        switch (bound) {
            case Bound::Any: return;
            case Bound::NonNegative:
                if (value < 0) Fail(path, "must not be negative" + found);
                return;
            case Bound::Positive:
                if (value <= 0) Fail(path, "must be greater than 0" + found);
                return;
            case Bound::Probability:
                if (value < 0 || value > 1) Fail(path, "must be between 0 and 1" + found);
                return;
        }
    }

private:
    // Used in messages only; the reader opens nothing by this name.
    std::string source_;
};

// Checks across the fields of a whole asset.
void CheckAsset(const Reader&, const auto&) {}

// The game adds these up in ints: a sum past the range (or past `most`, what it plays with) would
// wrap (or stall it).
template <class Item>
void CheckSum(const Reader& reader, const std::string& path, const std::vector<Item>& items, int Item::*member,
              std::string_view what, long long most = std::numeric_limits<int>::max()) {
    // Wider than the ints it adds: two items of 2000000000 give 4000000000 here, where an int ends
    // at 2147483647. The members summed below are all NonNegative by their field lists, so no
    // negative item can hide a large one.
    long long sum = 0;
    for (const Item& item : items) sum += item.*member;
    // A sum equal to the limit passes. The wording follows from the limit: the default is about
    // what an int can count, any other is taken to be the one for a wave.
    if (sum > most)
        reader.Fail(path, std::string(what) + " add up to " + std::to_string(sum) + ", more than the game " +
                              (most == std::numeric_limits<int>::max() ? "can count" : "plays in one wave") + " (" +
                              std::to_string(most) + ")");
}

// Shared by a wave read alone and a wave inside a stage; `path` is where the wave sits, empty when
// it is the asset itself.
void CheckWave(const Reader& reader, const WaveConfig& wave, const std::string& path) {
    CheckSum(reader, Member(path, "enemies"), wave.enemies, &EnemyConfig::count, "the counts", kMostEnemiesInWave);
}

// The attack speed divides the wait between attacks: 0 would be an attack that never comes.
void CheckAsset(const Reader& reader, const HeroUpgradesConfig& config) {
    // Every level is checked, not just the first, and must be above 0 and at most 100. The path is
    // built by hand to match what Reader would give, such as
    // "AttackSpeed[2].level_parameter_value".
    for (std::size_t i = 0; i < config.AttackSpeed.size(); ++i) {
        const std::string path = Member(Element("AttackSpeed", i), "level_parameter_value");
        const double speed = config.AttackSpeed[i].level_parameter_value;
        reader.CheckBound(path, speed, Bound::Positive, kFastestAttackSpeed);
    }
}

// For a type with an overload of its own, the plain function is preferred to the empty template
// above. A type without one gets no checks beyond its field lists.
void CheckAsset(const Reader& reader, const WaveConfig& config) { CheckWave(reader, config, ""); }

// Rebuilds the path Reader used: for s = 0 and w = 2, Element gives "stages[0]", Member
// "stages[0].waves", Element "stages[0].waves[2]", and CheckWave adds ".enemies".
void CheckAsset(const Reader& reader, const GameWavesConfig& config) {
    for (std::size_t s = 0; s < config.stages.size(); ++s)
        for (std::size_t w = 0; w < config.stages[s].waves.size(); ++w)
            CheckWave(reader, *config.stages[s].waves[w], Element(Member(Element("stages", s), "waves"), w));
}

// Indices 0 to 19 need 20 entries; more are allowed. The sum is taken over all entries, those past
// the twentieth included.
void CheckAsset(const Reader& reader, const ExperienceLevelsConfig& config) {
    if (config.ExperienceLevels.size() < kMinExperienceLevels)
        reader.Fail("ExperienceLevels", "needs at least " + std::to_string(kMinExperienceLevels) + " levels, found " +
                                            std::to_string(config.ExperienceLevels.size()));
    CheckSum(reader, "ExperienceLevels", config.ExperienceLevels, &ExperienceLevel::NeededExperience,
             "the NeededExperience values");
}

// Counts the entries for each hero, so a missing one (found 0) and a repeated one (found 2) are
// both refused, and a lookup by hero has a single answer.
void CheckAsset(const Reader& reader, const HeroesConfiguralableSettingsConfig& config) {
    for (const auto hero : engine::EnumValues<HeroType>()) {
        int found = 0;
        for (const auto& settings : config.heroConfigurableSettings) found += settings.heroType == hero ? 1 : 0;
        if (found != 1)
            reader.Fail("heroConfigurableSettings",
                        "needs exactly one entry for " + engine::EnumText(hero) + ", found " + std::to_string(found));
    }
}

}  // namespace

// For JSON that is already parsed; `source` only labels the messages. The record starts
// value-initialized, and CheckAsset runs after the whole of it is read because its rules compare
// fields with one another.
template <class T>
T ReadConfig(const json& data, const std::string& source) {
    const Reader reader(source);
    T record{};
    reader.Read(data, "", record);
    CheckAsset(reader, record);
    return record;
}

// Each call loads the asset anew and returns a record of its own; nothing is cached here.
template <class T>
std::shared_ptr<T> LoadConfig(const std::string& resourcePath) {
    // Worked out before loading, as both the "file not found" message and ReadConfig's errors name
    // the file.
    const auto file = engine::Resources::PathOf(resourcePath, ".json").string();
    std::optional<json> data;
    try {
        data = engine::Resources::LoadJson(resourcePath);
    } catch (const engine::ResourceError& e) {
        // Turned into a ConfigError so that callers have one type to catch for a bad asset. The
        // text is passed on as it is, without the file name put in front.
        throw ConfigError(e.what());
    }
    // An empty result means there is no such file, which is kept apart from a file that could not
    // be loaded.
    if (!data) throw ConfigError(file + ": file not found");
    return std::make_shared<T>(ReadConfig<T>(*data, file));
}

// The template bodies live in this source file, so other files can link only to the types
// instantiated here. A new asset type needs a line below and a Record above; without the line its
// callers compile but fail to link.
#define HD_CONFIG_ASSET(T)                                     \
    template T ReadConfig<T>(const json&, const std::string&); \
    template std::shared_ptr<T> LoadConfig<T>(const std::string&);

HD_CONFIG_ASSET(GameWavesConfig)
HD_CONFIG_ASSET(WaveConfig)
HD_CONFIG_ASSET(HeroesConfiguralableSettingsConfig)
HD_CONFIG_ASSET(HeroUpgradesConfig)
HD_CONFIG_ASSET(CurrencyUpgradesConfig)
HD_CONFIG_ASSET(CardLevelPricesConfig)
HD_CONFIG_ASSET(ExperienceLevelsConfig)
HD_CONFIG_ASSET(TalentsTreeConfig)
HD_CONFIG_ASSET(EnemyDiamondConfig)
HD_CONFIG_ASSET(IdleChestConfig)
HD_CONFIG_ASSET(OtherConfigurableSettings)
// Embedded records, for callers that read one from JSON of their own.
HD_CONFIG_ASSET(Stage)
HD_CONFIG_ASSET(EnemyConfig)
