#pragma once
// The four heroes as the game builds them, with the game flow, the wave manager, the roster, the
// talents and the permanent levels around them, and enemies that stand where a test puts them.
#include <string>
#include <vector>

#include "core/GamePlayManager.h"
#include "engine/Collider.h"
#include "engine/Resources.h"
#include "heroes/GameSpeedScaleManager.h"
#include "heroes/HeroHealthManagerBase.h"
#include "heroes/HeroesManager.h"
#include "progression/TalentsManager.h"
#include "scene/BuildHeroes.h"
#include "scene/TemplateFactories.h"
#include "support/SceneFixture.h"
#include "upgrades/ConstantUpgradeManager.h"
#include "waves/Enemy.h"
#include "waves/WaveManager.h"

namespace test {

struct AttackValues {
    float damage = 10, speed = 1, critChance = 0, critModifier = 2;
};

class HeroTestScene : public SceneFixture {
protected:
    HeroTestScene() {
        engine::Resources::SetRoot(HERODEFENCE_SOURCE_ASSETS);
        RegisterTemplateFactories();
        GameSpeedScaleManager::cur_gameplay_speed = GameSpeedScaleManager::kNormalSpeed;
        engine::Scene::Construction batch(scene);
        flow = Create("GamePlayManager").AddComponent<GamePlayManager>();
        waves = Create("WaveManager").AddComponent<WaveManager>();
        roster = Create("HeroesManager").AddComponent<HeroesManager>();
        talents = Create("TalentsManager").AddComponent<TalentsManager>();
        levels = Create("ConstantUpgradeManager").AddComponent<ConstantUpgradeManager>();
        heroes = BuildHeroes(scene, *roster);
    }

    // A hero given its values as a run start would, without talents, and woken.
    void Start(HeroScript& hero, AttackValues attack = {}, float health = 100, float defense = 0, float regen = 0) {
        hero.SetUpHeroAttackParametersWithItsConfig(attack.damage, attack.speed, attack.critChance,
                                                    attack.critModifier);
        hero.SetUpHeroHealthWithItsConfig(health, regen, defense);
        hero.OnGameStart();
    }

    // An enemy that stands still and strikes for nothing.
    Enemy& SpawnEnemy(const engine::Vector3& at, float health = 100) {
        const engine::Ref<engine::SceneObject> o = scene.Instantiate(
            *engine::Resources::LoadTemplate("EnemiesPrefabs/Easy"), at, engine::Quaternion::Identity());
        Enemy& enemy = *o->GetComponent<Enemy>();
        enemy.Initialize(EnemyType::Easy, health, 0, 0, 0, 0, 0, {});
        return enemy;
    }

    HeroHealthManagerBase& HealthOf(const HeroScript& hero) { return *hero.GetHeroHealthManager(); }
    float Now() const { return static_cast<float>(scene.time().time); }
    // Runs frames until `done` holds or `seconds` have passed; answers whether it held.
    template <class Done>
    bool RunUntil(Done done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame) + 1; ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }

    engine::Ref<GamePlayManager> flow;
    engine::Ref<WaveManager> waves;
    engine::Ref<HeroesManager> roster;
    engine::Ref<TalentsManager> talents;
    engine::Ref<ConstantUpgradeManager> levels;
    HeroRoster heroes;
};

}  // namespace test
