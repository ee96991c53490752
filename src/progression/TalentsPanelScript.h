#pragma once
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "config/TalentsTreeConfig.h"
#include "engine/Component.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "progression/TalentLvlAndExperiencePanel.h"
#include "progression/TalentStagePanelScript.h"

class MenuPagesManager;

// The talent page: builds every hero's tree of stage panels shortly after start (which also
// gives the bonuses of owned talents to the talents manager) and refreshes the cards whenever
// the page opens or a run ends.
class TalentsPanelScript final : public engine::Component {
public:
    static constexpr float kBuildDelay = 0.1f;

    std::vector<std::shared_ptr<const TalentsTreeConfig>> talentsTreeConfig;
    const engine::Template* talentLevelObj = nullptr;
    std::vector<engine::Ref<engine::Transform>> levels_holder;
    engine::Ref<TalentLvlAndExperiencePanel> talentLvlAndExperiencePanel;
    engine::Ref<MenuPagesManager> menuPagesManager;
    engine::Ref<TalentStagePanelScript> lastTalentStagePanelScript;
    std::map<HeroType, std::vector<engine::Ref<TalentStagePanelScript>>> created_talent_levels;
    // Scene-set: where a new stage panel goes in its tree's column (its holder's layout), given
    // its position in the tree; without it the panel stays where it was made.
    std::function<void(engine::SceneObject& stage, std::size_t index)> placeStage;

    void UpdateAllHeroPages();
    void UpdatePanel(HeroType heroType);
    const std::vector<engine::Ref<TalentStagePanelScript>>& StagesOf(HeroType heroType) {
        return created_talent_levels[heroType];
    }

    void OnBeforeFirstFrame() override;
    void Inspect(engine::Inspector& in) const override;

private:
    engine::Sequence BuildTrees();
};
