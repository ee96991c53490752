#pragma once
#include <vector>

#include "engine/Component.h"
#include "progression/ExploreHeroPageButtonScript.h"

// Highlights the shop hero button last pressed and no other.
class ExplorationHeroPageButtonsManager final : public engine::Component {
public:
    std::vector<engine::Ref<ExploreHeroPageButtonScript>> heroPageButtons;

    void TurnButton(const engine::Ref<ExploreHeroPageButtonScript>& clicked_button) {
        for (const auto& b : heroPageButtons)
            if (b) b->TurnButton(b.Is(clicked_button.Get()));
    }
};
