#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"

class MenuPagesManager;
class SpecialExploreUpgradeCardScript;
class StandartExploreUpgradeCardScript;

// The exploration shop: gold buys permanent levels on its cards. It keeps the hero cards'
// affordability current whenever the shop page opens and after every purchase.
class ExplorePanelManager final : public engine::Component {
public:
    static inline engine::Ref<ExplorePanelManager> Instance;

    engine::Ref<MenuPagesManager> menuPagesManager;
    std::vector<engine::Ref<StandartExploreUpgradeCardScript>> explore_cards;
    std::vector<engine::Ref<SpecialExploreUpgradeCardScript>> special_explore_cards;

    void UpdateCardsAccessebility();

    // Registers and gathers every hero card below it, inactive ones included.
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    engine::EventToken pageOpenToken_;
};
