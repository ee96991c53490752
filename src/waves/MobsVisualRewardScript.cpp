#include "waves/MobsVisualRewardScript.h"

#include "engine/Format.h"

void MobsVisualRewardScript::SetUpReward(float silverReward, float goldReward, int diamondReward) {
    silver = silverReward;
    gold = goldReward;
    diamonds = diamondReward;
    // Sprite 0 is silver, 1 gold, 2 diamonds in the text layer's sprite sheet.
    // Into the text's own buffer: the popup comes back from the pool for the next kill.
    engine::FormatInto(text, "+{0:F1}<sprite index=0>", silver);
    if (gold > 0) engine::AppendFormat(text, " +{0:F1}<sprite index=1>", gold);
    if (diamonds > 0) engine::AppendFormat(text, " +{0}<sprite index=2>", diamonds);
}
