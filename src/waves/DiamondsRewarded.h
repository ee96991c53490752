#pragma once
#include "config/EnemyDiamondConfig.h"
#include "config/Enumerations.h"

// The diamonds a killed enemy of `enemyType` drops: the first matching setting's
// `numberOfDiamonds` with its `probability`, else 0.
int DiamondsRewarded(const EnemyDiamondConfig* config, EnemyType enemyType);
