#pragma once

// The developer's debug options: currencies and experience on demand.
class CustomSRDebugOptions {
public:
    static CustomSRDebugOptions& Instance();

    // What the debug page's buttons add.
    static constexpr float kGold = 1000, kDiamonds = 10000, kExperience = 1000;

    void AddGold(float amount = kGold);
    void AddDiamonds(float amount = kDiamonds);
    void AddExperience(float amount = kExperience);
};
