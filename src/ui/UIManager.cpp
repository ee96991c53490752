/*
 * Formats currency amounts behind a sprite tag and writes them to whichever counters show that
 * currency; panel toggles are passed on to the canvas group toggle.
 */
#include "ui/UIManager.h"

#include "core/PlainSingleton.h"
#include "engine/Format.h"

void UIManager::OnCreated() { RegisterPlainInstance(Instance, *this); }

void UIManager::UpdateSilverText(float num) {
    engine::ui::SetText(_silver_text, engine::Format("<sprite index=0>{0:F1}", num));
}

void UIManager::UpdateGoldenText(float num) {
    const std::string text = engine::Format("<sprite index=0>{0:F1}", num);
    engine::ui::SetText(_gold_text, text);
    engine::ui::SetText(in_game_gold_text, text);
}

void UIManager::UpdateDiamondsText(float num) {
    // Silver and gold ask for one decimal with F1; diamonds use the plain number format.
    const std::string text = engine::Format("<sprite index=0>{0}", num);
    engine::ui::SetText(_diamonds_text, text);
    engine::ui::SetText(in_game_diamonds_text, text);
}

void UIManager::ShowUpdateCardsPanel(bool turn) {
    if (_canvas_group_toggle) _canvas_group_toggle->ToggleCanvasGroup(turn, _update_cards_panel);
}
