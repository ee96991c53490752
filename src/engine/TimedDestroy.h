#pragma once
#include "engine/Component.h"

// Ends its scene object a while after it is first started (popups, detached effects): gives it
// back to the scene's pool it came from, else destroys it. A pooled copy shown again
// counts its time afresh.
namespace engine {

class TimedDestroy final : public Component {
public:
    float seconds = 1;
    void OnBeforeFirstFrame() override {
        begun_ = true;
        StartSequence(Run());
    }
    void OnEnabled() override {
        if (!begun_) return;
        StopAllSequences();
        StartSequence(Run());
    }

private:
    Sequence Run();
    bool begun_ = false;
};

}  // namespace engine
