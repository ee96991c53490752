/*
 * Moves a run through its states with two flags, isGameStarted and isGamePaused, and announces
 * each change through events. StartGame claims the run and hands the timed opening to the StartUp
 * sequence, while EndGame and RestartGame both go through StopRun before they raise OnGameEnd.
 * Kill rewards are scaled by the wallet's modifiers and wave rewards are topped up by its flat
 * bonuses. The manager references are filled in OnBeforeFirstFrame, and a step whose manager is
 * absent is skipped.
 */
#include "core/GamePlayManager.h"

#include "analytics/AM_Analytics.h"
#include "config/ConfigLoader.h"
#include "config/GameContent.h"
#include "core/PlainSingleton.h"
#include "core/SilverGoldManager.h"
#include "engine/Log.h"
#include "engine/Saturating.h"
#include "heroes/HeroesManager.h"
#include "progression/TalentsManager.h"
#include "ui/GamePlayPagesManager.h"
#include "ui/LiveGamePlayStatisticsManager.h"
#include "ui/MainUIPagesManager.h"
#include "upgrades/UpdateCardsPanelManager.h"
#include "waves/Enemy.h"
#include "waves/WaveManager.h"

GamePlayManager::GamePlayManager() {
    // Subscribed before anyone else can be: an enemy that a subscriber's answer brings in (the
    // menu's fight starts again at the run's end) is not yet among those the event reaches.
    OnGameContinue.Subscribe([this] { enemyRoster.ForEach([](Enemy& enemy) { enemy.UnPauseEnemy(); }); });
    OnGamePause.Subscribe([this] { enemyRoster.ForEach([](Enemy& enemy) { enemy.PauseEnemy(); }); });
    OnGameEnd.Subscribe([this] { enemyRoster.ForEach([](Enemy& enemy) { enemy.DeleteEnemy(); }); });
}

// A duplicate has already asked for its own destruction when RegisterPlainInstance answers false,
// so it returns before loading any settings.
void GamePlayManager::OnCreated() {
    if (!RegisterPlainInstance(Instance, *this)) return;
    other_config_settings = LoadConfig<OtherConfigurableSettings>(std::string(kOtherConfigurableSettingsPath));
}

// The references are read here and not in OnCreated because managers such as SilverGoldManager set
// their Instance in their own OnCreated, which may run after this one.
void GamePlayManager::OnBeforeFirstFrame() {
    _wave_manager = WaveManager::Instance;
    heroesManager = HeroesManager::Instance;
    _silver_gld_manager = SilverGoldManager::Instance;
    _talents_manager = TalentsManager::Instance;
}

void GamePlayManager::StartGame() {
    // Two presses of Start in one frame must not start two runs over each other.
    if (isGameStarted) {
        engine::Log::Warning("StartGame: a run has already started");
        return;
    }
    // Set before the sequence starts, so a second press during StartUp's waits is refused as well.
    isGameStarted = true;
    // The event carries the count from before this run: with a count of 4, it reports 4 and then
    // sets 5.
    const int count = AM_Analytics::RoundStartCount();
    AM_Analytics::OnRoundStart(count);
    AM_Analytics::SetRoundStartCount(engine::SaturatingAdd(count, 1));
    StartSequence(StartUp());
}

// Opens the run in three steps, about 1.1 seconds in all: wallet, event and waves at once, heroes,
// talents and pages after 0.1 s, and the upgrade cards a second later.
engine::Sequence GamePlayManager::StartUp() {
    isGamePaused = false;
    // The wallet resets before the event goes out, so subscribers of OnGameStart already find the
    // starting silver.
    if (_silver_gld_manager) _silver_gld_manager->OnGameStart();
    OnGameStart.Invoke();
    if (_wave_manager) _wave_manager->StartWaveSpawning();
    co_await engine::WaitForSeconds(0.1f);

    if (heroesManager) heroesManager->OnGameStart();
    if (_talents_manager) {
        _talents_manager->DiamondEarnedPerRound = 0;
        _talents_manager->ExperienceEarnedPerRound = 0;
        _talents_manager->SetUpParameters();
    }
    if (MainUIPagesManager::Instance) MainUIPagesManager::Instance->SwitchPage(MainUIPageTypes::GamePlay);
    if (GamePlayPagesManager::Instance) GamePlayPagesManager::Instance->SwitchPage(GamePlayPageTypes::None);
    co_await engine::WaitForSeconds(1.0f);

    if (GamePlayPagesManager::Instance)
        GamePlayPagesManager::Instance->TurnExactPage(GamePlayPageTypes::UpgradeCardsPanel, true);
    if (UpdateCardsPanelManager::Instance) UpdateCardsPanelManager::Instance->UpdateCardsList(0);
}

// The first call pauses. A call while the flag is already set opens the GameEnd page instead and
// does not raise OnGamePause again; that is also the case after StopGameOnTurretDeath, which sets
// the same flag.
void GamePlayManager::PauseGame() {
    engine::Log::Info("isGamePaused: {0}", isGamePaused);
    if (isGamePaused) {
        if (GamePlayPagesManager::Instance) GamePlayPagesManager::Instance->SwitchPage(GamePlayPageTypes::GameEnd);
        return;
    }
    isGamePaused = true;
    if (GamePlayPagesManager::Instance) GamePlayPagesManager::Instance->TurnExactPage(GamePlayPageTypes::Pause, true);
    OnGamePause.Invoke();
}

void GamePlayManager::ContinueGame() {
    isGamePaused = false;
    if (GamePlayPagesManager::Instance) GamePlayPagesManager::Instance->TurnExactPage(GamePlayPageTypes::Pause, false);
    OnGameContinue.Invoke();
}

// Freezes the run without going through PauseGame, so no pause page appears. The fight stands
// still for one second before the GameEnd page opens; the run itself stays started until EndGame
// or RestartGame.
engine::Sequence GamePlayManager::StopGameOnTurretDeath() {
    isGamePaused = true;
    if (_wave_manager) _wave_manager->ChangeWaveInProgressStatus(false);
    OnGamePause.Invoke();
    co_await engine::WaitForSeconds(1.0f);
    if (GamePlayPagesManager::Instance) GamePlayPagesManager::Instance->SwitchPage(GamePlayPageTypes::GameEnd);
}

void GamePlayManager::StopRun() {
    if (_wave_manager) _wave_manager->StopWaveSpawning();
    if (heroesManager) heroesManager->OnGameEnd();
}

void GamePlayManager::EndGame() {
    // Cleared before OnGameEnd is raised, so a subscriber that answers the event with StartGame is
    // not refused.
    isGameStarted = false;
    if (GamePlayPagesManager::Instance) GamePlayPagesManager::Instance->SwitchPage(GamePlayPageTypes::None);
    StopRun();
    if (MainUIPagesManager::Instance) MainUIPagesManager::Instance->SwitchPage(MainUIPageTypes::Menu);
    if (_wave_manager) _wave_manager->ClearMissedWaves();
    OnGameEnd.Invoke();
}

// Ends the run and starts the next without passing through the menu page. isGameStarted stays set
// while OnGameEnd is raised, so a subscriber's StartGame is refused then; it must be cleared
// before the call below, which would otherwise only log the warning.
void GamePlayManager::RestartGame() {
    if (GamePlayPagesManager::Instance)
        GamePlayPagesManager::Instance->TurnExactPage(GamePlayPageTypes::GameEnd, false);
    StopRun();
    if (_wave_manager) _wave_manager->ClearMissedWaves();
    OnGameEnd.Invoke();
    isGameStarted = false;
    StartGame();
}

// Pays only for enemies the wave manager lists. Silver and gold are multiplied by the modifiers,
// so a reward of 2 silver at a modifier of 1.5 pays 3; experience and diamonds are passed on
// unscaled.
void GamePlayManager::EnemyKilled(Enemy& enemy) {
    if (!_wave_manager || !_wave_manager->IsListed(enemy)) return;
    if (_silver_gld_manager) {
        _silver_gld_manager->AddSilver(enemy.rewardSilver * _silver_gld_manager->SilverModifier);
        _silver_gld_manager->AddGold(enemy.rewardGold * _silver_gld_manager->GoldModifier);
    }
    if (_talents_manager) {
        _talents_manager->AddExperience(enemy.rewardExperience);
        if (enemy.rewardDiamonds != 0) _talents_manager->AddDiamonds(static_cast<float>(enemy.rewardDiamonds));
    }
    // Comes after the experience has been added, so that the panel is refreshed with this kill
    // included.
    if (LiveGamePlayStatisticsManager::Instance) LiveGamePlayStatisticsManager::Instance->UpdateExperiencePanel();
}

// Adds the wave's own reward to the flat per-wave bonus: 10 from the wave and a bonus of 5 pay 15.
// The modifiers play no part here.
void GamePlayManager::PayWaveRewards() {
    if (!_silver_gld_manager || !_wave_manager) return;
    _silver_gld_manager->AddSilver(_wave_manager->cur_SilverPerWave() + _silver_gld_manager->SilverPerWave);
    _silver_gld_manager->AddGold(_wave_manager->cur_GoldPerWave() + _silver_gld_manager->GoldPerWave);
}

void GamePlayManager::WaveEnded() {
    PayWaveRewards();
    if (GamePlayPagesManager::Instance)
        GamePlayPagesManager::Instance->TurnExactPage(GamePlayPageTypes::UpgradeCardsPanel, true);
}

// Pays like an ordinary wave end, but raises OnStageEnd and opens the StageCompleted page in place
// of the upgrade cards. The money is in the wallet before subscribers hear of the end.
void GamePlayManager::EndStage() {
    PayWaveRewards();
    OnStageEnd.Invoke();
    if (GamePlayPagesManager::Instance) GamePlayPagesManager::Instance->SwitchPage(GamePlayPageTypes::StageCompleted);
}

void GamePlayManager::Inspect(engine::Inspector& in) const {
    in.Field("isGameStarted", isGameStarted);
    in.Field("isGamePaused", isGamePaused);
}
