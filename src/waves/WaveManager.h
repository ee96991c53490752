#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "config/EnemyConfig.h"
#include "config/GameWavesConfig.h"
#include "config/WaveConfig.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Transform.h"
#include "waves/SpawnedEnemies.h"

class Enemy;

// Advances stages and waves, spawns each wave's enemies on the edge of the spawn rectangle,
// counts kills, ends a wave when its enemies are gone, records the highest wave per stage and
// generates endless waves after the last configured one.
class WaveManager final : public engine::Component {
public:
    static inline engine::Ref<WaveManager> Instance;
    static constexpr float kProgressStep = 0.02f;

    std::shared_ptr<GameWavesConfig> gameWavesConfig;
    engine::Ref<engine::Transform> spawnCenter;
    engine::Ref<engine::Transform> pointForEnemiesToReach;
    float spawnWidth = 10;
    float spawnHeight = 10;

    engine::Event<int> OnWaveCompleted;
    engine::Event<> OnCurWaveChanged;

    int currentWaveIndex = 0;
    int currentStageIndex = 0;
    int totalEnemiesInWave = 0;
    int enemiesKilled = 0;
    SpawnedEnemies _spawned_enemies;
    std::shared_ptr<WaveConfig> curWaveConfig;
    float cur_wave_progress = 0;
    float GeneratedExtraWavesCoef = 1.02f;
    std::vector<std::shared_ptr<WaveConfig>> temorary_wave_configs;

    float cur_SilverPerWave() const { return cur_SilverPerWave_; }
    float cur_GoldPerWave() const { return cur_GoldPerWave_; }
    float SilverGiftForSkip() const { return SilverGiftForSkip_; }
    int CurWaveNumber() const { return CurWaveNumber_; }
    int CurStageNumber() const { return CurStageNumber_; }
    bool wave_spawn_in_progress() const { return wave_spawn_in_progress_; }

    void StartWaveSpawning();
    void StopWaveSpawning();
    void ChangeWaveInProgressStatus(bool status) { wave_spawn_in_progress_ = status; }
    engine::Ref<Enemy> SpawnEnemy(const EnemyConfig& enemyConfig);
    void ClearMissedWaves();
    int GetHighestWave() const;
    float GetCurrentWaveProgress() const { return cur_wave_progress; }
    float GetAverageEnemyAttackDamage() const;
    float GetAverageEnemyHealth() const;
    engine::Vector3 GetRandomEdgePosition() const;
    bool IsListed(const Enemy& enemy) const;
    // An enemy this manager spawned was killed: its list is swept and the kill counted.
    void SpawnedEnemyKilled();
    static std::string HighestWaveKey(int stage);
    // The template an enemy of `type` is made from: "EnemiesPrefabs/Easy".
    static const std::string& EnemyTemplatePath(EnemyType type);

    void OnCreated() override;
    void OnPhysicsStep() override;
    void Inspect(engine::Inspector& in) const override;

    // The stage played for a stored stage index: held to the stages `config` has (a file from
    // another version of the game, or edited by hand, may name one it lacks).
    static int PlayedStage(int stored, const GameWavesConfig* config);

private:
    // The stored stage as played (reported when `report` and it had to be held).
    int StoredStage(bool report) const;
    engine::Sequence HandleWaves();
    engine::Sequence SpawnWave(std::shared_ptr<WaveConfig> waveConfig);
    engine::Sequence SpawnExactTypeOfEnemyInWave(EnemyConfig enemyConfig, std::shared_ptr<WaveConfig> waveConfig,
                                                 std::function<void()> onComplete);
    void CheckEnemiesList();
    void EnemyKilled();
    void WaveCompleted();
    void StageCompleted();
    void GenerateNextWave();
    void CheckIsCurWaveHighest();
    bool CanSpawn() const;
    bool IsLastStage() const;
    Stage& CurrentStage();
    float AverageOfEasy(float EnemyConfig::*field) const;

    float cur_SilverPerWave_ = 0;
    float cur_GoldPerWave_ = 0;
    float SilverGiftForSkip_ = 0;
    int CurWaveNumber_ = 0;
    int CurStageNumber_ = 0;
    bool wave_spawn_in_progress_ = false;
    int activeEnemySpawners_ = 0;
};
