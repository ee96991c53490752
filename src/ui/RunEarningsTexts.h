#pragma once
#include "engine/ui/Text.h"

// The three "earned" lines the game-end and stage-completed pages share, from the wallet and
// the talents manager.
void ShowRunEarnings(const engine::Ref<engine::ui::Text>& gold, const engine::Ref<engine::ui::Text>& diamonds,
                     const engine::Ref<engine::ui::Text>& experience);
