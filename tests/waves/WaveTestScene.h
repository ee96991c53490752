#pragma once
// A small battlefield for the wave and enemy tests: the game flow, the wave manager, the roster
// with four heroes around the turret, the wallet and the real enemy templates. Waves come from
// `stages`, which each test fills before it starts a run.
#include <memory>
#include <string>
#include <vector>

#include "config/GameWavesConfig.h"
#include "config/OtherConfigurableSettings.h"
#include "core/GamePlayManager.h"
#include "core/SilverGoldManager.h"
#include "engine/Collider.h"
#include "engine/Resources.h"
#include "heroes/AttackManagerBase.h"
#include "heroes/GameSpeedScaleManager.h"
#include "heroes/HeroHealthManagerBase.h"
#include "heroes/HeroScript.h"
#include "heroes/HeroesManager.h"
#include "scene/TemplateFactories.h"
#include "support/SceneFixture.h"
#include "waves/Enemy.h"
#include "waves/WaveManager.h"

namespace test {

inline EnemyConfig Group(EnemyType type, int count, float health = 10, float attack = 1, float speed = 3) {
    EnemyConfig g;
    g._enemy_type = type;
    g.count = count;
    g.health = health;
    g.attack = attack;
    g.speed = speed;
    g.rewardSilver = 2;
    g.rewardGold = 1;
    g.rewardExperience = 5;
    return g;
}

inline std::shared_ptr<WaveConfig> Wave(float duration, std::vector<EnemyConfig> groups) {
    auto w = std::make_shared<WaveConfig>();
    w->waveDuration = duration;
    w->enemies = std::move(groups);
    w->SilverPerWave = 30;
    w->GoldPerWave = 4;
    w->SilverGiftForSkip = 7;
    return w;
}

class WaveTestScene : public SceneFixture {
protected:
    static constexpr float kHeroHealth = 100;

    WaveTestScene() {
        engine::Resources::SetRoot(HERODEFENCE_SOURCE_ASSETS);
        RegisterTemplateFactories();

        engine::Scene::Construction batch(scene);
        flow = Create("GamePlayManager").AddComponent<GamePlayManager>();
        waves = Create("WaveManager").AddComponent<WaveManager>();
        waves->gameWavesConfig = config;
        roster = Create("HeroesManager").AddComponent<HeroesManager>();
        wallet = Create("SilverGoldManager").AddComponent<SilverGoldManager>();

        engine::SceneObject& turret = Create("Turret");
        waves->pointForEnemiesToReach = turret.transform();
        engine::SceneObject& spawn = Create("SpawnCenter");
        spawn.transform().SetLocalPosition({0, 0, 20});
        waves->spawnCenter = spawn.transform();

        const engine::Vector3 places[] = {{0, 0, 1.5f}, {-1.5f, 0, 0}, {1.5f, 0, 0}, {0, 0, -1.5f}};
        const HeroType kinds[] = {HeroType::Swordsman, HeroType::Archer, HeroType::Wizard, HeroType::Healer};
        for (int i = 0; i < 4; ++i) {
            engine::SceneObject& o = Create(engine::EnumText(kinds[i]));
            o.SetTag("Hero");
            o.transform().SetLocalPosition(places[i]);
            HeroScript& hero = o.AddComponent<HeroScript>();
            hero.heroType = kinds[i];
            hero._atack_manager = o.AddComponent<AttackManagerBase>();
            hero._health_manager = o.AddComponent<HeroHealthManagerBase>();
            o.AddComponent<engine::Collider>().SetRadius(0.6f);
            roster->heroes.emplace_back(hero);
            heroes.push_back(&hero);
        }
    }

    void SetUp() override {
        for (HeroScript* hero : heroes) hero->GetHeroHealthManager()->Initialize(kHeroHealth, 0, 0, *hero);
        Frames(1);
        auto settings = std::make_shared<OtherConfigurableSettings>(*flow->other_config_settings);
        settings->GeneratedEndlessWavesMultiplier = 1.02f;
        flow->other_config_settings = settings;
        wallet->SilverModifier = 1;
        wallet->GoldModifier = 1;
    }

    // A stage of these waves after the stages already configured.
    void OneStage(std::vector<std::shared_ptr<WaveConfig>> list) {
        Stage stage;
        stage.waves = std::move(list);
        config->stages.push_back(stage);
    }

    // A run as the menu's start button begins it; the wave waits for the card offer to close.
    void StartRun() {
        flow->StartGame();
        Frames(1);
    }

    // Kills every living enemy with one hit each; they die in the next frame.
    void HitAllEnemies(float damage = 1e6f) {
        for (Enemy* e : scene.FindAll<Enemy>())
            if (e->IsAlive) e->TakeDamage(damage);
    }

    std::vector<Enemy*> LivingEnemies() const {
        std::vector<Enemy*> out;
        for (Enemy* e : scene.FindAll<Enemy>())
            if (e->IsAlive) out.push_back(e);
        return out;
    }

    // Lets the current wave run until it has spawned, kills it and waits for its completion.
    void PlayCurrentWave() {
        waves->ChangeWaveInProgressStatus(true);
        const int spawnedBefore = log.Count("Все враги волны заспавнены.");
        for (int i = 0; i < 60 * 600 && log.Count("Все враги волны заспавнены.") == spawnedBefore; ++i) Frames(1);
        HitAllEnemies();
        const int wave = waves->CurWaveNumber();
        for (int i = 0; i < 60 * 10 && waves->CurWaveNumber() == wave; ++i) Frames(1);
    }

    float Now() const { return static_cast<float>(scene.time().time); }

    std::shared_ptr<GameWavesConfig> config = std::make_shared<GameWavesConfig>();
    engine::Ref<GamePlayManager> flow;
    engine::Ref<WaveManager> waves;
    engine::Ref<HeroesManager> roster;
    engine::Ref<SilverGoldManager> wallet;
    std::vector<HeroScript*> heroes;
};

}  // namespace test
