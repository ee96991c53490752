#include "engine/ui/Slider.h"
#include "engine/ui/ToggleLook.h"
#include "heroes/GameSpeedScaleManager.h"
#include "scene/SceneNames.h"
#include "scene/layout/PageLayouts.h"

namespace layout {

namespace ui = engine::ui;

namespace {

void LayOutTopButtons(const UiKit& kit) {
    if (engine::SceneObject* pause = kit.Find(names::PauseButton))
        if (auto* button = pause->GetComponent<ui::Button>()) {
            kit.Style(*button, ButtonLook::Round);
            kit.Pin(*pause, kTopRight, {120, 120}, {-36, 34});
            for (const engine::Transform* child : pause->transform().children())
                if (auto* label = child->gameObject().GetComponent<ui::Text>()) label->text.clear();  // the icon says it
            kit.Stretch(kit.Image(*pause, "PauseButtonIcon", "UI/IconPause").gameObject(), 30, 28, 30, 32);
        }
    if (engine::SceneObject* speed = kit.Find(names::GameSpeedButton))
        if (auto* button = speed->GetComponent<ui::Button>()) {
            kit.Style(*button, ButtonLook::Round, 44);
            kit.Pin(*speed, kTopRight, {120, 120}, {-170, 34});
            ui::ToggleLook& look = speed->AddComponent<ui::ToggleLook>();
            for (const engine::Transform* child : speed->transform().children())
                if (auto* label = child->gameObject().GetComponent<ui::Text>()) {
                    look.label = *label;
                    kit.Stretch(child->gameObject(), 8, 8, 8, 12);
                }
            look.onText = "x1.5";
            look.offText = "x1";
            look.isOn = [] { return GameSpeedScaleManager::cur_gameplay_speed > GameSpeedScaleManager::kNormalSpeed; };
        }
}

// A bar: its back, then the fill the game sets, with a caption on the left.
void LayOutWave(const UiKit& kit) {
    if (ui::Text* wave = kit.TextOf("CurWaveText")) {
        UiKit::Style(*wave, 46, kCream, ui::TextAlignment::MiddleCenter, true);
        kit.Pin(wave->gameObject(), kTop, {600, 60}, {0, 186});
    }
    if (engine::SceneObject* progress = kit.Find("WaveProgressImage"))
        if (auto* fill = progress->GetComponent<ui::Image>()) {
            fill->fillMethod = ui::FillMethod::Horizontal;
            fill->color = {0.95f, 0.36f, 0.25f, 1};
            kit.Pin(*progress, kTop, {640, 30}, {0, 252});
            kit.ImageBehind(*progress, "WaveProgressBack", "UI/BarBack");
        }
}

void LayOutExperience(const UiKit& kit) {
    if (ui::Text* level = kit.TextOf("TalentLevelText")) {
        UiKit::Style(*level, 30, kExperience, ui::TextAlignment::MiddleLeft, true);
        kit.Pin(level->gameObject(), kTop, {640, 40}, {0, 296});
    }
    if (ui::Text* amount = kit.TextOf("ExperienceText")) {
        UiKit::Style(*amount, 30, kCream, ui::TextAlignment::MiddleRight);
        kit.Pin(amount->gameObject(), kTop, {640, 40}, {0, 296});
    }
    engine::SceneObject* bar = kit.Find("ExperienceBar");
    if (!bar) return;
    auto* slider = bar->GetComponent<ui::Slider>();
    if (!slider) return;
    kit.Pin(*bar, kTop, {640, 22}, {0, 342});
    kit.Stretch(kit.Image(*bar, "ExperienceBarBack", "UI/BarBack").gameObject());
    ui::Image& fill = kit.Image(*bar, "ExperienceBarFill", "UI/BarFill", kExperience);
    ui::RectTransform& fillRect = kit.Stretch(fill.gameObject());
    slider->fillRect = fillRect;
}

// What the coming enemies hit and take: small values down the left side, each with a caption.
void LayOutEnemyStats(const UiKit& kit, engine::SceneObject& run) {
    const struct {
        const char* name;
        const char* caption;
        const char* icon;
        float x;
    } stats[] = {{"AverageEnemyAttackDamageText", "Enemy attack", "UI/IconSword", 230},
                 {"AverageEnemyHealthText", "Enemy health", "UI/IconHeart", 560}};
    constexpr float kTop = 384;
    for (const auto& s : stats) {
        ui::Text* value = kit.TextOf(s.name);
        if (!value) continue;
        ui::Image& chip = kit.Image(run, std::string(s.name) + "Chip", "UI/Bar", kBar);
        chip.sliceBorder = 30;
        kit.Pin(chip.gameObject(), kTopLeft, {290, 92}, {s.x, kTop});
        UiKit::Style(*value, 34, kCream, ui::TextAlignment::MiddleLeft, true);
        kit.Pin(value->gameObject(), kTopLeft, {190, 44}, {s.x + 84, kTop + 40});
        value->transform().SetAsLastSibling();
        ui::Text& caption = kit.Label(run, std::string(s.name) + "Caption", s.caption, 24, kMuted, ui::TextAlignment::MiddleLeft);
        kit.Pin(caption.gameObject(), kTopLeft, {200, 32}, {s.x + 84, kTop + 10});
        ui::Image& icon = kit.Image(run, std::string(s.name) + "Icon", s.icon);
        icon.preserveAspect = true;
        kit.Pin(icon.gameObject(), kTopLeft, {56, 56}, {s.x + 18, kTop + 18});
    }
}

}  // namespace

void LayOutRunHud(const UiKit& kit) {
    engine::SceneObject* run = kit.Find(names::GamePlayLayer);
    if (!run) return;
    ui::Image& top = kit.Image(*run, "RunTopBar", "UI/Bar", kBar, true);
    kit.Pin(top.gameObject(), kTop, {1040, 150}, {0, 18});
    kit.Counter(*run, "SilverText", "Silver", "UI/Silver", kSilver, {50, 34}, 250);
    kit.Counter(*run, "InGameGoldText", "Gold", "UI/Gold", kGold, {300, 34}, 250);
    kit.Counter(*run, "InGameDiamondsText", "Diamonds", "UI/Diamond", kDiamond, {550, 34}, 200);
    LayOutTopButtons(kit);
    LayOutWave(kit);
    LayOutExperience(kit);
    LayOutEnemyStats(kit, *run);
}

}  // namespace layout
