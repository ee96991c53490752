#include "scene/TemplateFactories.h"

#include <string>

#include "config/ConfigError.h"
#include "engine/Animator.h"
#include "engine/Collider.h"
#include "engine/NavAgent.h"
#include "engine/ParticleEffect.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Sound.h"
#include "engine/TimedDestroy.h"
#include "scene/TalentTemplates.h"
#include "scene/TemplateFields.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "heroes/Bullet.h"
#include "heroes/WizardIceBulletScript.h"
#include "ui/StageStepPointScript.h"
#include "waves/Enemy.h"
#include "waves/MobsVisualCritScript.h"
#include "waves/MobsVisualDamageScript.h"
#include "waves/MobsVisualRewardScript.h"

namespace {

const engine::Template* TemplateField(const engine::Template& t, const char* name) {
    const std::string path = Field<std::string>(t, name, "");
    if (path.empty()) return nullptr;
    const engine::Template* found = engine::Resources::LoadTemplate(path);
    if (!found)
        throw ConfigError(engine::Resources::PathOf(t.path, ".json").string() + ": " + name + ": no template \"" + path + "\"");
    return found;
}

engine::SceneObject& BuildEnemy(engine::Scene& scene, const engine::Template& t) {
    engine::SceneObject& o = scene.CreateObject(Field<std::string>(t, "name", t.path));
    o.SetTag("Enemy");
    Enemy& enemy = o.AddComponent<Enemy>();
    auto& collider = o.AddComponent<engine::Collider>();
    collider.SetRadius(Field<float>(t, "colliderRadius", 0.5f));
    enemy.agent = o.AddComponent<engine::NavAgent>();
    enemy.anim = o.AddComponent<engine::Animator>();
    enemy.AttackRadius = Field<float>(t, "AttackRadius", 3.0f);

    engine::SceneObject& popupPoint = scene.CreateObject("PopupPoint", &o.transform());
    popupPoint.transform().SetLocalPosition({0, Field<float>(t, "popupHeight", 2.0f), 0});
    enemy._visual_damage_spawn_point = popupPoint.transform();

    engine::SceneObject& canvas = scene.CreateObject("HealthCanvas", &o.transform());
    canvas.transform().SetLocalPosition({0, Field<float>(t, "healthBarHeight", 1.6f), 0});
    enemy.health_bar = canvas.AddComponent<engine::ui::Image>();
    enemy.health_bar->sprite = "UI/EnemyHealthBar";
    canvas.SetActive(false);
    enemy.health_canvas = canvas;

    enemy._visual_damage = TemplateField(t, "damagePopup");
    enemy._visual_crit = TemplateField(t, "critPopup");
    enemy._visual_reward = TemplateField(t, "rewardPopup");

    if (Field<bool>(t, "deathEffect", false)) {
        engine::SceneObject& effect = scene.CreateObject("DeathEffect", &o.transform());
        enemy.enemy_death_effect = effect.AddComponent<engine::ParticleEffect>();
    }
    if (const std::string sound = Field<std::string>(t, "deathSound", ""); !sound.empty()) {
        auto& source = o.AddComponent<engine::SoundSource>();
        source.clip = {sound};
        enemy.death_sound = source;
    }
    return o;
}

engine::SceneObject& BuildDamagePopup(engine::Scene& scene, const engine::Template& t) {
    engine::SceneObject& o = scene.CreateObject(Field<std::string>(t, "name", "DamagePopup"));
    o.AddComponent<MobsVisualDamageScript>();
    return o;
}

engine::SceneObject& BuildTimedPopup(engine::Scene& scene, const engine::Template& t, const char* name) {
    engine::SceneObject& o = scene.CreateObject(Field<std::string>(t, "name", name));
    o.AddComponent<engine::TimedDestroy>().seconds = Field<float>(t, "lifetime", 1.0f);
    return o;
}

engine::SceneObject& BuildCritMarker(engine::Scene& scene, const engine::Template& t) {
    engine::SceneObject& o = BuildTimedPopup(scene, t, "CritMarker");
    o.AddComponent<MobsVisualCritScript>();
    return o;
}

engine::SceneObject& BuildRewardPopup(engine::Scene& scene, const engine::Template& t) {
    engine::SceneObject& o = BuildTimedPopup(scene, t, "RewardPopup");
    o.AddComponent<MobsVisualRewardScript>();
    return o;
}

// A projectile: a trigger sphere that flies to its aim, with an explosion effect it leaves behind.
engine::SceneObject& BuildBullet(engine::Scene& scene, const engine::Template& t) {
    engine::SceneObject& o = scene.CreateObject(Field<std::string>(t, "name", "Bullet"));
    Bullet& bullet = o.AddComponent<Bullet>();
    bullet.speed = Field<float>(t, "speed", 10.0f);
    auto& collider = o.AddComponent<engine::Collider>();
    collider.SetRadius(Field<float>(t, "colliderRadius", 0.6f));
    collider.SetTrigger(true);
    engine::SceneObject& explosion = scene.CreateObject("Explosion", &o.transform());
    bullet.bullet_explosion = explosion.AddComponent<engine::ParticleEffect>();
    if (const std::string sound = Field<std::string>(t, "explosionSound", ""); !sound.empty()) {
        auto& source = explosion.AddComponent<engine::SoundSource>();
        source.clip = {sound};
        bullet.audio_explosion = source;
    }
    return o;
}

engine::SceneObject& BuildIcyRain(engine::Scene& scene, const engine::Template& t) {
    engine::SceneObject& o = scene.CreateObject(Field<std::string>(t, "name", "IcyRain"));
    WizardIceBulletScript& ice = o.AddComponent<WizardIceBulletScript>();
    ice.icyRain = o.AddComponent<engine::ParticleEffect>();
    return o;
}

// A particle effect that plays where it is put and goes when it is done.
engine::SceneObject& BuildEffect(engine::Scene& scene, const engine::Template& t) {
    engine::SceneObject& o = BuildTimedPopup(scene, t, "Effect");
    o.AddComponent<engine::ParticleEffect>();
    return o;
}

engine::SceneObject& BuildUiItem(engine::Scene& scene, const engine::Template& t) {
    engine::SceneObject& o = scene.CreateObject(Field<std::string>(t, "name", "UiItem"));
    o.AddComponent<engine::ui::Image>().sprite = Field<std::string>(t, "sprite", "");
    return o;
}

engine::SceneObject& BuildStageStepPoint(engine::Scene& scene, const engine::Template& t) {
    engine::SceneObject& o = BuildUiItem(scene, t);
    auto& point = o.AddComponent<StageStepPointScript>();
    point._image = *o.GetComponent<engine::ui::Image>();
    point.unactive = Field<std::string>(t, "unactive", "");
    point.active = Field<std::string>(t, "active", "");
    return o;
}

}  // namespace

void RegisterTemplateFactories() {
    engine::Resources::RegisterFactory("Enemy", BuildEnemy);
    engine::Resources::RegisterFactory("DamagePopup", BuildDamagePopup);
    engine::Resources::RegisterFactory("CritMarker", BuildCritMarker);
    engine::Resources::RegisterFactory("RewardPopup", BuildRewardPopup);
    engine::Resources::RegisterFactory("UiItem", BuildUiItem);
    engine::Resources::RegisterFactory("Bullet", BuildBullet);
    engine::Resources::RegisterFactory("IcyRain", BuildIcyRain);
    engine::Resources::RegisterFactory("Effect", BuildEffect);
    engine::Resources::RegisterFactory("StageStepPoint", BuildStageStepPoint);
    engine::Resources::RegisterFactory("TalentStage", BuildTalentStage);
}
