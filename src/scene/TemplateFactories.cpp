/*
 * Turns template JSON into scene objects, and checks that JSON beforehand.
 * RegisterTemplateFactories ties each kind name to a builder; a builder creates an object, adds
 * its components and fills them from the template's fields, with a default for each one left out.
 * CheckTemplates follows templates through the names they hold and compares their fields with
 * FieldTables. It looks kinds up among the registered factories, so registration has to come
 * first. Builders and tables are kept in step by hand: a field added to a builder of a listed kind
 * needs its entry in the table too, or the check rejects templates that use it.
 */
#include "scene/TemplateFactories.h"

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "config/ConfigError.h"
#include "engine/Animator.h"
#include "engine/Collider.h"
#include "engine/NavAgent.h"
#include "engine/ParticleEffect.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Sound.h"
#include "engine/TimedDestroy.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "heroes/Bullet.h"
#include "heroes/WizardIceBulletScript.h"
#include "scene/EffectColours.h"
#include "scene/TalentTemplates.h"
#include "scene/TemplateFields.h"
#include "ui/StageStepPointScript.h"
#include "waves/Enemy.h"
#include "waves/MobsVisualCritScript.h"
#include "waves/MobsVisualDamageScript.h"
#include "waves/MobsVisualRewardScript.h"

namespace {

// TextField returns its fallback by reference, so an empty default must outlive the call; a
// temporary string would leave the caller with a dangling reference.
const std::string& NoText() {
    static const std::string none;
    return none;
}

// Gives null when the field is absent or empty, which means the template names nothing there. A
// name that leads to no template is an error instead, reported with the file and field that hold
// it.
const engine::Template* TemplateField(const engine::Template& t, const char* name) {
    const std::string& path = TextField(t, name, NoText());
    if (path.empty()) return nullptr;
    const engine::Template* found = engine::Resources::LoadTemplate(path);
    if (!found)
        throw ConfigError(engine::Resources::PathOf(t.path, ".json").string() + ": " + name + ": no template \"" +
                          path + "\"");
    return found;
}

// An enemy without a name field takes the template's path as its name. The components are added
// before the kind is filled in, and the enemy keeps references to its agent and animator.
engine::SceneObject& BuildEnemy(engine::Scene& scene, const engine::Template& t) {
    engine::SceneObject& o = scene.CreateObject(TextField(t, "name", t.path));
    o.SetTag("Enemy");
    Enemy& enemy = o.AddComponent<Enemy>();
    auto& collider = o.AddComponent<engine::Collider>();
    collider.SetRadius(Field<float>(t, "colliderRadius", 0.5f));
    enemy.agent = o.AddComponent<engine::NavAgent>();
    enemy.anim = o.AddComponent<engine::Animator>();
    enemy.AttackRadius = Field<float>(t, "AttackRadius", 3.0f);

    // The popup point, the health bar and the death effect are made when first needed.
    EnemyKind kind;
    kind.popupHeight = Field<float>(t, "popupHeight", 2.0f);
    kind.hasHealthBar = true;
    kind.healthBarHeight = Field<float>(t, "healthBarHeight", 1.6f);
    kind.hasDeathEffect = Field<bool>(t, "deathEffect", false);

    // Each popup is optional: a field left out leaves a null pointer in the kind.
    kind._visual_damage = TemplateField(t, "damagePopup");
    kind._visual_crit = TemplateField(t, "critPopup");
    kind._visual_reward = TemplateField(t, "rewardPopup");
    // An absent or empty sound leaves the kind's death sound as it was; otherwise the kind points
    // at a clip obtained by name through Shared.
    if (const std::string& sound = TextField(t, "deathSound", NoText()); !sound.empty())
        kind.deathSound = &engine::SoundClip::Shared(sound);
    // Handed over last, once every field of the local kind is set.
    enemy.SetKind(kind);
    return o;
}

// Where an enemy fell: an effect that plays there and goes by itself once done.
engine::SceneObject& BuildDeathEffect(engine::Scene& scene, const engine::Template&) {
    engine::SceneObject& o = scene.CreateObject("DeathEffect");
    o.AddComponent<engine::TimedDestroy>().seconds = 3;
    o.AddComponent<engine::ParticleEffect>().color = effects::kEnemyDeath;
    return o;
}

// Unlike the crit and reward popups it gets no timed removal here, and its table accepts no
// lifetime field.
engine::SceneObject& BuildDamagePopup(engine::Scene& scene, const engine::Template& t) {
    engine::SceneObject& o = scene.CreateObject(Field<std::string>(t, "name", "DamagePopup"));
    o.AddComponent<MobsVisualDamageScript>();
    return o;
}

// The base of the crit marker, the reward popup and the plain effect: an object that is destroyed
// after its lifetime, one second unless the template says otherwise. The name passed in is used
// only when the template gives none.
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
    bullet.sprite = Field<std::string>(t, "sprite", "Effects/Arrow");
    bullet.spriteLength = Field<float>(t, "length", 1.1f);
    auto& collider = o.AddComponent<engine::Collider>();
    collider.SetRadius(Field<float>(t, "colliderRadius", 0.6f));
    collider.SetTrigger(true);
    // The explosion is a child object, so it moves with the projectile while the bullet keeps
    // direct references to its effect and sound.
    engine::SceneObject& explosion = scene.CreateObject("Explosion", &o.transform());
    bullet.bullet_explosion = explosion.AddComponent<engine::ParticleEffect>();
    bullet.bullet_explosion->color = effects::kFire;
    // Without a sound name no source is added and the bullet's audio reference stays unset.
    if (const std::string sound = Field<std::string>(t, "explosionSound", ""); !sound.empty()) {
        auto& source = explosion.AddComponent<engine::SoundSource>();
        source.clip = {sound};
        bullet.audio_explosion = source;
    }
    return o;
}

// The script and its particle effect share one object here, with no child as the bullet has. The
// template can change only the name.
engine::SceneObject& BuildIcyRain(engine::Scene& scene, const engine::Template& t) {
    engine::SceneObject& o = scene.CreateObject(Field<std::string>(t, "name", "IcyRain"));
    WizardIceBulletScript& ice = o.AddComponent<WizardIceBulletScript>();
    ice.icyRain = o.AddComponent<engine::ParticleEffect>();
    ice.icyRain->color = effects::kIce;
    return o;
}

// A particle effect that plays where it is put and goes when it is done.
engine::SceneObject& BuildEffect(engine::Scene& scene, const engine::Template& t) {
    engine::SceneObject& o = BuildTimedPopup(scene, t, "Effect");
    auto& effect = o.AddComponent<engine::ParticleEffect>();
    // When the text yields no colour, as when the field is absent, the effect keeps the colour it
    // was made with.
    if (const auto color = engine::ui::RichText::ParseColor(Field<std::string>(t, "color", ""))) effect.color = *color;
    return o;
}

engine::SceneObject& BuildUiItem(engine::Scene& scene, const engine::Template& t) {
    engine::SceneObject& o = scene.CreateObject(Field<std::string>(t, "name", "UiItem"));
    o.AddComponent<engine::ui::Image>().sprite = Field<std::string>(t, "sprite", "");
    // An item that flies (a coin to its counter) stands where its transform is, at this size.
    if (const float size = Field<float>(t, "flyingSize", 0); size > 0) {
        auto& placement = o.AddComponent<engine::ui::RectTransform>();
        placement.placedByTransform = true;
        placement.sizeDelta = {size, size};
    }
    return o;
}

// Extends the plain UI item, whose sprite is the picture shown at first. The image can be
// dereferenced without a test because BuildUiItem adds one to every item.
engine::SceneObject& BuildStageStepPoint(engine::Scene& scene, const engine::Template& t) {
    engine::SceneObject& o = BuildUiItem(scene, t);
    auto& point = o.AddComponent<StageStepPointScript>();
    point._image = *o.GetComponent<engine::ui::Image>();
    point.unactive = Field<std::string>(t, "unactive", "");
    point.active = Field<std::string>(t, "active", "");
    return o;
}

// What a kind of template may hold. Every field is optional (the builders have defaults), but one
// that is there must be of its type, and a field no builder reads is a misspelling.
enum class FieldType { Text, Number, Flag, TemplateName, Colour };
// The name is only a view, so it must refer to text that lives on, as the literals in the tables
// do.
struct FieldSpec {
    std::string_view name;
    FieldType type;
};
// The fields of the kinds whose templates are checked field by field; a kind that is not listed
// here is checked for its factory only.
const std::map<std::string, std::vector<FieldSpec>, std::less<>>& FieldTables() {
    using enum FieldType;
    // Built at the first call and kept for the program's life, so pointers to its entries stay
    // valid. A kind with an empty list is still checked: it may hold the common fields and nothing
    // else. Kinds such as TalentStage are absent and so are not checked field by field.
    static const std::map<std::string, std::vector<FieldSpec>, std::less<>> tables{
        {"Enemy",
         {{"colliderRadius", Number},
          {"AttackRadius", Number},
          {"popupHeight", Number},
          {"healthBarHeight", Number},
          {"damagePopup", TemplateName},
          {"critPopup", TemplateName},
          {"rewardPopup", TemplateName},
          {"deathEffect", Flag},
          {"deathSound", Text}}},
        {"DamagePopup", {}},
        {"CritMarker", {{"lifetime", Number}}},
        {"RewardPopup", {{"lifetime", Number}}},
        {"UiItem", {{"sprite", Text}, {"flyingSize", Number}}},
        {"Bullet",
         {{"speed", Number},
          {"colliderRadius", Number},
          {"explosionSound", Text},
          {"sprite", Text},
          {"length", Number}}},
        {"IcyRain", {}},
        {"Effect", {{"lifetime", Number}, {"color", Colour}}},
        {"StageStepPoint", {{"sprite", Text}, {"unactive", Text}, {"active", Text}}},
    };
    return tables;
}

// Whole and fractional numbers both count as Number, so 3 and 0.5 pass alike, but a quoted "3"
// does not. A colour has to be a text that also parses as one; a template name is only tested for
// being a text here, and CheckTemplate follows it.
bool HasType(const nlohmann::json& value, FieldType type) {
    switch (type) {
        case FieldType::Text:
        case FieldType::TemplateName: return value.is_string();
        case FieldType::Number: return value.is_number();
        case FieldType::Flag: return value.is_boolean();
        case FieldType::Colour: return value.is_string() && engine::ui::RichText::ParseColor(value.get<std::string>());
    }
    return false;
}

// The wording follows "expected" in the error message, as in "expected a number, found string".
const char* TypeName(FieldType type) {
    switch (type) {
        case FieldType::Text: return "a text";
        case FieldType::TemplateName: return "a template name";
        case FieldType::Number: return "a number";
        case FieldType::Flag: return "true or false";
        case FieldType::Colour: return "a colour \"#RRGGBB\"";
    }
    return "";
}

// Looks through the fields common to all kinds first, then the kind's own; null means the name is
// unknown. The result points into the static array or into the list passed in, so it must not
// outlive that list.
const FieldSpec* FindField(const std::vector<FieldSpec>& fields, std::string_view name) {
    static const FieldSpec kCommon[] = {{"kind", FieldType::Text}, {"name", FieldType::Text}};
    for (const FieldSpec& f : kCommon)
        if (f.name == name) return &f;
    for (const FieldSpec& f : fields)
        if (f.name == name) return &f;
    return nullptr;
}

// Checks one template and then, depth first, those it names. The text passed on as namedBy grows
// from the file and field, so a missing popup is reported with the enemy file and, say,
// damagePopup as its source.
void CheckTemplate(const std::string& resourcePath, const std::string& namedBy, std::set<std::string>& checked) {
    // Recorded before the work starts: a template named by many is checked once, and templates
    // that name each other in a circle do not recurse for ever.
    if (!checked.insert(resourcePath).second) return;
    const std::string file = engine::Resources::PathOf(resourcePath, ".json").string();
    const engine::Template* t = nullptr;
    try {
        t = engine::Resources::LoadTemplate(resourcePath);
    } catch (const engine::ResourceError& e) {
        // Rethrown as the error type used for content, so a caller has one type to catch whether
        // loading or checking failed.
        throw ConfigError(e.what());
    }
    if (!t) throw ConfigError(file + ": file not found (named by " + namedBy + ")");
    const auto kindField = t->data.find("kind");
    if (kindField == t->data.end()) throw ConfigError(file + ": kind: missing field");
    if (!kindField->is_string()) throw ConfigError(file + ": kind: expected a text, found " + kindField->type_name());
    const std::string kindName = kindField->get<std::string>();
    // Depends on the factories being registered already; before that, every kind would be refused
    // here.
    if (!engine::Resources::FindFactory(kindName))
        throw ConfigError(file + ": kind: no template kind \"" + kindName + "\"");
    const auto table = FieldTables().find(kindName);
    if (table == FieldTables().end()) return;
    for (const auto& [name, value] : t->data.items()) {
        const FieldSpec* spec = FindField(table->second, name);
        if (!spec) throw ConfigError(file + ": " + name + ": unknown field");
        if (!HasType(value, spec->type))
            throw ConfigError(file + ": " + name + ": expected " + TypeName(spec->type) + ", found " +
                              value.type_name());
        // An empty name means none, just as TemplateField treats it, so there is nothing to
        // follow.
        if (spec->type == FieldType::TemplateName && !value.get<std::string>().empty())
            CheckTemplate(value.get<std::string>(), file + ": " + name, checked);
    }
}

}  // namespace

// One set serves the whole list, so templates shared between entries are not checked again. The
// first problem found throws and ends the run.
void CheckTemplates(const std::vector<NamedTemplate>& templates) {
    std::set<std::string> checked;
    for (const NamedTemplate& t : templates) CheckTemplate(t.resourcePath, t.namedBy, checked);
}

// The names are the exact, case-sensitive values of a template's "kind" field. A new kind needs a
// line here, and an entry in FieldTables if its fields are to be checked.
void RegisterTemplateFactories() {
    engine::Resources::RegisterFactory("Enemy", BuildEnemy);
    engine::Resources::RegisterFactory("DeathEffect", BuildDeathEffect);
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
