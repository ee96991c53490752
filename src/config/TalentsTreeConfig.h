/*
 * Pairs one hero type with the list of talent stages that make up its tree.
 */
#pragma once
#include <vector>

#include "config/Enumerations.h"
#include "config/TalentStage.h"

struct TalentsTreeConfig {
    HeroType talentTreeOfHero = HeroType::Swordsman;
    std::vector<TalentStage> talent_levels;
};
