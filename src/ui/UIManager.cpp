#include "ui/UIManager.h"

#include "core/PlainSingleton.h"
#include "engine/Format.h"

namespace {
void Show(const engine::Ref<engine::ui::Text>& text, const std::string& value) {
    if (text) text->text = value;
}
}  // namespace

void UIManager::OnCreated() { RegisterPlainInstance(Instance, *this); }

void UIManager::UpdateSilverText(float num) { Show(_silver_text, engine::Format("<sprite index=0>{0:F1}", num)); }

void UIManager::UpdateGoldenText(float num) {
    const std::string text = engine::Format("<sprite index=0>{0:F1}", num);
    Show(_gold_text, text);
    Show(in_game_gold_text, text);
}

void UIManager::UpdateDiamondsText(float num) {
    const std::string text = engine::Format("<sprite index=0>{0}", num);
    Show(_diamonds_text, text);
    Show(in_game_diamonds_text, text);
}

void UIManager::ShowUpdateCardsPanel(bool turn) {
    if (_canvas_group_toggle) _canvas_group_toggle->ToggleCanvasGroup(turn, _update_cards_panel);
}
