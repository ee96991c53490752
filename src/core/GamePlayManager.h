#pragma once
#include <memory>

#include "config/EnemyDiamondConfig.h"
#include "config/OtherConfigurableSettings.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "waves/EnemyRoster.h"

class WaveManager;
class HeroesManager;
class SilverGoldManager;
class TalentsManager;
class Enemy;

// Drives a run from start to end: start, pause, continue, the stop when the last hero falls,
// end and restart, and the rewards of kills, waves and stages.
class GamePlayManager final : public engine::Component {
public:
    static inline engine::Ref<GamePlayManager> Instance;

    GamePlayManager();

    engine::Ref<WaveManager> _wave_manager;
    engine::Ref<HeroesManager> heroesManager;
    engine::Ref<SilverGoldManager> _silver_gld_manager;
    engine::Ref<TalentsManager> _talents_manager;

    engine::Event<> OnGameStart, OnGameEnd, OnGameContinue, OnGamePause, OnStageEnd;

    std::shared_ptr<const ::EnemyDiamondConfig> EnemyDiamondConfig;
    std::shared_ptr<const OtherConfigurableSettings> other_config_settings;
    bool isGameStarted = false;
    bool isGamePaused = false;
    // The enabled enemies: each pauses, continues and leaves with the run. They are called
    // before the other subscribers of those events, in the order they were enabled.
    EnemyRoster enemyRoster;

    void StartGame();
    void PauseGame();
    void ContinueGame();
    engine::Sequence StopGameOnTurretDeath();
    void EndGame();
    void RestartGame();
    void EnemyKilled(Enemy& _killed_enemy);
    void WaveEnded();
    void EndStage();

    void OnCreated() override;
    void OnBeforeFirstFrame() override;
    void Inspect(engine::Inspector& in) const override;

private:
    engine::Sequence StartUp();
    void PayWaveRewards();
    void StopRun();
};
