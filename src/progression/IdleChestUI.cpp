/*
 * Mirrors the chest's status in the window and passes a press of the collect button on to the
 * chest. Each frame takes a snapshot and touches the texts and the button only when it differs
 * from the one last shown.
 */
#include "progression/IdleChestUI.h"

#include "engine/Format.h"
#include "engine/Inspector.h"
#include "engine/SceneObject.h"

void IdleChestUI::UpdateUI() {
    if (!IdleChestManager::Instance) return;
    const IdleChestManager::ChestStatus status = IdleChestManager::Instance->GetChestStatus();
    // A fresh shown_ is all zeros and so equals an empty chest; shownOnce_ makes sure that the
    // first pass still writes the texts.
    if (shownOnce_ && status == shown_) return;
    shown_ = status;
    shownOnce_ = true;

    engine::ui::SetText(chestTimeText, engine::Format("<sprite index=0> {0} min", status.minutes));
    engine::ui::SetText(chestGoldText, engine::Format("<sprite index=0>{0}", status.gold));
    engine::ui::SetText(chestDiamondsText, engine::Format("<sprite index=0>{0}", status.diamonds));
    const bool claimable = status.diamonds > 0 || status.gold > 0;
    engine::ui::SetText(buttonText, claimable ? "Claim!" : "Wait");
    // Either amount above zero enables the button, the same condition under which CollectRewards
    // pays out.
    if (collectButton) {
        collectButton->interactable = claimable;
        if (auto* image = collectButton->gameObject().GetComponent<engine::ui::Image>())
            image->sprite = claimable ? buttonActive : buttonNonActive;
    }
}

void IdleChestUI::OnCollectButtonPressed() {
    if (IdleChestManager::Instance) IdleChestManager::Instance->CollectRewards();
    // Shows the emptied chest at once instead of on the next frame.
    UpdateUI();
}

void IdleChestUI::ShowChestWindow(bool show) {
    if (canvasGroupToggle) canvasGroupToggle->ToggleCanvasGroup(show, canvasGroup);
}

void IdleChestUI::Inspect(engine::Inspector& in) const {
    in.Field("chestTimeText", chestTimeText);
    in.Field("chestGoldText", chestGoldText);
    in.Field("chestDiamondsText", chestDiamondsText);
    in.Field("buttonText", buttonText);
    in.Field("collectButton", collectButton);
    if (collectButton)
        if (const auto* image = collectButton->gameObject().GetComponent<engine::ui::Image>())
            in.Field("collectButtonSprite", image->sprite);
    if (canvasGroup) in.Field("alpha", canvasGroup->alpha);
}
