#include "waves/InfinitBackgroundFight.h"

#include <algorithm>

#include "core/GamePlayManager.h"
#include "engine/Saturating.h"
#include "heroes/HeroScript.h"
#include "heroes/HeroesManager.h"
#include "waves/Enemy.h"
#include "waves/WaveManager.h"

void InfinitBackgroundFight::OnBeforeFirstFrame() {
    if (GamePlayManager::Instance) {
        const engine::Ref<InfinitBackgroundFight> self(*this);
        GamePlayManager::Instance->OnGameStart.Subscribe([self] {
            if (self) self->StopFight();
        });
        GamePlayManager::Instance->OnGameEnd.Subscribe([self] {
            // A restart raises the end and starts a run at once; only the way back to the menu
            // brings the fight back.
            if (self && !GamePlayManager::Instance->isGameStarted) self->StartFight();
        });
    }
    StartFight();
}

void InfinitBackgroundFight::StartFight() {
    if (isFighting_ || (GamePlayManager::Instance && GamePlayManager::Instance->isGameStarted)) return;
    isFighting_ = true;
    if (HeroesManager::Instance)
        for (const auto& hero : HeroesManager::Instance->GetHeroesList()) {
            if (!hero) continue;
            hero->OnGameStart();
            hero->TurnTurretActivation(true);
        }
    StartSequence(KeepEnemiesComing());
}

void InfinitBackgroundFight::StopFight() {
    if (!isFighting_) return;
    isFighting_ = false;
    StopAllSequences();
    for (const auto& enemy : enemies_)
        if (enemy && enemy->IsAlive) enemy->DeleteEnemy();
    enemies_.clear();
}

engine::Sequence InfinitBackgroundFight::KeepEnemiesComing() {
    if (!waveConfig || waveConfig->enemies.empty()) co_return;
    int total = 0;
    for (const auto& group : waveConfig->enemies) total = engine::SaturatingAdd(total, group.count);
    const float interval = waveConfig->waveDuration / static_cast<float>(std::max(total, 1));
    for (;;) {
        std::erase_if(enemies_, [](const engine::Ref<Enemy>& e) { return !e || !e->IsAlive; });
        if (static_cast<int>(enemies_.size()) < maxEnemies && WaveManager::Instance) {
            // The menu's enemies go through the motions but strike for nothing: a hero who fell
            // here would lose a run that is not being played.
            EnemyConfig group = waveConfig->enemies[nextGroup_++ % waveConfig->enemies.size()];
            group.attack = 0;
            enemies_.push_back(WaveManager::Instance->SpawnEnemy(group));
        }
        co_await engine::WaitForSeconds(interval);
    }
}

void InfinitBackgroundFight::Inspect(engine::Inspector& in) const {
    in.Field("isFighting", isFighting_);
    in.Field("enemies", static_cast<int>(enemies_.size()));
}
