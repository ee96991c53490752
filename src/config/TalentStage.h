#pragma once
// One stage of a hero's talent tree, unlocked at an experience level: two main and two minor talents.
#include "config/TalentScript.h"

struct TalentStage {
    int requiredLevel = 0;
    TalentScript first_main_talents{};
    TalentScript second_main_talents{};
    TalentScript first_minor_talents{};
    TalentScript second_minor_talents{};
};
