#pragma once
#include "config/Enumerations.h"
#include "progression/ExploreUpgradeCardScript.h"

// A shop card of one hero. It first reads itself before its first frame, then on every enable;
// an enable before the first frame does nothing.
class HeroExploreUpgradeCardScript : public ExploreUpgradeCardScript {
public:
    HeroType heroType = HeroType::Swordsman;
    bool isButtonStarted = false;

    void OnEnabled() override {
        if (isButtonStarted) SetUpCard();
    }
    void OnBeforeFirstFrame() override {
        SetUpCard();
        isButtonStarted = true;
    }
};
