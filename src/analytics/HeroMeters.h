#pragma once
// The run's meters: per hero the damage dealt (direct, splash, icy rain), healing done, hits the
// protective charm absorbed, damage taken and kills; for the run the silver earned and spent, the
// enemies killed and the game time played. Cleared when a run starts; counting stops when the
// run ends or its stage is completed, so the game-end page, the history and the summaries read
// the finished run. The game's code reports to the static entry points below where it applies
// damage, healing and silver; they cost a test and an add when nobody is counting.
#include <array>
#include <cstdint>

#include "analytics/HeroMeter.h"
#include "analytics/MeterSource.h"
#include "config/Enumerations.h"
#include "engine/Component.h"
#include "engine/Event.h"

class GamePlayManager;
class HeroesManager;
class WaveManager;

class HeroMeters final : public engine::Component {
public:
    static inline engine::Ref<HeroMeters> Instance;
    static constexpr int kHeroes = 4;

    engine::Ref<GamePlayManager> game_play_manager;
    engine::Ref<WaveManager> wave_manager;
    engine::Ref<HeroesManager> heroes_manager;

    std::array<HeroMeter, kHeroes> heroes{};
    double silverEarned = 0;
    double silverSpent = 0;
    int enemiesKilled = 0;
    double gameSeconds = 0;
    int stage = -1;  // the stage the run plays, once its first wave began
    int wavesCompleted = 0;
    bool stageCompleted = false;
    // Every hero fell (no hero of the roster alive after one was, this run).
    bool heroesFell = false;
    // Whether the run under way is being counted (from its start to its end).
    bool counting = false;
    // Moves on at every change, so that a view redraws only when something changed.
    std::uint64_t changes = 0;

    const HeroMeter& Of(HeroType hero) const { return heroes[static_cast<std::size_t>(hero)]; }
    void Reset();

    // An enemy of the wave lost `lost` health to whoever the current source names; `killed`
    // when that took it to none.
    static void EnemyLostHealth(float lost, bool killed);
    // A hero gained `gained` health from whoever the current source names (a heal).
    static void HeroGainedHealth(float gained);
    static void HeroLostHealth(HeroType hero, float lost);
    static void CharmAbsorbedHit(HeroType hero);
    static void SilverEarned(float amount);
    static void SilverSpent(float amount);

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;
    void Inspect(engine::Inspector& in) const override;

private:
    static HeroMeters* Counting() {
        HeroMeters* meters = Instance.Get();
        return meters && meters->counting ? meters : nullptr;
    }
    HeroMeter& At(HeroType hero) { return heroes[static_cast<std::size_t>(hero)]; }
    void StopCounting();

    bool sawHeroesAlive_ = false;
    engine::EventToken startToken_, endToken_, stageEndToken_, waveToken_;
};
