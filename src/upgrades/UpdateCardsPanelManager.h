#pragma once
#include "engine/Component.h"

// The card offer panel shown after each wave. This holds the offer's counters; drawing,
// buying, rerolling and skipping cards come with the cards themselves.
class UpdateCardsPanelManager final : public engine::Component {
public:
    static inline engine::Ref<UpdateCardsPanelManager> Instance;

    int session_card_bought = 0;
    int number_of_update_cards_panel_calls = 0;
    int reroll_calls_number = 0;

    // Opens an offer; the argument (a wave index) is not used.
    void UpdateCardsList(int num);

    void OnCreated() override;
    void Inspect(engine::Inspector& in) const override {
        in.Field("session_card_bought", session_card_bought);
        in.Field("number_of_update_cards_panel_calls", number_of_update_cards_panel_calls);
        in.Field("reroll_calls_number", reroll_calls_number);
    }
};
