/*
 * Collects a run's figures from two sides: game code calls the static entry points, and the
 * component listens to the run's events and watches each frame. Both work on the one Instance, and
 * Counting gives the entry points null unless a run is being counted. Game start resets and opens
 * the count; game end or stage end closes it and leaves the figures in place until the next start.
 */
#include "analytics/HeroMeters.h"

#include "core/GamePlayManager.h"
#include "core/PlainSingleton.h"
#include "engine/Inspector.h"
#include "engine/Time.h"
#include "heroes/HeroesManager.h"
#include "waves/WaveManager.h"

// Leaves counting alone; the start handler sets it afterwards. The changes counter is raised, not
// zeroed, so a view comparing it with its last value notices the reset.
void HeroMeters::Reset() {
    heroes = {};
    silverEarned = silverSpent = 0;
    enemiesKilled = 0;
    gameSeconds = 0;
    stage = -1;
    wavesCompleted = 0;
    stageCompleted = false;
    heroesFell = sawHeroesAlive_ = false;
    ++changes;
}

void HeroMeters::EnemyLostHealth(float lost, bool killed) {
    const MeterSource& source = MeterSource::Current();
    HeroMeters* meters = Counting();
    // A heal scope or no scope credits nothing, so a kill made there raises neither the hero's
    // kills nor enemiesKilled.
    if (!meters || !source.active || source.kind == MeterKind::Heal) return;
    HeroMeter& m = meters->At(source.hero);
    switch (source.kind) {
        case MeterKind::Direct: m.directDamage += lost; break;
        case MeterKind::Splash: m.splashDamage += lost; break;
        // Heal has already returned, so this is IcyRain; a new MeterKind would also land here
        // until it gets its own case.
        default: m.icyRainDamage += lost; break;
    }
    if (killed) {
        ++m.kills;
        ++meters->enemiesKilled;
    }
    ++meters->changes;
}

void HeroMeters::HeroGainedHealth(float gained) {
    const MeterSource& source = MeterSource::Current();
    HeroMeters* meters = Counting();
    // Written as a negated test so that NaN is refused too, since one NaN would spoil the sum for
    // the rest of the run.
    if (!meters || !source.active || source.kind != MeterKind::Heal || !(gained > 0)) return;
    meters->At(source.hero).healingDone += gained;
    ++meters->changes;
}

void HeroMeters::HeroLostHealth(HeroType hero, float lost) {
    HeroMeters* meters = Counting();
    if (!meters || !(lost > 0)) return;
    meters->At(hero).damageTaken += lost;
    ++meters->changes;
}

void HeroMeters::CharmAbsorbedHit(HeroType hero) {
    HeroMeters* meters = Counting();
    if (!meters) return;
    ++meters->At(hero).charmHitsAbsorbed;
    ++meters->changes;
}

void HeroMeters::SilverEarned(float amount) {
    if (HeroMeters* meters = Counting()) {
        meters->silverEarned += amount;
        ++meters->changes;
    }
}

void HeroMeters::SilverSpent(float amount) {
    if (HeroMeters* meters = Counting()) {
        meters->silverSpent += amount;
        ++meters->changes;
    }
}

void HeroMeters::OnCreated() { RegisterPlainInstance(Instance, *this); }

void HeroMeters::OnEnabled() {
    // The manager references must be set before the component is enabled, or nothing is
    // subscribed.
    if (!game_play_manager) return;
    // The handlers capture this reference instead of the bare pointer and test it on each call.
    const engine::Ref<HeroMeters> self = *this;
    startToken_ = game_play_manager->OnGameStart.Subscribe([self] {
        if (!self) return;
        self->Reset();
        self->counting = true;
    });
    endToken_ = game_play_manager->OnGameEnd.Subscribe([self] {
        if (self) self->StopCounting();
    });
    stageEndToken_ = game_play_manager->OnStageEnd.Subscribe([self] {
        if (!self) return;
        self->stageCompleted = true;
        self->StopCounting();
    });
    // The wave number passed in is ignored and completions are counted. One that arrives after
    // counting stopped is left out, so the last wave counts only if its event comes before the
    // stage end.
    if (wave_manager)
        waveToken_ = wave_manager->OnWaveCompleted.Subscribe([self](int) {
            if (self && self->counting) {
                ++self->wavesCompleted;
                ++self->changes;
            }
        });
}

void HeroMeters::OnDisabled() {
    if (!game_play_manager) return;
    game_play_manager->OnGameStart.Unsubscribe(startToken_);
    game_play_manager->OnGameEnd.Unsubscribe(endToken_);
    game_play_manager->OnStageEnd.Unsubscribe(stageEndToken_);
    if (wave_manager) wave_manager->OnWaveCompleted.Unsubscribe(waveToken_);
}

void HeroMeters::StopCounting() { counting = false; }

// Game time counts while the run is played: not while it is paused, nor once the heroes fell.
void HeroMeters::OnFrame() {
    if (!counting || !game_play_manager) return;
    // The wave manager picks the stage as the run starts.
    if (stage < 0 && wave_manager) stage = wave_manager->currentStageIndex;
    // The heroes have fallen only if one was seen alive earlier in the run. Without that memory, a
    // first frame with an empty roster would count as a defeat. The flag is set once and does not
    // stop the counting.
    if (heroes_manager) {
        bool anyAlive = false;
        for (const auto& hero : heroes_manager->GetHeroesList()) anyAlive = anyAlive || (hero && hero->isHeroAlive);
        if (anyAlive)
            sawHeroesAlive_ = true;
        else if (sawHeroesAlive_ && !heroesFell) {
            heroesFell = true;
            ++changes;
        }
    }
    // Adding time does not move changes, so a view that follows it is not redrawn every frame.
    if (!game_play_manager->isGamePaused) gameSeconds += engine::Time::deltaTime();
}

void HeroMeters::Inspect(engine::Inspector& in) const {
    // Of indexes the array by the enum's value, so the HeroType values must stay within 0 to
    // kHeroes - 1.
    for (const HeroType hero : engine::EnumValues<HeroType>()) in.Field(engine::EnumText(hero), Of(hero));
    in.Field("silverEarned", silverEarned);
    in.Field("silverSpent", silverSpent);
    in.Field("enemiesKilled", enemiesKilled);
    in.Field("gameSeconds", gameSeconds);
    in.Field("stage", stage);
    in.Field("wavesCompleted", wavesCompleted);
    in.Field("stageCompleted", stageCompleted);
    in.Field("heroesFell", heroesFell);
    in.Field("counting", counting);
}
