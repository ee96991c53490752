#pragma once
#include <string>
#include <vector>

// Builds scene objects from template JSON ("kind": "Enemy", "DamagePopup", ...). Registered
// once; Scene::Instantiate picks the factory by kind.
void RegisterTemplateFactories();

// A template the content uses, and what names it (for the message when it is missing).
struct NamedTemplate {
    std::string resourcePath;  // "EnemiesPrefabs/Easy"
    std::string namedBy;       // "assets/Configs/Waves/GameWavesConfig.json"
};

// Loads every template and the ones they name, and checks them against their kind the way
// configuration files are checked: throws ConfigError naming the file and the field. Run at
// start-up, so that a broken template stops the game there rather than inside a wave.
void CheckTemplates(const std::vector<NamedTemplate>& templates);
