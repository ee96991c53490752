/*
 * Copies the level figures it is given into its fields, then into the bar and the two texts.
 */
#include "progression/TalentLvlAndExperiencePanel.h"

#include "engine/Format.h"

void TalentLvlAndExperiencePanel::UpdatePanel(int experience, int neededExperience, int talantLevel) {
    curLevelExperience = experience;
    curLevelNeededExperience = neededExperience;
    curTalantLevel = talantLevel;
    if (experienceBar)
        experienceBar->value =
            neededExperience != 0 ? static_cast<float>(experience) / static_cast<float>(neededExperience) : 1.0f;
    engine::ui::SetText(curExperienceToNeededText, engine::Format("{0}/{1}", experience, neededExperience));
    // Levels count from 0 in code, so 0 shows as LEVEL 1.
    engine::ui::SetText(curTalantLevelText, engine::Format("LEVEL {0}", talantLevel + 1));
}
