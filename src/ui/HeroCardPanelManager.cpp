/*
 * Copies a hero's state to its card late in each frame. The health number and the reload fill are
 * set directly, while the bar covers a share of its remaining gap. If a hero reference is empty,
 * its part of the card stays as it is.
 */
#include "ui/HeroCardPanelManager.h"

#include <algorithm>
#include <cmath>

#include "engine/Time.h"
#include "heroes/HeroHealthManagerBase.h"
#include "heroes/HeroScript.h"

void HeroCardPanelManager::OnBeforeFirstFrame() {
    targetFillAmount = 1;
    if (healthFillImage) healthFillImage->fillAmount = 1;
}

void HeroCardPanelManager::OnLateFrame() {
    if (heroHealthBase) {
        const float current = heroHealthBase->GetCurHealth();
        const float maximum = heroHealthBase->Health();
        healthNumberText.Show("{0:F1}/{1}", current, maximum);
        targetFillAmount = current / maximum;
        // Before the hero is set up its health is 0 of 0: the bar stays where it is.
        if (healthFillImage && !std::isnan(targetFillAmount) && healthFillImage->fillAmount != targetFillAmount) {
            const float fill = healthFillImage->fillAmount;
            // At speed 5 a frame of 0.02 s gives a step of 0.1, so a bar at 1 heading for 0.5
            // moves to 0.95. The clamp keeps a long frame from overshooting.
            const float step = std::clamp(engine::Time::deltaTime() * healthBarLerpSpeed, 0.0f, 1.0f);
            healthFillImage->fillAmount = std::clamp(fill + (targetFillAmount - fill) * step, 0.0f, 1.0f);
        }
    }
    if (heroScript && abilityButtonReloadProgressBar)
        abilityButtonReloadProgressBar->fillAmount = std::clamp(heroScript->coolDownProgress(), 0.0f, 1.0f);
}

void HeroCardPanelManager::Inspect(engine::Inspector& in) const {
    in.Field("healthNumberText", healthNumberText);
    in.Field("healthFillImage", healthFillImage);
    in.Field("abilityButtonReloadProgressBar", abilityButtonReloadProgressBar);
    in.Field("targetFillAmount", targetFillAmount);
}
