#pragma once

// The developer's debug options: currencies and experience on demand.
class CustomSRDebugOptions {
public:
    static CustomSRDebugOptions& Instance();

    void AddGold(float amount);
    void AddDiamonds(float amount = 10000);
    void AddExperience(float amount = 1000);
};
