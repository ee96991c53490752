#pragma once
#include "engine/Sequence.h"
#include "engine/ui/CanvasGroup.h"

// Fades a canvas group to alpha 1 (isActive) or 0 over `fadeDuration` seconds of scaled game
// time, the first step in the frame it starts. A group being shown takes input at once; one
// being hidden keeps it until the fade ends. A group destroyed meanwhile ends the fade quietly.
engine::Sequence FadeCanvasGroup(bool isActive, engine::Ref<engine::ui::CanvasGroup> group, float fadeDuration);
