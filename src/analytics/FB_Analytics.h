#pragma once
#include "engine/Component.h"

// Reports an app activation to the social network each time the application starts or comes
// back into focus, initialising its SDK first when needed.
class FB_Analytics final : public engine::Component {
public:
    void OnBeforeFirstFrame() override { ActivateApp(); }
    void OnFocusChanged(bool focused) override {
        if (focused) ActivateApp();
    }

private:
    static void ActivateApp();
};
