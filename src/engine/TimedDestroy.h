#pragma once
#include "engine/Component.h"

// Destroys its scene object a while after it is first started (popups, detached effects).
namespace engine {

class TimedDestroy final : public Component {
public:
    float seconds = 1;
    void OnBeforeFirstFrame() override { StartSequence(Run()); }

private:
    Sequence Run();
};

}  // namespace engine
