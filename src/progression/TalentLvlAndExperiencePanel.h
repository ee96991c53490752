#pragma once
#include "engine/Component.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

// The talent page's experience level and its bar. The bar is full when the level needs nothing.
class TalentLvlAndExperiencePanel final : public engine::Component {
public:
    engine::Ref<engine::ui::Slider> experienceBar;
    engine::Ref<engine::ui::Text> curExperienceToNeededText, curTalantLevelText;
    int curLevelExperience = 0, curLevelNeededExperience = 0, curTalantLevel = 0;

    void UpdatePanel(int experience, int neededExperience, int talantLevel);

    void Inspect(engine::Inspector& in) const override {
        in.Field("experienceBar", experienceBar ? experienceBar->value : 0.0f);
        in.Field("curExperienceToNeededText", curExperienceToNeededText);
        in.Field("curTalantLevelText", curTalantLevelText);
    }
};
