/*
 * Runs the wave loop as a set of cooperating sequences. StartWaveSpawning reads the stored stage
 * and starts HandleWaves, which picks a wave, waits for the in-progress flag, and lets SpawnWave
 * start one spawning sequence per enemy group. Kills come back through SpawnedEnemyKilled, and
 * once the kill count and the enemy list both say the wave is over, WaveCompleted moves on to the
 * next wave or stage. The flag is cleared after each wave, so the next one holds until
 * ChangeWaveInProgressStatus(true). Progress and records live in the preferences.
 */
#include "waves/WaveManager.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

#include "analytics/AM_Analytics.h"
#include "core/GamePlayManager.h"
#include "core/PlainSingleton.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Saturating.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "heroes/GameSpeedScaleManager.h"
#include "heroes/HeroesManager.h"
#include "waves/Enemy.h"

namespace {
constexpr const char* kStageKey = "stage";

bool GamePaused() { return GamePlayManager::Instance && GamePlayManager::Instance->isGamePaused; }
}  // namespace

std::string WaveManager::HighestWaveKey(int stage) { return engine::Format("HighestWaveOfStage{0}", stage); }

const std::string& WaveManager::EnemyTemplatePath(EnemyType type) {
    // Made once a type (the map's nodes stay put): every spawn asks.
    static std::map<EnemyType, std::string> paths;
    auto it = paths.find(type);
    if (it == paths.end()) it = paths.emplace(type, "EnemiesPrefabs/" + engine::EnumText(type)).first;
    return it->second;
}

void WaveManager::OnCreated() {
    // An instance that fails to register stops here and leaves the wave config untouched.
    if (!RegisterPlainInstance(Instance, *this)) return;
    ClearMissedWaves();
}

// The spawning sequences and the progress counter both test this, so a pause holds them together
// without stopping any sequence.
bool WaveManager::CanSpawn() const { return wave_spawn_in_progress_ && !GamePaused(); }

bool WaveManager::IsLastStage() const {
    return gameWavesConfig && currentStageIndex == static_cast<int>(gameWavesConfig->stages.size()) - 1;
}

Stage& WaveManager::CurrentStage() {
    if (!gameWavesConfig) throw std::runtime_error("WaveManager has no gameWavesConfig");
    // at() throws when the index names no stage, so a bad index cannot read past the configured
    // ones.
    return gameWavesConfig->stages.at(static_cast<std::size_t>(currentStageIndex));
}

void WaveManager::StartWaveSpawning() {
    CurWaveNumber_ = 0;
    currentWaveIndex = 0;
    // Both stage numbers start equal. CheckIsCurWaveHighest later takes a difference between them
    // as the sign that a stage was completed.
    currentStageIndex = CurStageNumber_ = StoredStage(true);
    engine::Log::Info("currentStageIndex: {0}", currentStageIndex);
    if (GamePlayManager::Instance && GamePlayManager::Instance->other_config_settings)
        GeneratedExtraWavesCoef = GamePlayManager::Instance->other_config_settings->GeneratedEndlessWavesMultiplier;
    StartSequence(HandleWaves());
}

void WaveManager::StopWaveSpawning() {
    // This ends HandleWaves together with the group spawners it started. Enemies already listed
    // stay in the list, and a spawner count left above zero does no harm because SpawnWave sets it
    // afresh.
    StopAllSequences();
    wave_spawn_in_progress_ = false;
}

engine::Sequence WaveManager::HandleWaves() {
    ClearMissedWaves();
    for (;;) {
        // Only the last stage grows: with 5 waves configured, index 5 is one past the end, so a
        // sixth wave is made before at() looks it up.
        if (currentWaveIndex >= static_cast<int>(CurrentStage().waves.size()) && IsLastStage()) GenerateNextWave();
        curWaveConfig = CurrentStage().waves.at(static_cast<std::size_t>(currentWaveIndex));
        // Listeners run before the counters below change: they see the new curWaveConfig, but
        // still the wave number and kill counts of the previous wave.
        OnCurWaveChanged.Invoke();

        // This counts from 1 while currentWaveIndex counts from 0, so the first wave of a run has
        // number 1 and index 0.
        CurWaveNumber_ += 1;
        enemiesKilled = 0;
        totalEnemiesInWave = 0;
        for (const EnemyConfig& group : curWaveConfig->enemies)
            totalEnemiesInWave = engine::SaturatingAdd(totalEnemiesInWave, group.count);
        cur_SilverPerWave_ = curWaveConfig->SilverPerWave;
        cur_GoldPerWave_ = curWaveConfig->GoldPerWave;
        SilverGiftForSkip_ = curWaveConfig->SilverGiftForSkip;
        cur_wave_progress = 0;

        co_await engine::WaitUntil([this] { return CanSpawn(); });
        co_await SpawnWave(curWaveConfig);
        // Both conditions are needed. The count alone could be reached while a listed enemy
        // remains, and the list alone is empty between two spawns whenever the player kills
        // quickly.
        co_await engine::WaitUntil([this] { return enemiesKilled >= totalEnemiesInWave && _spawned_enemies.empty(); });
        co_await engine::WaitForSeconds(1.0f);

        WaveCompleted();
        // From here CanSpawn is false, which holds the next pass of the loop at its first wait.
        wave_spawn_in_progress_ = false;
        if (HeroesManager::Instance) HeroesManager::Instance->WakeUpKilledHeroesInTheWaveStart();
    }
}

void WaveManager::OnPhysicsStep() {
    if (!CanSpawn() || !curWaveConfig) return;
    // For a 20 second wave at speed 1, each step adds 0.02 / 20 = 0.001, so 1000 steps bring the
    // progress to 1. Doubling the speed halves the number of steps.
    cur_wave_progress += kProgressStep / curWaveConfig->waveDuration * GameSpeedScaleManager::cur_gameplay_speed;
}

// Starts the groups 0.1 seconds apart and then polls until the last has finished. The config is
// taken as a shared pointer by value, so it stays alive in the suspended sequence even if
// curWaveConfig moves on.
engine::Sequence WaveManager::SpawnWave(std::shared_ptr<WaveConfig> waveConfig) {
    engine::Log::Info("Началась волна с длительностью {0} секунд", waveConfig->waveDuration);
    // Set to the full number of groups before the first one starts, so a group that finishes early
    // cannot bring the count to zero while others are still to come.
    activeEnemySpawners_ = static_cast<int>(waveConfig->enemies.size());
    for (const EnemyConfig& group : waveConfig->enemies) {
        StartSequence(SpawnExactTypeOfEnemyInWave(group, waveConfig, [this] { --activeEnemySpawners_; }));
        co_await engine::WaitForSeconds(0.1f);
    }
    while (activeEnemySpawners_ > 0) {
        engine::Log::Info("{0} Active Enemy Spawners: {1}", engine::Time::time(), activeEnemySpawners_);
        co_await engine::WaitForSeconds(0.1f);
    }
    engine::Log::Info("Все враги волны заспавнены.");
}

// Spreads one group evenly over the wave. The group is taken by value because the sequence
// outlives many frames and must not depend on the caller's reference.
engine::Sequence WaveManager::SpawnExactTypeOfEnemyInWave(EnemyConfig enemyConfig,
                                                          std::shared_ptr<WaveConfig> waveConfig,
                                                          std::function<void()> onComplete) {
    // 10 enemies in a 20 second wave come 2 seconds apart, or 1 second apart at game speed 2. A
    // count of 0 gives an infinite interval that is never used: the loop is skipped and onComplete
    // still runs.
    const float interval = waveConfig->waveDuration / static_cast<float>(enemyConfig.count);
    for (int i = 0; i < enemyConfig.count; ++i) {
        co_await engine::WaitUntil([this] { return CanSpawn(); });
        SpawnEnemy(enemyConfig);
        co_await engine::WaitForSeconds(interval / GameSpeedScaleManager::cur_gameplay_speed);
    }
    engine::Log::Info("Все враги заспавнены.");
    onComplete();
}

// Picks a pair of opposite edges with even odds, then a point along it and one of its two sides.
// For a 10 by 10 area the first branch gives x between -5 and 5 and z of -5 or 5. The pairs get
// equal odds whatever their lengths, so on an oblong area the shorter edges are more crowded.
engine::Vector3 WaveManager::GetRandomEdgePosition() const {
    const float w = spawnWidth, h = spawnHeight;
    float x, z;
    if (engine::Random::Value() < 0.5f) {
        x = engine::Random::Range(-w / 2, w / 2);
        z = engine::Random::Value() < 0.5f ? -h / 2 : h / 2;
    } else {
        z = engine::Random::Range(-h / 2, h / 2);
        x = engine::Random::Value() < 0.5f ? -w / 2 : w / 2;
    }
    // Without a centre the rectangle lies around the world origin; with one, it moves and turns
    // along with it.
    if (!spawnCenter) return {x, 0, z};
    return spawnCenter->position() + spawnCenter->rotation() * engine::Vector3{x, 0, z};
}

engine::Ref<Enemy> WaveManager::SpawnEnemy(const EnemyConfig& enemyConfig) {
    const engine::Vector3 p = GetRandomEdgePosition();
    const std::string& path = EnemyTemplatePath(enemyConfig._enemy_type);
    const engine::Template* source = engine::Resources::LoadTemplate(path);
    if (!source) throw std::runtime_error("missing enemy template " + path);
    engine::Ref<engine::SceneObject> object =
        scene().Instantiate(*source, p + engine::Vector3{0, 0.2f, 0}, engine::Quaternion::Identity());
    Enemy* enemy = object->GetComponent<Enemy>();
    if (!enemy) throw std::runtime_error("enemy template " + path + " has no Enemy");

    // An enemy spawned before the game has started is left out of the list, so IsListed is false
    // for it and no wave waits for it to leave.
    if (GamePlayManager::Instance && GamePlayManager::Instance->isGameStarted) _spawned_enemies.emplace_back(*enemy);
    // Told of the kill directly, before the enemy's own event, rather than through two callbacks
    // held by every enemy.
    enemy->spawnedBy_ = *this;
    enemy->Initialize(enemyConfig._enemy_type, enemyConfig.health, enemyConfig.attack, enemyConfig.speed,
                      enemyConfig.rewardSilver, enemyConfig.rewardGold, enemyConfig.rewardExperience,
                      pointForEnemiesToReach);
    if (pointForEnemiesToReach) {
        engine::Vector3 direction = pointForEnemiesToReach->position() - object->transform().position();
        // Dropping the height difference keeps the enemy upright: it turns towards the target
        // without tilting up or down.
        direction.y = 0;
        object->transform().SetRotation(engine::Quaternion::LookRotation(direction));
    }
    return *enemy;
}

bool WaveManager::IsListed(const Enemy& enemy) const { return _spawned_enemies.Contains(enemy); }

void WaveManager::SpawnedEnemyKilled() {
    // The sweep drops only entries that are already marked, so the enemy must have stopped being
    // alive before it reports its kill.
    CheckEnemiesList();
    EnemyKilled();
}

void WaveManager::CheckEnemiesList() { _spawned_enemies.RemoveDead(); }

void WaveManager::EnemyKilled() {
    enemiesKilled += 1;
    engine::Log::Info("Враг уничтожен! Уничтожено: {0}/{1}", enemiesKilled, totalEnemiesInWave);
}

// Chooses between the next wave and the next stage. At index 4 of 5 waves, an earlier stage is
// completed, while the last stage moves to index 5 and HandleWaves generates that wave. Listeners
// get the index of the wave just finished, before it advances.
void WaveManager::WaveCompleted() {
    const int wavesInStage = static_cast<int>(CurrentStage().waves.size());
    engine::Log::Info("Волна {0} / {1} завершена!", CurWaveNumber_, wavesInStage);
    AM_Analytics::OnWavePassed(CurWaveNumber_);
    OnWaveCompleted.Invoke(currentWaveIndex);
    if (currentWaveIndex < wavesInStage - 1 || IsLastStage()) {
        if (GamePlayManager::Instance) GamePlayManager::Instance->WaveEnded();
        currentWaveIndex += 1;
    } else {
        StageCompleted();
    }
    // This comes last because it compares the stage numbers after StageCompleted may have advanced
    // one of them.
    CheckIsCurWaveHighest();
}

// Reached only for a stage that is not the last, so the incremented index still names a configured
// stage. EndStage is called while currentStageIndex is still that of the finished stage.
void WaveManager::StageCompleted() {
    if (GamePlayManager::Instance) GamePlayManager::Instance->EndStage();
    currentStageIndex += 1;
    engine::Prefs::SetInt(kStageKey, currentStageIndex);
    engine::Prefs::Save();
}

// Scales the last wave into a new one, so growth compounds from wave to wave. Speed stays as it is
// and experience drops to zero. Rounding the count up makes even a small coefficient bite: at
// 1.02, 10 enemies become 11 and then 12.
void WaveManager::GenerateNextWave() {
    const std::shared_ptr<WaveConfig>& last = CurrentStage().waves.back();
    const float c = GeneratedExtraWavesCoef;
    auto next = std::make_shared<WaveConfig>();
    next->waveDuration = c * last->waveDuration;
    next->SilverPerWave = c * last->SilverPerWave;
    next->GoldPerWave = c * last->GoldPerWave;
    next->SilverGiftForSkip = c * last->SilverGiftForSkip;
    for (const EnemyConfig& g : last->enemies) {
        EnemyConfig e;
        e._enemy_type = g._enemy_type;
        // Endless waves grow without bound: the count holds at the int range instead of wrapping.
        e.count = engine::SaturatingInt(std::ceil(static_cast<double>(c) * g.count));
        e.health = c * g.health;
        e.attack = c * g.attack;
        e.speed = g.speed;
        e.rewardSilver = c * g.rewardSilver;
        e.rewardGold = c * g.rewardGold;
        e.rewardExperience = 0;
        next->enemies.push_back(e);
    }
    temorary_wave_configs.push_back(next);
    // Appending may move the vector's storage and leave `last` dangling, so it has to come after
    // the final use of that reference.
    CurrentStage().waves.push_back(next);
}

// Takes generated waves back out of the config's stages, recognising them by pointer identity.
// They were appended to the configured waves themselves, so a new run would otherwise meet them
// again. Null entries go too, since HandleWaves dereferences whatever it picks.
void WaveManager::ClearMissedWaves() {
    std::erase(temorary_wave_configs, nullptr);
    if (!gameWavesConfig) return;
    for (Stage& stage : gameWavesConfig->stages) {
        std::erase(stage.waves, nullptr);
        std::erase_if(stage.waves, [this](const std::shared_ptr<WaveConfig>& w) {
            return std::find(temorary_wave_configs.begin(), temorary_wave_configs.end(), w) !=
                   temorary_wave_configs.end();
        });
    }
}

// A stage the content does not have (a file from another version of the game, or edited by
// hand) plays as the nearest one there is; the file keeps its value until a stage is completed.
int WaveManager::PlayedStage(int stored, const GameWavesConfig* config) {
    // With 3 stages, a stored 7 plays as 2 and a stored -1 as 0. An empty config must return
    // early, because clamping between 0 and -1 is undefined.
    if (!config || config->stages.empty()) return stored;
    return std::clamp(stored, 0, static_cast<int>(config->stages.size()) - 1);
}

int WaveManager::StoredStage(bool report) const {
    const int stored = engine::Prefs::GetInt(kStageKey, 0);
    const int stage = PlayedStage(stored, gameWavesConfig.get());
    // The two values can differ only if a config with stages exists, so the message may
    // dereference gameWavesConfig.
    if (report && stage != stored)
        engine::Log::Warning("Preference {0} holds {1}, but the game has stages 0 to {2}; stage {3} is played",
                             kStageKey, stored, static_cast<int>(gameWavesConfig->stages.size()) - 1, stage);
    return stage;
}

int WaveManager::GetHighestWave() const { return engine::Prefs::GetInt(HighestWaveKey(StoredStage(false)), 0); }

// Within a stage, raises the record when the current wave number beats it. After a stage was
// completed, the stored stage is already the new one, so its record starts at 0 and
// CurStageNumber_ catches up by one.
void WaveManager::CheckIsCurWaveHighest() {
    const int stage = StoredStage(false);
    const int highest = GetHighestWave();
    if (CurStageNumber_ == currentStageIndex) {
        if (highest < CurWaveNumber_) {
            engine::Prefs::SetInt(HighestWaveKey(stage), CurWaveNumber_);
            engine::Prefs::Save();
        }
    } else {
        engine::Prefs::SetInt(HighestWaveKey(stage), 0);
        engine::Prefs::Save();
        CurStageNumber_ += 1;
        engine::Log::Info("CheckIsCurWaveHighest, PrefsStage: {0}, CurStageNumber: {1}", currentStageIndex,
                          CurStageNumber_);
    }
}

// Averages one field over Easy enemies, weighted by group size: 3 enemies with attack 10 and 1
// with attack 30 give (30 + 30) / 4 = 15. The member pointer lets attack and health share the
// loop.
float WaveManager::AverageOfEasy(float EnemyConfig::*field) const {
    if (!curWaveConfig) return 0;
    float sum = 0;
    int count = 0;
    for (const EnemyConfig& g : curWaveConfig->enemies) {
        if (g._enemy_type != EnemyType::Easy) continue;
        sum += g.*field * static_cast<float>(g.count);
        count = engine::SaturatingAdd(count, g.count);
    }
    // A wave without Easy groups shows 0, not NaN.
    return count == 0 ? 0.0f : sum / static_cast<float>(count);
}

float WaveManager::GetAverageEnemyAttackDamage() const { return AverageOfEasy(&EnemyConfig::attack); }
float WaveManager::GetAverageEnemyHealth() const { return AverageOfEasy(&EnemyConfig::health); }

void WaveManager::Inspect(engine::Inspector& in) const {
    in.Field("CurWaveNumber", CurWaveNumber_);
    in.Field("CurStageNumber", CurStageNumber_);
    in.Field("currentWaveIndex", currentWaveIndex);
    in.Field("currentStageIndex", currentStageIndex);
    in.Field("totalEnemiesInWave", totalEnemiesInWave);
    in.Field("enemiesKilled", enemiesKilled);
    in.Field("wave_spawn_in_progress", wave_spawn_in_progress_);
    in.Field("cur_wave_progress", cur_wave_progress);
    in.Field("cur_SilverPerWave", cur_SilverPerWave_);
    in.Field("cur_GoldPerWave", cur_GoldPerWave_);
    in.Field("SilverGiftForSkip", SilverGiftForSkip_);
    in.Field("GeneratedExtraWavesCoef", GeneratedExtraWavesCoef);
    in.Field("spawned_enemies", static_cast<int>(_spawned_enemies.size()));
    in.Field("temorary_wave_configs", static_cast<int>(temorary_wave_configs.size()));
    in.Field("highestWave", GetHighestWave());
}
