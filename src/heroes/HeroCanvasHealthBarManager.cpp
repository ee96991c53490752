/*
 * Eases a hero's bar toward its health ratio each frame and switches the canvas only when its
 * visibility changes.
 */
#include "heroes/HeroCanvasHealthBarManager.h"

#include <cmath>

#include "engine/Math.h"
#include "engine/Time.h"
#include "heroes/HeroHealthManagerBase.h"

void HeroCanvasHealthBarManager::OnFrame() {
    if (!heroHealthManager || !healthBar) return;
    const float ratio = heroHealthManager->GetCurHealth() / heroHealthManager->Health();
    float& fill = healthBar->fillAmount;
    if (fill != ratio) {
        // Before the hero has any health the ratio is 0 / 0: nothing to show yet.
        if (std::isnan(ratio)) return;
        // At speed 4 a 0.02 s frame closes 8% of the gap; the clamp stops a long frame from
        // overshooting.
        fill += (ratio - fill) * engine::Clamp01(engine::Time::deltaTime() * healthBarLerpSpeed);
    }
    if (!healthBarCanvas) return;
    const bool shown = (ratio < 1 || fill < 0.97f) && fill > 0.03f;
    if (healthBarCanvas->activeSelf() != shown) healthBarCanvas->SetActive(shown);
}
