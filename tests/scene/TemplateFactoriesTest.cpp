/*
 * Writes template files into temporary assets and checks how they are validated and then used to
 * make enemies. CheckTemplates is given one enemy template and follows the names in its fields to
 * further templates, stopping with a ConfigError at the first thing it rejects. The tests start
 * from intact documents, spoil one spot at a time and compare the message. The last test loads
 * templates through Resources and looks at the kind data the resulting enemies hold.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "config/ConfigError.h"
#include "config/TempAssets.h"
#include "engine/Scene.h"
#include "scene/TemplateFactories.h"
#include "waves/Enemy.h"

namespace {

using nlohmann::json;

// An intact enemy document. Its damagePopup and critPopup name the two other templates the fixture
// writes, so a check that starts here reaches those files as well.
json EnemyTemplate() {
    return {{"kind", "Enemy"},
            {"name", "EnemyEasy"},
            {"colliderRadius", 0.5},
            {"AttackRadius", 3},
            {"popupHeight", 1.8},
            {"healthBarHeight", 1.4},
            {"damagePopup", "Popups/DamagePopup"},
            {"critPopup", "Popups/CritMarker"},
            {"rewardPopup", ""},
            {"deathEffect", true},
            {"deathSound", "Sounds/EnemyDeath"}};
}

json CritMarkerTemplate() { return {{"kind", "CritMarker"}, {"lifetime", 0.8}}; }

// Works on its own copy, so the caller's document stays as it was. A field that is not there yet
// is added, which is how the misspelt field gets in beside the correct one.
json With(json document, const char* field, json value) {
    document[field] = std::move(value);
    return document;
}

// Each test gets its own assets holding three intact templates, a set that passes the check until
// the test changes it.
class TemplateCheck : public ::testing::Test {
protected:
    TemplateCheck() {
        RegisterTemplateFactories();
        assets.Write("EnemiesPrefabs/Easy", EnemyTemplate());
        assets.Write("Popups/DamagePopup", {{"kind", "DamagePopup"}, {"name", "DamagePopup"}});
        assets.Write("Popups/CritMarker", CritMarkerTemplate());
    }
    // The message CheckTemplates stops with, or "" when it passes.
    std::string Check() {
        // Tests rewrite files between checks; without this, a template kept from an earlier check
        // could stand in for the changed file.
        engine::Resources::ClearCache();
        try {
            // The second text says who asks for the template. It comes back in the message when
            // that file is missing: "named by the waves".
            CheckTemplates({{"EnemiesPrefabs/Easy", "the waves"}});
        } catch (const ConfigError& e) {
            return e.what();
        }
        return "";
    }
    TempAssets assets;
};

TEST_F(TemplateCheck, AnIntactTemplateAndTheOnesItNamesPass) {
    EXPECT_EQ(Check(), "");
    json selfNamed = EnemyTemplate();
    selfNamed["rewardPopup"] = "EnemiesPrefabs/Easy";  // checked once, not forever
    assets.Write("EnemiesPrefabs/Easy", selfNamed);
    EXPECT_EQ(Check(), "");
}

TEST_F(TemplateCheck, ABrokenTemplateStopsTheStartNamingTheFileAndTheField) {
    const std::string easy = assets.FileOf("EnemiesPrefabs/Easy");
    const std::string crit = assets.FileOf("Popups/CritMarker");
    // Messages are compared whole, path included. A broken template reached through another is
    // reported under its own path, while a missing one is reported with the file and field that
    // named it.
    const struct {
        const char* name;
        const char* resource;  // the template spoilt
        json document;
        std::string message;
    } cases[] = {
        {"TopLevelArray", "EnemiesPrefabs/Easy", json::array({1, 2}), easy + ": the top level is array, not an object"},
        {"NoKind", "EnemiesPrefabs/Easy", json{{"name", "x"}}, easy + ": kind: missing field"},
        {"KindNotText", "EnemiesPrefabs/Easy", With(EnemyTemplate(), "kind", 5),
         easy + ": kind: expected a text, found number"},
        {"UnknownKind", "EnemiesPrefabs/Easy", With(EnemyTemplate(), "kind", "Dragon"),
         easy + ": kind: no template kind \"Dragon\""},
        {"NumberAsText", "EnemiesPrefabs/Easy", With(EnemyTemplate(), "colliderRadius", "big"),
         easy + ": colliderRadius: expected a number, found string"},
        {"FlagAsNumber", "EnemiesPrefabs/Easy", With(EnemyTemplate(), "deathEffect", 1),
         easy + ": deathEffect: expected true or false, found number"},
        {"MisspeltField", "EnemiesPrefabs/Easy", With(EnemyTemplate(), "damagePopop", "Popups/DamagePopup"),
         easy + ": damagePopop: unknown field"},
        {"NamedTemplateMissing", "EnemiesPrefabs/Easy", With(EnemyTemplate(), "damagePopup", "Popups/Nothing"),
         assets.FileOf("Popups/Nothing") + ": file not found (named by " + easy + ": damagePopup)"},
        {"NamedTemplateBroken", "Popups/CritMarker", With(CritMarkerTemplate(), "lifetime", "long"),
         crit + ": lifetime: expected a number, found string"},
    };
    for (const auto& c : cases) {
        // Puts the case's name into any failure below, since all the cases share the same lines.
        SCOPED_TRACE(c.name);
        assets.Write(c.resource, c.document);
        EXPECT_EQ(Check(), c.message);
        // Mended for the next case.
        assets.Write("EnemiesPrefabs/Easy", EnemyTemplate());
        assets.Write("Popups/CritMarker", CritMarkerTemplate());
    }
    // The loop has just mended this file, so its absence is the only thing wrong. No template
    // field names it, so the message gives the text handed to CheckTemplates instead.
    std::filesystem::remove(easy);
    EXPECT_EQ(Check(), easy + ": file not found (named by the waves)");
    // 1e999 is beyond the range of a double, whose largest value is about 1.8e308, so the parser
    // refuses it although it is written like a number. It has to go in as raw text, because a json
    // value could not carry it.
    assets.WriteText("EnemiesPrefabs/Easy", "{\"kind\": \"Enemy\", \"AttackRadius\": 1e999}");
    // rfind from position 0 can match only at the start, so this checks the beginning and leaves
    // the parser's own wording open.
    EXPECT_EQ(Check().rfind(easy + ": not valid JSON: ", 0), 0u);
}

// The enemies made from one template share one copy of what it sets for them all; another
// template's values, or an enemy made without one, have their own.
TEST_F(TemplateCheck, EnemiesOfOneTemplateShareOneKindWithItsValues) {
    // Differs from Easy in popupHeight alone, 2.5 against 1.8, so the two kinds must be separate
    // while the popups they name stay the same.
    assets.Write("EnemiesPrefabs/Higher", With(EnemyTemplate(), "popupHeight", 2.5));
    engine::Resources::ClearCache();
    engine::Scene scene;
    // The enemy belongs to the scene, so the reference holds only as long as the scene and the
    // object live.
    const auto make = [&](const char* path) -> Enemy& {
        return *scene.Instantiate(*engine::Resources::LoadTemplate(path), {}, engine::Quaternion::Identity())
                    ->GetComponent<Enemy>();
    };
    const Enemy& first = make("EnemiesPrefabs/Easy");
    const Enemy& second = make("EnemiesPrefabs/Easy");
    const Enemy& higher = make("EnemiesPrefabs/Higher");
    // Addresses are compared, not values: two equal copies would fail here.
    EXPECT_EQ(&first.kind(), &second.kind());
    EXPECT_NE(&first.kind(), &higher.kind());
    EXPECT_FLOAT_EQ(first.kind().popupHeight, 1.8f);
    EXPECT_FLOAT_EQ(higher.kind().popupHeight, 2.5f);
    EXPECT_EQ(first.kind()._visual_damage, engine::Resources::LoadTemplate("Popups/DamagePopup"));
    EXPECT_EQ(first.kind()._visual_crit, engine::Resources::LoadTemplate("Popups/CritMarker"));
    EXPECT_EQ(first.kind()._visual_reward, nullptr);
    EXPECT_EQ(higher.kind()._visual_crit, first.kind()._visual_crit);
    EXPECT_TRUE(first.kind().hasHealthBar);
    EXPECT_TRUE(first.kind().hasDeathEffect);

    // Made after the templated enemies, to show that none of their values leak into an enemy that
    // has no template.
    const Enemy& bare = scene.CreateObject("Bare").AddComponent<Enemy>();
    EXPECT_FALSE(bare.kind().hasHealthBar);
    EXPECT_FALSE(bare.kind().hasDeathEffect);
    EXPECT_EQ(bare.kind()._visual_damage, nullptr);
}

}  // namespace
