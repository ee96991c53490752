#pragma once
// The chance that a killed enemy of a type drops diamonds, and how many.
#include "config/Enumerations.h"

struct EnemyDiamondSettings {
    EnemyType enemyType = EnemyType::Easy;
    int numberOfDiamonds = 0;
    float probability = 0;
};
