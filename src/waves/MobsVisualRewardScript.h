#pragma once
#include <string>

#include "engine/Component.h"

// The popup that shows what a killed enemy paid.
class MobsVisualRewardScript final : public engine::Component {
public:
    float silver = 0, gold = 0;
    int diamonds = 0;
    std::string text;

    void SetUpReward(float silverReward, float goldReward, int diamondReward);
    void Inspect(engine::Inspector& in) const override { in.Field("text", text); }
};
