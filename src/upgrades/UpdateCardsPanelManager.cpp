#include "upgrades/UpdateCardsPanelManager.h"

#include "core/PlainSingleton.h"

void UpdateCardsPanelManager::OnCreated() { RegisterPlainInstance(Instance, *this); }

void UpdateCardsPanelManager::UpdateCardsList(int) {
    session_card_bought = 0;
    number_of_update_cards_panel_calls += 1;
    reroll_calls_number = 0;
}
