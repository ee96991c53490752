/*
 * Collects the standard and special hero cards below the panel and has them recheck their prices
 * against the gold. The recheck runs when the shop page opens, as long as the panel is enabled,
 * and whenever UpdateCardsAccessebility is called directly.
 */
#include "progression/ExplorePanelManager.h"

#include "core/PlainSingleton.h"
#include "engine/SceneObject.h"
#include "progression/SpecialExploreUpgradeCardScript.h"
#include "progression/StandartExploreUpgradeCardScript.h"
#include "ui/MenuPagesManager.h"

void ExplorePanelManager::OnCreated() {
    // An instance refused here gathers no cards.
    if (!RegisterPlainInstance(Instance, *this)) return;
    explore_cards.clear();
    for (auto* card : gameObject().GetComponentsInChildren<StandartExploreUpgradeCardScript>(true))
        explore_cards.emplace_back(*card);
    special_explore_cards.clear();
    for (auto* card : gameObject().GetComponentsInChildren<SpecialExploreUpgradeCardScript>(true))
        special_explore_cards.emplace_back(*card);
}

void ExplorePanelManager::OnEnabled() {
    if (!menuPagesManager) return;
    const engine::Ref<ExplorePanelManager> self = *this;
    // The token lets OnDisabled remove this very handler; otherwise every new enable would add
    // another one.
    pageOpenToken_ = menuPagesManager->OnExplorePageOpen.Subscribe([self] {
        if (self) self->UpdateCardsAccessebility();
    });
}

void ExplorePanelManager::OnDisabled() {
    if (menuPagesManager) menuPagesManager->OnExplorePageOpen.Unsubscribe(pageOpenToken_);
}

void ExplorePanelManager::UpdateCardsAccessebility() {
    for (const auto& card : explore_cards)
        if (card) card->RefreshPriceAccesibility();
    for (const auto& card : special_explore_cards)
        if (card) card->RefreshPriceAccesibility();
}
