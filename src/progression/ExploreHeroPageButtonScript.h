#pragma once
#include "engine/Component.h"
#include "engine/SceneObject.h"

// The highlight of a shop hero button.
class ExploreHeroPageButtonScript final : public engine::Component {
public:
    engine::Ref<engine::SceneObject> buttonHighlighter;
    void TurnButton(bool turn) {
        if (buttonHighlighter) buttonHighlighter->SetActive(turn);
    }
};
