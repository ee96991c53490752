#pragma once
#include "engine/Scene.h"
#include "heroes/ArcherScript.h"
#include "heroes/HealerScript.h"
#include "heroes/HeroesManager.h"
#include "heroes/SwordsmanScript.h"
#include "heroes/WizardScript.h"

struct HeroRoster {
    engine::Ref<SwordsmanScript> swordsman;
    engine::Ref<ArcherScript> archer;
    engine::Ref<WizardScript> wizard;
    engine::Ref<HealerScript> healer;
};

// The four heroes around the turret, each with its components, effects, sounds, health bar and
// projectile templates, added to `roster` in the order swordsman, archer, wizard, healer.
HeroRoster BuildHeroes(engine::Scene& scene, HeroesManager& roster);
