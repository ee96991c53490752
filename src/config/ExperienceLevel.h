/*
 * Holds one experience threshold, the entry type of the list in ExperienceLevelsConfig.
 */
#pragma once

struct ExperienceLevel {
    int NeededExperience = 0;
};
