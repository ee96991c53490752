/*
 * Turns the game's running totals into one record a wave. Look copies the totals into now_, and
 * Close stores their difference from last_, the totals when the wave before was closed. The
 * enemies' figures are kept apart, read once when a new wave number appears and used when that
 * wave closes. Start must come before a run's first Look, and End after its last.
 */
#include "app/autoplay/EconomyCurves.h"

#include <numeric>

#include "analytics/HeroMeters.h"
#include "app/FixedText.h"
#include "core/SilverGoldManager.h"
#include "engine/Enum.h"
#include "waves/WaveManager.h"

double EconomyCurves::Wave::HeroesDamage() const { return std::accumulate(heroDamage.begin(), heroDamage.end(), 0.0); }

// Assigning a fresh object also resets the totals in last_ and the wave counters, so the next
// run's differences start from 0.
void EconomyCurves::Start() { *this = EconomyCurves(); }

void EconomyCurves::Look() {
    // Without meters nothing is touched, so the last good reading stays for End.
    const HeroMeters* meters = HeroMeters::Instance.Get();
    if (!meters) return;
    const SilverGoldManager* wallet = SilverGoldManager::Instance.Get();
    now_.gameSeconds = meters->gameSeconds;
    now_.silverEarned = meters->silverEarned;
    now_.silverHeld = wallet ? wallet->CurrentSilverNumber : 0;
    now_.goldHeld = wallet ? wallet->GoldNumber : 0;
    now_.goldEarned = wallet ? wallet->GoldPerGameRound : 0;
    for (std::size_t i = 0; i < now_.heroDamage.size(); ++i) now_.heroDamage[i] = meters->heroes[i].DamageDealt();
    now_.stageCompleted = meters->stageCompleted;
    // First what the last look's wave came to, then the wave under way now.
    for (; completed_ < meters->wavesCompleted; ++completed_) Close(true);
    // The new wave's enemies are read only after the finished waves are closed; the other way
    // round, a finished wave would be recorded with its successor's enemies.
    const WaveManager* waves = WaveManager::Instance.Get();
    if (!waves || !waves->curWaveConfig || waves->CurWaveNumber() == seenWave_) return;
    // The number is marked as seen only once the wave's config is there, so a look that comes too
    // early is made up for by a later one.
    seenWave_ = waves->CurWaveNumber();
    enemies_ = 0;
    double health = 0, attack = 0;
    for (const EnemyConfig& group : waves->curWaveConfig->enemies) {
        enemies_ += group.count;
        // Weighted by the group's size: 3 enemies of 100 health and 1 of 500 come to 800 / 4 =
        // 200, not the 300 of the two groups' plain average.
        health += static_cast<double>(group.health) * group.count;
        attack += static_cast<double>(group.attack) * group.count;
    }
    enemyHealth_ = enemies_ > 0 ? health / enemies_ : 0;
    enemyAttack_ = enemies_ > 0 ? attack / enemies_ : 0;
}

void EconomyCurves::End() {
    // If no game time has passed since the last wave was closed, there is no unfinished wave worth
    // a row.
    if (!now_.stageCompleted && now_.gameSeconds > last_.gameSeconds) Close(false);
}

void EconomyCurves::Close(bool completed) {
    Wave wave;
    // Numbered by the rows added so far, not by the game's own wave number.
    wave.wave = static_cast<int>(waves_.size()) + 1;
    wave.completed = completed;
    wave.gameSeconds = now_.gameSeconds;
    wave.silverHeld = now_.silverHeld;
    // Earned amounts are differences: a total of 300 now and 180 at the last close gives 120. Held
    // amounts are copied as they stand. When one look closes two waves, the first takes the whole
    // difference and the second earns 0.
    wave.silverEarned = now_.silverEarned - last_.silverEarned;
    wave.goldHeld = now_.goldHeld;
    wave.goldEarned = now_.goldEarned - last_.goldEarned;
    wave.enemies = enemies_;
    wave.enemyHealth = enemyHealth_;
    wave.enemyAttack = enemyAttack_;
    for (std::size_t i = 0; i < wave.heroDamage.size(); ++i)
        wave.heroDamage[i] = now_.heroDamage[i] - last_.heroDamage[i];
    // This has to follow the subtractions above, or every difference would be 0.
    last_ = now_;
    waves_.push_back(wave);
}

std::string EconomyCurves::CsvHeader() {
    std::string header =
        "wave,completed,game_seconds,silver_held,silver_earned,gold_held,gold_earned,enemies,enemy_health,"
        "enemy_attack,heroes_damage";
    // One column for each entry of Wave::heroDamage, in the same order; a change of that array's
    // size needs this 4 changed too.
    for (std::size_t i = 0; i < 4; ++i)
        header += "," + std::string(engine::EnumText(static_cast<HeroType>(i))) + "_damage";
    return header;
}

// The fields must stay in CsvHeader's order, since CurvesCsv reads them back by position.
std::string EconomyCurves::CsvFields(const Wave& wave) {
    std::string fields =
        std::to_string(wave.wave) + "," + (wave.completed ? "1" : "0") + "," + FixedText(wave.gameSeconds, 2) + "," +
        FixedText(wave.silverHeld, 2) + "," + FixedText(wave.silverEarned, 2) + "," + FixedText(wave.goldHeld, 2) +
        "," + FixedText(wave.goldEarned, 2) + "," + std::to_string(wave.enemies) + "," +
        FixedText(wave.enemyHealth, 2) + "," + FixedText(wave.enemyAttack, 2) + "," + FixedText(wave.HeroesDamage(), 2);
    for (const double damage : wave.heroDamage) fields += "," + FixedText(damage, 2);
    return fields;
}
