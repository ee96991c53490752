#pragma once
// Run settings: the silver a run starts with and how much each generated endless wave grows.

struct OtherConfigurableSettings {
    int SilverOnGameStart = 0;
    float GeneratedEndlessWavesMultiplier = 0;
};
