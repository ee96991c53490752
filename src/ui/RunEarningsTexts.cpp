/*
 * Copies the round's totals from two managers into labelled lines. Each manager is tested
 * separately, so a missing one leaves its own lines unchanged.
 */
#include "ui/RunEarningsTexts.h"

#include "core/SilverGoldManager.h"
#include "engine/Format.h"
#include "progression/TalentsManager.h"

void ShowRunEarnings(const engine::Ref<engine::ui::Text>& gold, const engine::Ref<engine::ui::Text>& diamonds,
                     const engine::Ref<engine::ui::Text>& experience) {
    // Gold is shown to one decimal: 12.34 reads 12.3.
    if (SilverGoldManager::Instance)
        engine::ui::SetText(gold, engine::Format("Earned Gold:    <sprite index=0>{0:F1}",
                                                 SilverGoldManager::Instance->GoldPerGameRound));
    // Diamonds and experience share this manager, so the return skips just those two.
    if (!TalentsManager::Instance) return;
    engine::ui::SetText(diamonds, engine::Format("Earned Diamonds:    <sprite index=0>{0}",
                                                 TalentsManager::Instance->DiamondEarnedPerRound));
    engine::ui::SetText(experience,
                        engine::Format("Earned Experience: {0}", TalentsManager::Instance->ExperienceEarnedPerRound));
}
