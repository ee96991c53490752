/*
 * Builds the idle chest: its two managers, the button that opens it, the window with its texts and
 * claim button, and a notice on the main menu about earnings gathered while away. The window's
 * component receives the texts, sprites and buttons it works with, and the three buttons call back
 * into it. The window starts hidden and is opened and closed through the same component.
 */
#include "scene/ChestWindowBuilder.h"

#include "engine/SceneObject.h"
#include "progression/ChestSaveManager.h"
#include "progression/IdleChestAwayEarnings.h"
#include "progression/IdleChestManager.h"
#include "progression/IdleChestOutlook.h"
#include "progression/IdleChestUI.h"
#include "scene/PageParts.h"
#include "scene/SceneNames.h"

namespace ui = engine::ui;

void BuildChestWindow(engine::Scene& scene, const GameContent& content, engine::SceneObject& menuLayer,
                      engine::SceneObject& mainMenuPage, engine::Ref<CanvasGroupToggle> toggle) {
    auto& manager = scene.CreateObject("IdleChestManager").AddComponent<IdleChestManager>();
    manager.chestConfig = content.chestConfig;
    scene.CreateObject("ChestSaveManager").AddComponent<ChestSaveManager>();

    ui::Button& open =
        pageparts::Button(scene, names::ChestOpenButton, mainMenuPage, {-420, 300, 240, 240}, "", "UI/IdleChest");

    // The window belongs to the menu layer, not to the main menu page that holds its open button,
    // so the page's own group does not govern it. Its rectangle is centred: 900 wide from -450 and
    // 1000 high from -500.
    engine::SceneObject& window =
        pageparts::Panel(scene, names::ChestWindow, menuLayer, {-450, -500, 900, 1000}, false);
    window.AddComponent<ui::Image>().sprite = "UI/ChestWindow";
    auto& chest = window.AddComponent<IdleChestUI>();
    chest.canvasGroup = *window.GetComponent<ui::CanvasGroup>();
    chest.canvasGroupToggle = toggle;
    pageparts::Text(scene, "ChestTitleText", window, {-400, 380, 800, 90}, "Idle Chest", 56);
    pageparts::Image(scene, "ChestImage", window, {-130, 90, 260, 260}, "UI/IdleChest");
    chest.chestTimeText = pageparts::Text(scene, "ChestTimeText", window, {-400, 10, 800, 70});
    chest.chestGoldText = pageparts::Text(scene, "ChestGoldText", window, {-400, -70, 390, 70});
    chest.chestDiamondsText = pageparts::Text(scene, "ChestDiamondsText", window, {10, -70, 390, 70});
    // How the chest fills: texts of this window's own, beside the chest's.
    auto& outlook = window.AddComponent<IdleChestOutlook>();
    outlook.rateText = pageparts::Text(scene, "ChestRateText", window, {-420, -135, 840, 56}, "", 28);
    outlook.fullText = pageparts::Text(scene, "ChestFullText", window, {-420, -195, 840, 56}, "", 30);
    pageparts::SpriteIcon(*chest.chestTimeText, "UI/Clock");
    pageparts::SpriteIcon(*chest.chestGoldText, "UI/Gold");
    pageparts::SpriteIcon(*chest.chestDiamondsText, "UI/Diamond");
    chest.buttonActive = "UI/ButtonGreen";
    chest.buttonNonActive = "UI/ButtonGrey";
    // Starts as "Wait" with the inactive sprite, so the sprite fields above must be set first.
    ui::Button& claim = pageparts::Button(scene, names::ChestClaimButton, window, {-200, -330, 400, 120}, "Wait",
                                          chest.buttonNonActive);
    chest.collectButton = claim;
    // The caption is a separate child object named after the button plus "Label"; the component
    // keeps it to change the wording later.
    chest.buttonText = *scene.FindObject(std::string(names::ChestClaimButton) + "Label")->GetComponent<ui::Text>();
    ui::Button& close =
        pageparts::Button(scene, names::ChestCloseButton, window, {330, 390, 100, 100}, "X", "UI/ButtonRed");

    // What the chest gathered while the game was closed, said on the main menu until it is claimed.
    auto& away = mainMenuPage.AddComponent<IdleChestAwayEarnings>();
    // Between the highest-wave bar and the heroes, clear of the swordsman standing at the back.
    away.panel = pageparts::Image(scene, "ChestAwayPanel", mainMenuPage, {-480, -190, 960, 150}, "UI/Bar");
    // Title and text share the panel's 150 height, which runs from -75 to 75: the title takes 5 to
    // 65 and the text -65 to -5.
    away.titleText = pageparts::Text(scene, "ChestAwayTitle", away.panel->gameObject(), {-450, 5, 900, 60}, "", 38);
    away.awayText = pageparts::Text(scene, "ChestAwayText", away.panel->gameObject(), {-450, -65, 900, 60}, "", 34);
    away.panel->color = {0.08f, 0.1f, 0.16f, 0.82f};  // the dark of the menu's other bars
    away.titleText->bold = true;
    away.titleText->color = {1, 0.82f, 0.3f, 1};
    away.panel->gameObject().SetActive(false);

    // The handlers copy this handle, because the local references end with the function while the
    // clicks come later.
    const engine::Ref<IdleChestUI> window_ = chest;
    open.onClick.Subscribe([window_] { window_->ShowChestWindow(true); });
    claim.onClick.Subscribe([window_] { window_->OnCollectButtonPressed(); });
    close.onClick.Subscribe([window_] { window_->ShowChestWindow(false); });
}
