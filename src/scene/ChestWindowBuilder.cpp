#include "scene/ChestWindowBuilder.h"

#include "engine/SceneObject.h"
#include "progression/ChestSaveManager.h"
#include "progression/IdleChestManager.h"
#include "progression/IdleChestUI.h"
#include "scene/PageParts.h"
#include "scene/SceneNames.h"

namespace ui = engine::ui;

void BuildChestWindow(engine::Scene& scene, const GameContent& content, engine::SceneObject& menuLayer,
                      engine::SceneObject& mainMenuPage, engine::Ref<CanvasGroupToggle> toggle) {
    auto& manager = scene.CreateObject("IdleChestManager").AddComponent<IdleChestManager>();
    manager.chestConfig = content.chestConfig;
    scene.CreateObject("ChestSaveManager").AddComponent<ChestSaveManager>();

    ui::Button& open = pageparts::Button(scene, names::ChestOpenButton, mainMenuPage, {-420, 300, 240, 240}, "",
                                         "UI/IdleChest");

    engine::SceneObject& window = pageparts::Panel(scene, names::ChestWindow, menuLayer, {-450, -500, 900, 1000}, false);
    window.AddComponent<ui::Image>().sprite = "UI/ChestWindow";
    auto& chest = window.AddComponent<IdleChestUI>();
    chest.canvasGroup = *window.GetComponent<ui::CanvasGroup>();
    chest.canvasGroupToggle = toggle;
    pageparts::Text(scene, "ChestTitleText", window, {-400, 380, 800, 90}, "Idle Chest", 56);
    pageparts::Image(scene, "ChestImage", window, {-160, 40, 320, 320}, "UI/IdleChest");
    chest.chestTimeText = pageparts::Text(scene, "ChestTimeText", window, {-400, -60, 800, 70});
    chest.chestGoldText = pageparts::Text(scene, "ChestGoldText", window, {-400, -150, 390, 70});
    chest.chestDiamondsText = pageparts::Text(scene, "ChestDiamondsText", window, {10, -150, 390, 70});
    pageparts::SpriteIcon(*chest.chestTimeText, "UI/Clock");
    pageparts::SpriteIcon(*chest.chestGoldText, "UI/Gold");
    pageparts::SpriteIcon(*chest.chestDiamondsText, "UI/Diamond");
    chest.buttonActive = "UI/ButtonGreen";
    chest.buttonNonActive = "UI/ButtonGrey";
    ui::Button& claim = pageparts::Button(scene, names::ChestClaimButton, window, {-200, -330, 400, 120}, "Wait",
                                          chest.buttonNonActive);
    chest.collectButton = claim;
    chest.buttonText = *scene.FindObject(std::string(names::ChestClaimButton) + "Label")->GetComponent<ui::Text>();
    ui::Button& close = pageparts::Button(scene, names::ChestCloseButton, window, {330, 390, 100, 100}, "X",
                                          "UI/ButtonRed");

    const engine::Ref<IdleChestUI> window_ = chest;
    open.onClick.Subscribe([window_] { window_->ShowChestWindow(true); });
    claim.onClick.Subscribe([window_] { window_->OnCollectButtonPressed(); });
    close.onClick.Subscribe([window_] { window_->ShowChestWindow(false); });
}
