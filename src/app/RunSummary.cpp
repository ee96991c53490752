/*
 * Copies one run's figures out of the scene into a plain value, then turns that value into text, a
 * CSV row or JSON, and reads the last two back. FromScene is the only step that touches the scene;
 * the others work on the stored numbers alone. The CSV side hangs on one column order, shared by
 * CsvHeader, CsvRow and FromCsvFields, so a new column has to go into all three at the same place.
 * The JSON side goes by key, so there the order is free, but ToJson and FromJson must agree on the
 * names.
 */
#include "app/RunSummary.h"

#include <cmath>
#include <cstdio>
#include <sstream>
#include <stdexcept>

#include "analytics/HeroMeters.h"
#include "app/CsvText.h"
#include "app/FixedText.h"
#include "app/TableText.h"
#include "core/SilverGoldManager.h"
#include "engine/Enum.h"
#include "progression/TalentsManager.h"

namespace {

// These texts are data as well as display: they go into the CSV and JSON as they stand, so
// rewording one makes new runs differ from the stored ones.
constexpr const char* kHeroesFell = "the heroes fell";
constexpr const char* kStageCompleted = "stage completed";
constexpr const char* kPlayerEnded = "ended by the player";

// Rounds to two decimals, halves away from zero: 12.346 becomes 1234.6, then 1235, then 12.35.
double Hundredths(double v) { return std::round(v * 100) / 100; }

using table_text::Clock;
using table_text::Left;
using table_text::Right;

// A hero's place in `heroes` is its HeroType value. The name found here becomes a CSV column
// prefix and a JSON key, so renaming or reordering the enum changes how stored runs are read.
std::string HeroName(std::size_t index) { return std::string(engine::EnumText(static_cast<HeroType>(index))); }

// The columns of one hero, in the order CsvRow writes them and FromCsvFields reads them; the
// header puts the hero's name and an underscore before each.
constexpr const char* kHeroFields[] = {"damage",  "direct",     "splash",       "icy_rain",
                                       "healing", "charm_hits", "damage_taken", "kills"};
// Has to equal the number of columns in CsvHeader's fixed text, since CsvFieldCount adds the hero
// columns to it.
constexpr std::size_t kRunFields = 11;  // run, stage, ... ended_by

}  // namespace

RunSummary RunSummary::FromScene(const engine::Scene& scene, std::string endedBy) {
    RunSummary s;
    // A scene without meters leaves the figures at zero, and the reason then falls to the caller's
    // text or to the player.
    if (const HeroMeters* meters = scene.FindFirst<HeroMeters>(true)) {
        s.stage = std::max(meters->stage, 0);
        s.wavesCompleted = meters->wavesCompleted;
        s.silverEarned = meters->silverEarned;
        s.silverSpent = meters->silverSpent;
        s.gameSeconds = meters->gameSeconds;
        s.kills = meters->enemiesKilled;
        s.heroes = meters->heroes;
        // The first reason found stays: the caller's own, then a completed stage, then fallen
        // heroes. A run with both flags set therefore counts as completed.
        if (endedBy.empty() && meters->stageCompleted) endedBy = kStageCompleted;
        if (endedBy.empty() && meters->heroesFell) endedBy = kHeroesFell;
    }
    if (const SilverGoldManager* wallet = scene.FindFirst<SilverGoldManager>(true))
        s.goldEarned = wallet->GoldPerGameRound;
    if (const TalentsManager* talents = scene.FindFirst<TalentsManager>(true)) {
        s.diamondsEarned = talents->DiamondEarnedPerRound;
        s.experienceEarned = talents->ExperienceEarnedPerRound;
    }
    s.endedBy = endedBy.empty() ? kPlayerEnded : std::move(endedBy);
    return s;
}

std::string RunSummary::Text(int run) const {
    std::ostringstream out;
    out << "Run " << run << ": stage " << stage << ", " << wavesCompleted << " waves completed, " << endedBy << "\n";
    out << "  silver earned " << FixedText(silverEarned) << ", spent " << FixedText(silverSpent) << "; gold earned "
        << FixedText(goldEarned, 1) << ", diamonds " << diamondsEarned << ", experience " << experienceEarned << "\n";
    out << "  game time " << Clock(gameSeconds) << ", " << kills << " kills\n";
    // The widths here must match those of the rows below, column by column. Left and Right only
    // pad and never cut, so a longer text pushes the rest of its line to the right.
    out << "  " << Left("hero", 10) << Right("damage", 9) << Right("direct", 9) << Right("splash", 9)
        << Right("icy rain", 9) << Right("healing", 9) << Right("charm", 7) << Right("taken", 9) << Right("kills", 7)
        << "\n";
    for (std::size_t i = 0; i < heroes.size(); ++i) {
        const HeroMeter& m = heroes[i];
        out << "  " << Left(HeroName(i), 10) << Right(FixedText(m.DamageDealt()), 9)
            << Right(FixedText(m.directDamage), 9) << Right(FixedText(m.splashDamage), 9)
            << Right(FixedText(m.icyRainDamage), 9) << Right(FixedText(m.healingDone), 9)
            << Right(std::to_string(m.charmHitsAbsorbed), 7) << Right(FixedText(m.damageTaken), 9)
            << Right(std::to_string(m.kills), 7) << "\n";
    }
    return out.str();
}

std::string RunSummary::Table(const std::vector<RunSummary>& runs) {
    std::vector<int> numbers;
    // Runs without numbers of their own are counted from 1, in the order given.
    for (std::size_t i = 0; i < runs.size(); ++i) numbers.push_back(static_cast<int>(i) + 1);
    return Table(runs, numbers);
}

std::string RunSummary::Table(const std::vector<RunSummary>& runs, const std::vector<int>& numbers) {
    // Checked before any output, because the loop below reads numbers[i] for each run.
    if (numbers.size() != runs.size()) throw std::invalid_argument("a run number for every run");
    std::ostringstream out;
    out << Right("run", 4) << Right("stage", 6) << Right("waves", 6) << Right("silver+", 9) << Right("silver-", 9)
        << Right("gold", 8) << Right("diam.", 6) << Right("exp.", 7) << Right("time", 8) << Right("kills", 7)
        << "  ended\n";
    // Only sums are kept here. Stages are not added up, so the totals line leaves that column
    // blank.
    RunSummary total;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const RunSummary& r = runs[i];
        out << Right(std::to_string(numbers[i]), 4) << Right(std::to_string(r.stage), 6)
            << Right(std::to_string(r.wavesCompleted), 6) << Right(FixedText(r.silverEarned), 9)
            << Right(FixedText(r.silverSpent), 9) << Right(FixedText(r.goldEarned, 1), 8)
            << Right(std::to_string(r.diamondsEarned), 6) << Right(std::to_string(r.experienceEarned), 7)
            << Right(Clock(r.gameSeconds), 8) << Right(std::to_string(r.kills), 7) << "  " << r.endedBy << "\n";
        total.wavesCompleted += r.wavesCompleted;
        total.silverEarned += r.silverEarned;
        total.silverSpent += r.silverSpent;
        total.goldEarned += r.goldEarned;
        total.diamondsEarned += r.diamondsEarned;
        total.experienceEarned += r.experienceEarned;
        total.gameSeconds += r.gameSeconds;
        total.kills += r.kills;
    }
    // The totals add the unrounded figures and are rounded once, here. They can differ from the
    // sum of the printed rows: two runs of 10.4 silver add up to 20.8, not to twice the rounded
    // figure.
    out << Right("all", 4) << Right("", 6) << Right(std::to_string(total.wavesCompleted), 6)
        << Right(FixedText(total.silverEarned), 9) << Right(FixedText(total.silverSpent), 9)
        << Right(FixedText(total.goldEarned, 1), 8) << Right(std::to_string(total.diamondsEarned), 6)
        << Right(std::to_string(total.experienceEarned), 7) << Right(Clock(total.gameSeconds), 8)
        << Right(std::to_string(total.kills), 7) << "\n";
    return out.str();
}

std::string RunSummary::CsvHeader() {
    std::string header =
        "run,stage,waves_completed,silver_earned,silver_spent,gold_earned,diamonds_earned,experience_earned,"
        "game_seconds,kills,ended_by";
    // One block of eight columns a hero, in HeroType order, which is also the order of `heroes`
    // that CsvRow goes through.
    for (std::size_t i = 0; i < 4; ++i) {
        const std::string h = HeroName(i);
        for (const char* field : kHeroFields) header += "," + h + "_" + field;
    }
    return header;
}

// Writes the columns in CsvHeader's order, amounts with two decimals. Only endedBy goes through
// CsvText::Field, being the one free text among the numbers.
std::string RunSummary::CsvRow(int run) const {
    std::string row = std::to_string(run) + "," + std::to_string(stage) + "," + std::to_string(wavesCompleted) + "," +
                      FixedText(silverEarned, 2) + "," + FixedText(silverSpent, 2) + "," + FixedText(goldEarned, 2) +
                      "," + std::to_string(diamondsEarned) + "," + std::to_string(experienceEarned) + "," +
                      FixedText(gameSeconds, 2) + "," + std::to_string(kills) + "," + CsvText::Field(endedBy);
    for (const HeroMeter& m : heroes)
        row += "," + FixedText(m.DamageDealt(), 2) + "," + FixedText(m.directDamage, 2) + "," +
               FixedText(m.splashDamage, 2) + "," + FixedText(m.icyRainDamage, 2) + "," + FixedText(m.healingDone, 2) +
               "," + std::to_string(m.charmHitsAbsorbed) + "," + FixedText(m.damageTaken, 2) + "," +
               std::to_string(m.kills);
    return row;
}

// 11 columns for the run and 8 for each of 4 heroes make 43.
std::size_t RunSummary::CsvFieldCount() { return kRunFields + 4 * std::size(kHeroFields); }

RunSummary RunSummary::FromCsvFields(const std::vector<std::string>& fields, int& run) {
    // Split once, on the first call, and kept. The names give the expected width and let Number
    // say which column is bad.
    static const std::vector<std::string> names = CsvText::Split(CsvHeader());
    // A shorter row is refused here, so the reads below, which take exactly as many columns as the
    // header has, stay inside `fields`. Extra columns at the end are left unread.
    if (fields.size() < names.size())
        throw std::invalid_argument(std::to_string(fields.size()) + " columns, not " + std::to_string(names.size()));
    RunSummary s;
    std::size_t at = 0;
    // Both readers take the column at `at` and move on by one, so the order of the statements
    // below is the column order. Swapping two of them would swap their figures without an error
    // wherever the types allow it.
    const auto whole = [&] { return CsvText::Number<int>(fields, at++, names); };
    const auto number = [&] { return CsvText::Number<double>(fields, at++, names); };
    run = whole();
    s.stage = whole();
    s.wavesCompleted = whole();
    s.silverEarned = number();
    s.silverSpent = number();
    s.goldEarned = number();
    s.diamondsEarned = whole();
    s.experienceEarned = whole();
    s.gameSeconds = number();
    s.kills = whole();
    s.endedBy = fields[at++];
    for (HeroMeter& m : s.heroes) {
        ++at;  // the damage dealt is the sum of the three kinds that follow
        m.directDamage = number();
        m.splashDamage = number();
        m.icyRainDamage = number();
        m.healingDone = number();
        m.charmHitsAbsorbed = whole();
        m.damageTaken = number();
        m.kills = whole();
    }
    return s;
}

nlohmann::json RunSummary::ToJson() const {
    nlohmann::json meters = nlohmann::json::object();
    // Keyed by hero name rather than by position, so FromJson finds each hero whatever the order
    // of the keys.
    for (std::size_t i = 0; i < heroes.size(); ++i) meters[HeroName(i)] = heroes[i].InspectValue();
    // Amounts are rounded to hundredths, so a summary read back need not equal the one in memory:
    // 3.14159 silver comes back as 3.14.
    return {{"stage", stage},
            {"waves", wavesCompleted},
            {"silverEarned", Hundredths(silverEarned)},
            {"silverSpent", Hundredths(silverSpent)},
            {"goldEarned", Hundredths(goldEarned)},
            {"diamondsEarned", diamondsEarned},
            {"experienceEarned", experienceEarned},
            {"gameSeconds", Hundredths(gameSeconds)},
            {"kills", kills},
            {"endedBy", endedBy},
            {"meters", meters}};
}

// Uses at() throughout, so a missing key throws instead of quietly leaving a zero. Keys it does
// not ask for are ignored, which lets a line carry other values beside the summary.
RunSummary RunSummary::FromJson(const nlohmann::json& json) {
    RunSummary s;
    s.stage = json.at("stage").get<int>();
    s.wavesCompleted = json.at("waves").get<int>();
    s.silverEarned = json.at("silverEarned").get<double>();
    s.silverSpent = json.at("silverSpent").get<double>();
    s.goldEarned = json.at("goldEarned").get<double>();
    s.diamondsEarned = json.at("diamondsEarned").get<int>();
    s.experienceEarned = json.at("experienceEarned").get<int>();
    s.gameSeconds = json.at("gameSeconds").get<double>();
    s.kills = json.at("kills").get<int>();
    s.endedBy = json.at("endedBy").get<std::string>();
    const nlohmann::json& meters = json.at("meters");
    for (std::size_t i = 0; i < s.heroes.size(); ++i) s.heroes[i] = HeroMeter::FromJson(meters.at(HeroName(i)));
    return s;
}
