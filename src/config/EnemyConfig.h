#pragma once
// One group of enemies of a wave: `count` enemies of one type, spawned over the wave's duration.
#include "config/Enumerations.h"

struct EnemyConfig {
    EnemyType _enemy_type = EnemyType::Easy;
    int count = 0;
    float health = 0;
    float attack = 0;
    float speed = 0;
    float rewardSilver = 0;
    float rewardGold = 0;
    float rewardExperience = 0;
};
