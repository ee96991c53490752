#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "config/HeroesConfiguralableSettingsConfig.h"
#include "engine/Component.h"
#include "heroes/HeroScript.h"

// The roster of the four heroes: wakes them at run start, revives the fallen after each wave,
// decides that the run is lost when the last one falls, and lays them down when the run ends.
class HeroesManager final : public engine::Component {
public:
    static inline engine::Ref<HeroesManager> Instance;

    std::shared_ptr<const HeroesConfiguralableSettingsConfig> heroConfigurableSettings;
    std::vector<engine::Ref<HeroScript>> heroes;
    // What the enemies worked out of this roster for the frame under way (Enemy.cpp holds its
    // type): kept here so that it lives and dies with the scene's roster.
    std::shared_ptr<void> enemiesLook;

    bool isTurretAlive() const { return isTurretAlive_; }

    // Loads every hero's parameters from the configuration at its permanent levels (run start).
    void SetUpHeroesConstParameters(const HeroUpgradesConfigList& heroes_upgrades_config);
    void OnGameStart();
    void OnGameEnd();
    void OnHeroDeath(DeathType deathType);
    void WakeUpKilledHeroesInTheWaveStart();
    // The roster itself, not a copy.
    const std::vector<engine::Ref<HeroScript>>& GetHeroesList() const { return heroes; }
    void TurnHeroesActivation(bool) {}
    // The living hero below its maximum health with the smallest share of it left (the earlier
    // in the roster on equal shares), leaving out heroes of the `excluded` type; or nullptr.
    static HeroScript* MostHurt(const std::vector<engine::Ref<HeroScript>>& roster, std::optional<HeroType> excluded);

    void OnCreated() override;
    void Inspect(engine::Inspector& in) const override;

private:
    bool isTurretAlive_ = false;
};
