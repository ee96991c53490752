#pragma once
#include "engine/Scene.h"
#include "upgrades/UpdateCardsPanelManager.h"

// The card offer inside its overlay page: three standard card slots, two special ones, the
// purchase counter, the reroll button with its price and the skip button with its gift.
void BuildCardOfferPanel(engine::Scene& scene, engine::SceneObject& page, UpdateCardsPanelManager& panel);
