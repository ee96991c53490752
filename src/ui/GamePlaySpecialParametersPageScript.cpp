/*
 * Shows the cards of the panel's selected hero and hides the others whenever the panel reports a
 * full update, from enable to disable.
 */
#include "ui/GamePlaySpecialParametersPageScript.h"

#include "engine/SceneObject.h"

void GamePlaySpecialParametersPageScript::OnEnabled() {
    if (!parametersPanel) return;
    // Remembered so that OnDisabled unsubscribes from this panel even if parametersPanel changes
    // meanwhile.
    subscribedTo_ = parametersPanel;
    subscription_ = parametersPanel->OnAllParametersUpdate.Subscribe([this] { LeftOnlyNeededSpecialCards(); });
}

void GamePlaySpecialParametersPageScript::OnDisabled() {
    if (subscribedTo_) subscribedTo_->OnAllParametersUpdate.Unsubscribe(subscription_);
    subscribedTo_ = {};
}

void GamePlaySpecialParametersPageScript::LeftOnlyNeededSpecialCards() {
    if (!parametersPanel) return;
    for (const auto& card : specialParameterCards)
        if (card) card->gameObject().SetActive(card->cardOfHeroType == parametersPanel->curHeroType);
}
