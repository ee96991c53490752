#pragma once
// A hero's fixed settings: how far it attacks and how long its skill cools down.
#include "config/Enumerations.h"

struct HeroConfigurableSettings {
    HeroType heroType = HeroType::Swordsman;
    float AttackRadius = 5;
    float CoolDownSeconds = 5;
};
