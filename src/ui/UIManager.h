/*
 * Declares the component that other code reaches through Instance, set on creation, to refresh
 * currency counters and switch the card upgrade panel. It keeps no amounts itself: callers pass
 * the number to show.
 */
#pragma once
#include "engine/Component.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "ui/CanvasGroupToggle.h"

// The currency counters of the menu and the run.
class UIManager final : public engine::Component {
public:
    static inline engine::Ref<UIManager> Instance;

    engine::Ref<engine::ui::CanvasGroup> _update_cards_panel;
    // Gold and diamonds each have a second, in_game field that receives the same string; silver
    // has one.
    engine::Ref<engine::ui::Text> _silver_text, _gold_text, in_game_gold_text, _diamonds_text, in_game_diamonds_text;
    engine::Ref<CanvasGroupToggle> _canvas_group_toggle;

    void UpdateSilverText(float num);
    void UpdateGoldenText(float num);
    void UpdateDiamondsText(float num);
    void ShowUpdateCardsPanel(bool turn);

    void OnCreated() override;
    void Inspect(engine::Inspector& in) const override {
        in.Field("_silver_text", _silver_text);
        in.Field("_gold_text", _gold_text);
        in.Field("in_game_gold_text", in_game_gold_text);
        in.Field("_diamonds_text", _diamonds_text);
        in.Field("in_game_diamonds_text", in_game_diamonds_text);
    }
};
