#pragma once
#include <memory>
#include <vector>

#include "config/WaveConfig.h"
#include "engine/Component.h"

class Enemy;

// The fight behind the menu: the heroes stand ready and a few enemies of `waveConfig` keep coming,
// striking for nothing.
// They are not listed by the wave manager, so they pay nothing. It stops when a run starts and
// comes back when the player returns to the menu.
class InfinitBackgroundFight final : public engine::Component {
public:
    std::shared_ptr<const WaveConfig> waveConfig;
    int maxEnemies = 4;

    void StartFight();
    void StopFight();
    bool isFighting() const { return isFighting_; }

    void OnBeforeFirstFrame() override;
    void Inspect(engine::Inspector& in) const override;

private:
    engine::Sequence KeepEnemiesComing();
    std::vector<engine::Ref<Enemy>> enemies_;
    bool isFighting_ = false;
    std::size_t nextGroup_ = 0;
};
