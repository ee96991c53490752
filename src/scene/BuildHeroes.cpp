/*
 * Creates the four heroes as scene objects and wires their components together. Hero makes the
 * parts they share and adds the hero to the roster, Fighter gives the swordsman, archer and wizard
 * a fire point and a projectile, and Build adds what is peculiar to each one. Effects, sounds on
 * child objects and the health bar hang under the hero's object, so they move with it. The
 * returned HeroRoster refers to the four heroes by name.
 */
#include "scene/BuildHeroes.h"

#include <string>

#include "engine/Animator.h"
#include "engine/Collider.h"
#include "engine/ParticleEffect.h"
#include "engine/Resources.h"
#include "engine/Sound.h"
#include "engine/ui/Image.h"
#include "heroes/HeroCanvasHealthBarManager.h"
#include "scene/EffectColours.h"

using engine::Ref;
using engine::SceneObject;

namespace {

class HeroBuilder {
public:
    HeroBuilder(engine::Scene& scene, HeroesManager& roster) : scene_(scene), roster_(roster) {}

    SceneObject& Child(const std::string& name, SceneObject& parent, const engine::Vector3& local = {}) {
        SceneObject& o = scene_.CreateObject(name, &parent.transform());
        o.transform().SetLocalPosition(local);
        return o;
    }

    Ref<engine::ParticleEffect> Effect(const std::string& name, SceneObject& parent, const engine::Color& color) {
        auto& effect = Child(name, parent).AddComponent<engine::ParticleEffect>();
        effect.color = color;
        return effect;
    }

    Ref<engine::SoundSource> Sound(SceneObject& o, const std::string& clip) {
        auto& source = o.AddComponent<engine::SoundSource>();
        source.clip = {clip};
        return source;
    }

    // What every hero is made of: one object tagged "Hero" with its script, attack and health
    // components, a collider, an animator, its death effect and sound, damage popups, a charm
    // effect and a health bar.
    template <class Script, class Attack, class Health>
    Script& Hero(HeroType type, const engine::Vector3& position) {
        // The enum's text names the object and below also forms the path of the attack clip, so
        // the archer gets Sounds/ArcherAttack; renaming a value needs the clip renamed too.
        SceneObject& o = scene_.CreateObject(engine::EnumText(type));
        o.SetTag("Hero");
        o.transform().SetLocalPosition(position);
        Script& hero = o.AddComponent<Script>();
        hero.heroType = type;
        Attack& attack = o.AddComponent<Attack>();
        Health& health = o.AddComponent<Health>();
        // Two pairs of fields refer to the same two components, and both are set here. Build goes
        // through attackManager and healthManager to reach members of the concrete classes, such
        // as swordHitEffect.
        hero._atack_manager = attack;
        hero._health_manager = health;
        hero.attackManager = attack;
        hero.healthManager = health;
        attack._hero_manager = hero;
        attack.attackSound = Sound(Child("AttackSound", o), "Sounds/" + engine::EnumText(type) + "Attack");

        health._visual_damage = engine::Resources::LoadTemplate("Popups/DamagePopup");
        // Popups get a point at height 2.2, which is 0.3 above the health bar's 1.9.
        health._visual_damage_spawn_point = Child("PopupPoint", o, {0, 2.2f, 0}).transform();
        health.hit_sound = Sound(Child("HitSound", o), "Sounds/HeroHit");
        health.protectiveCharmEffect = Effect("ProtectiveCharmEffect", o, effects::kHealing);

        o.AddComponent<engine::Collider>().SetRadius(0.6f);
        hero.anim = o.AddComponent<engine::Animator>();
        hero.hero_death_effect = Effect("DeathEffect", o, effects::kHeroDeath);
        hero.hero_death_sound = Sound(o, "Sounds/HeroDeath");

        SceneObject& bar = Child("HealthBar", o, {0, 1.9f, 0});
        auto& barManager = bar.AddComponent<HeroCanvasHealthBarManager>();
        SceneObject& barCanvas = Child("HealthBarCanvas", bar);
        barManager.heroHealthManager = health;
        barManager.healthBarCanvas = barCanvas;
        barManager.healthBar = barCanvas.AddComponent<engine::ui::Image>();
        barManager.healthBar->sprite = "UI/HeroHealthBar";
        // The canvas is hidden, not the bar object: the manager sits on that parent, which stays
        // active while the bar is out of sight.
        barCanvas.SetActive(false);

        // The roster's order follows the Hero calls in Build: swordsman, archer, wizard, healer.
        roster_.heroes.emplace_back(hero);
        return hero;
    }

    template <class Attack>
    void Fighter(Attack& attack, const char* projectile, float interval) {
        attack.attackInterval = interval;
        attack.firePoint = Child("FirePoint", attack.gameObject(), {0, 1.2f, 0.4f}).transform();
        attack.bulletPrefab = engine::Resources::LoadTemplate(projectile);
    }

    // The heroes stand 1.5 from the centre, one on each side. Neighbours are about 2.12 apart,
    // more than the 1.2 that two colliders of radius 0.6 take up, so they start without
    // overlapping.
    HeroRoster Build() {
        HeroRoster built;
        SwordsmanScript& swordsman =
            Hero<SwordsmanScript, SwordsmanAttackManager, SwordsmanHealthManager>(HeroType::Swordsman, {0, 0, 1.5f});
        Fighter(*swordsman.attackManager, "Projectiles/SwordSlash", 1);
        swordsman.attackManager->swordHitEffect = Effect("SwordHitEffect", swordsman.gameObject(), effects::kSteel);
        swordsman.healthManager->swordsmanScript = swordsman;
        // The shield shows in the defence stance the swordsman starts in.
        swordsman.shieldObj = Child("Shield", swordsman.gameObject());
        swordsman.swordObj = Child("Sword", swordsman.gameObject());
        // The sword starts hidden because the shield is the one on show.
        swordsman.swordObj->SetActive(false);
        swordsman.FightingEffect = Effect("FightingEffect", swordsman.gameObject(), effects::kSteel);
        swordsman.DefenseEffect = Effect("DefenseEffect", swordsman.gameObject(), effects::kSteel);
        built.swordsman = swordsman;

        ArcherScript& archer =
            Hero<ArcherScript, ArcherAttackManager, ArcherHealthManager>(HeroType::Archer, {-1.5f, 0, 0});
        Fighter(*archer.attackManager, "Projectiles/Arrow", 1);
        archer.attackManager->attackEffect = Effect("ShotEffect", archer.gameObject(), effects::kShot);
        archer.CastRapidFire = Effect("CastRapidFire", archer.gameObject(), effects::kShot);
        built.archer = archer;

        WizardScript& wizard =
            Hero<WizardScript, WizardAttackManager, WizardHealthManager>(HeroType::Wizard, {1.5f, 0, 0});
        Fighter(*wizard.attackManager, "Projectiles/Fireball", 1);
        wizard.attackManager->attackEffect = Effect("CastEffect", wizard.gameObject(), effects::kFire);
        wizard.attackManager->icyRainBulletPrefab = engine::Resources::LoadTemplate("Projectiles/IcyRain");
        wizard.CastIcyRain = Effect("CastIcyRain", wizard.gameObject(), effects::kIce);
        built.wizard = wizard;

        HealerScript& healer =
            Hero<HealerScript, HealerAttackManager, HealerHealthManager>(HeroType::Healer, {0, 0, -1.5f});
        // The healer does not go through Fighter, so its interval is set here and it gets no fire
        // point or projectile.
        healer.attackManager->attackInterval = 1;
        healer.attackManager->healParticleSystem = engine::Resources::LoadTemplate("Effects/HealEffect");
        // This is the same manager that Hero adds to, so once Build is done the healer can reach
        // all four heroes through it, itself included.
        healer.attackManager->heroesManager = roster_;
        healer.ProtectiveCharmCast = Effect("ProtectiveCharmCast", healer.gameObject(), effects::kHealing);
        built.healer = healer;
        return built;
    }

private:
    // Held by reference: the scene and the roster must outlive the builder, which lasts for one
    // call of BuildHeroes.
    engine::Scene& scene_;
    HeroesManager& roster_;
};

}  // namespace

// A second call with the same roster would add four more heroes to it.
HeroRoster BuildHeroes(engine::Scene& scene, HeroesManager& roster) { return HeroBuilder(scene, roster).Build(); }
