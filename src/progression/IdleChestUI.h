#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progression/IdleChestManager.h"
#include "ui/CanvasGroupToggle.h"

// The chest window: time, gold and diamonds in the chest and the collect button.
class IdleChestUI final : public engine::Component {
public:
    engine::Ref<engine::ui::Text> chestTimeText;
    engine::Ref<engine::ui::Text> chestGoldText;
    engine::Ref<engine::ui::Text> chestDiamondsText;
    engine::Ref<engine::ui::Text> buttonText;
    engine::Ref<engine::ui::Button> collectButton;
    std::string buttonActive;     // sprite of the collect button when there is something to claim
    std::string buttonNonActive;  // and when there is not
    engine::Ref<engine::ui::CanvasGroup> canvasGroup;
    engine::Ref<CanvasGroupToggle> canvasGroupToggle;

    void UpdateUI();
    void OnCollectButtonPressed();
    void ShowChestWindow(bool show);

    void OnBeforeFirstFrame() override { UpdateUI(); }
    void OnFrame() override { UpdateUI(); }
    void Inspect(engine::Inspector& in) const override;

private:
    // What the window shows now; its texts are written again only when this changes.
    IdleChestManager::ChestStatus shown_;
    bool shownOnce_ = false;
};
