/*
 * Arranges the screen shown during a run: counters, round buttons, wave and experience bars, enemy
 * and hero values, hero cards and the parameters panel. LayOutRunHud finds the run's layer, makes
 * one backdrop under it and passes that to the helpers, which put bands, chips, frames and
 * captions there while styling the builders' own objects where they are. Elements in the backdrop
 * are drawn in the order they are made, so a background comes before what lies on it or is moved
 * down afterwards. The layout adds new objects and components, so it is meant to run once per
 * scene; after that the ToggleLook callbacks read the live game state.
 */
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/ToggleLook.h"
#include "heroes/GameSpeedScaleManager.h"
#include "scene/SceneNames.h"
#include "scene/layout/PageLayouts.h"
#include "ui/ParametersPanelManager.h"

namespace layout {

namespace ui = engine::ui;

namespace {

void LayOutTopButtons(const UiKit& kit) {
    if (engine::SceneObject* pause = kit.Find(names::PauseButton))
        if (auto* button = pause->GetComponent<ui::Button>()) {
            kit.Style(*button, ButtonLook::Round);
            kit.Pin(*pause, kTopRight, {120, 120}, {-36, 34});
            for (const engine::Transform* child : pause->transform().children())
                if (auto* label = child->gameObject().GetComponent<ui::Text>())
                    label->text.clear();  // the icon says it
            // The icon is added after the loop, so the button's list of children does not change
            // while it is walked.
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
                    // Replaces the margins Style has just set (16, 8, 16, 14): in a 120 button the
                    // label gets 104 by 100 instead of 88 by 98, more room for "x1.5".
                    kit.Stretch(child->gameObject(), 8, 8, 8, 12);
                }
            look.onText = "x1.5";
            look.offText = "x1";
            // Reads the speed whenever it is asked, so the label also follows changes made
            // elsewhere. Any speed above normal shows "x1.5", whatever its exact value.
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
            // Pin before ImageBehind: the back copies the fill's rectangle as it is at that moment
            // and does not follow later changes.
            kit.Pin(*progress, kTop, {640, 30}, {0, 252});
            kit.ImageBehind(*progress, "WaveProgressBack", "UI/BarBack");
        }
}

// The wave's and the experience's lines read on the field through one dark band behind both.
void LayOutProgressBand(const UiKit& kit, engine::SceneObject& backdrop) {
    ui::Image& band = kit.Image(backdrop, "ProgressBand", "UI/Bar", kBar);
    // Overrides the border of 40 that the kit derives from the sprite's name.
    band.sliceBorder = 30;
    // The band runs from y 178 to 374: the wave text starts at 186 and the experience bar ends at
    // 342 + 22 = 364. Moving either line means resizing the band.
    kit.Pin(band.gameObject(), kTop, {720, 196}, {0, 178});
}

void LayOutExperience(const UiKit& kit) {
    if (ui::Text* level = kit.TextOf("TalentLevelText")) {
        UiKit::Style(*level, 30, kExperience, ui::TextAlignment::MiddleLeft, true);
        kit.Pin(level->gameObject(), kTop, {640, 40}, {0, 296});
    }
    if (ui::Text* amount = kit.TextOf("ExperienceText")) {
        UiKit::Style(*amount, 30, kCream, ui::TextAlignment::MiddleRight);
        // Same rectangle as the level text; the two share one line because one is aligned left and
        // the other right.
        kit.Pin(amount->gameObject(), kTop, {640, 40}, {0, 296});
    }
    engine::SceneObject* bar = kit.Find("ExperienceBar");
    if (!bar) return;
    auto* slider = bar->GetComponent<ui::Slider>();
    if (!slider) return;
    kit.Pin(*bar, kTop, {640, 22}, {0, 342});
    // The back is made before the fill, so the fill is drawn over it. Both are created only once
    // the slider is known to exist.
    kit.Stretch(kit.Image(*bar, "ExperienceBarBack", "UI/BarBack").gameObject());
    ui::Image& fill = kit.Image(*bar, "ExperienceBarFill", "UI/BarFill", kExperience);
    ui::RectTransform& fillRect = kit.Stretch(fill.gameObject());
    // The slider gets the rectangle of the fill made here, so this image is the one that stands
    // for its value.
    slider->fillRect = fillRect;
}

// What the coming enemies hit and take: small values down the left side, each with a caption.
void LayOutEnemyStats(const UiKit& kit, engine::SceneObject& backdrop) {
    const struct {
        const char* name;
        const char* caption;
        const char* icon;
        float x;
    } stats[] = {{"AverageEnemyAttackDamageText", "Enemy attack", "UI/IconSword", 230},
                 {"AverageEnemyHealthText", "Enemy health", "UI/IconHeart", 560}};
    // Inside this function kTop is a distance from the top and hides the anchor point of the same
    // name; use another name to pin anything to the top centre here.
    constexpr float kTop = 384;
    for (const auto& s : stats) {
        ui::Text* value = kit.TextOf(s.name);
        // Without its value text a stat gets no chip, caption or icon either.
        if (!value) continue;
        ui::Image& chip = kit.Image(backdrop, std::string(s.name) + "Chip", "UI/Bar", kBar);
        chip.sliceBorder = 30;
        // The chips span x 230 to 520 and 560 to 850, and y 384 to 476, which starts just below
        // the progress band's end at 374.
        kit.Pin(chip.gameObject(), kTopLeft, {290, 92}, {s.x, kTop});
        UiKit::Style(*value, 34, kCream, ui::TextAlignment::MiddleLeft, true);
        kit.Pin(value->gameObject(), kTopLeft, {190, 44}, {s.x + 84, kTop + 40});
        ui::Text& caption =
            kit.Label(backdrop, std::string(s.name) + "Caption", s.caption, 24, kMuted, ui::TextAlignment::MiddleLeft);
        kit.Pin(caption.gameObject(), kTopLeft, {200, 32}, {s.x + 84, kTop + 10});
        ui::Image& icon = kit.Image(backdrop, std::string(s.name) + "Icon", s.icon);
        icon.preserveAspect = true;
        kit.Pin(icon.gameObject(), kTopLeft, {56, 56}, {s.x + 18, kTop + 18});
    }
}

// The chosen hero's parameters down the left side, each with its caption.
void LayOutHeroParameters(const UiKit& kit, engine::SceneObject& backdrop) {
    const struct {
        const char* name;
        const char* caption;
    } rows[] = {{"TurretAttackDamageText", "Attack"},
                {"TurretHealthText", "Health"},
                {"TurretRegenerationText", "Regeneration"},
                {"SilverModifierText", "Silver bonus"}};
    float y = 560;
    for (const auto& row : rows) {
        ui::Text* value = kit.TextOf(row.name);
        // y moves on only after a row is placed, so a missing text leaves no hole in the column.
        if (!value) continue;
        UiKit::Style(*value, 30, kCream, ui::TextAlignment::MiddleLeft, true);
        kit.Pin(value->gameObject(), kTopLeft, {230, 40}, {34, y + 28});
        ui::Text& caption = kit.Label(backdrop, std::string(row.name) + "Caption", row.caption, 22, kMuted,
                                      ui::TextAlignment::MiddleLeft);
        kit.Pin(caption.gameObject(), kTopLeft, {230, 28}, {34, y});
        y += 84;
    }
    ui::Image& back = kit.Image(backdrop, "HeroParametersBack", "UI/Bar", kPanelBack);
    // The back can be made only after the rows, when its height is known, so it is moved to the
    // bottom of the backdrop; left last, it would cover the captions.
    back.transform().SetSiblingIndex(0);
    // Four rows take y from 560 to 896, which gives a height of 896 - 560 + 10 = 346 starting at
    // 550. With no rows a strip 10 high remains.
    kit.Pin(back.gameObject(), kTopLeft, {250, y - 560 + 10}, {20, 550});
}

// The heroes' health together: the white part shows what was just lost, the red what is left.
void LayOutTurretHealth(const UiKit& kit) {
    for (const char* name : {"HealthWhiteBar", "HealthRedBar"})
        if (engine::SceneObject* o = kit.Find(name))
            if (auto* bar = o->GetComponent<ui::Image>()) {
                bar->fillMethod = ui::FillMethod::Horizontal;
                kit.Pin(*o, kBottom, {1000, 26}, {0, -356});
                // Both bars share one rectangle, so a single back is enough, and it is tied to the
                // white one. The string_view makes this a comparison of characters, not of
                // pointers.
                if (std::string_view(name) == "HealthWhiteBar") kit.ImageBehind(*o, "TurretHealthBack", "UI/BarBack");
            }
}

// One card a hero along the bottom: the skill button with the hero on it and its reload ring,
// the hero's health under it.
void LayOutHeroCards(const UiKit& kit, engine::SceneObject& run, engine::SceneObject& backdrop) {
    const struct {
        const char* hero;
        const char* button;
    } heroes[] = {{"Swordsman", names::SkillButtonSwordsman},
                  {"Archer", names::SkillButtonArcher},
                  {"Wizard", names::SkillButtonWizard},
                  {"Healer", names::SkillButtonHealer}};
    constexpr float kStep = 262;
    // Centres four cards on the layer: x is -393, -131, 131 and 393. At 246 wide they stand 16
    // apart and reach 516 to each side, inside the 540 of half the reference width. Another number
    // of heroes needs another factor than 1.5.
    float x = -1.5f * kStep;
    for (const auto& h : heroes) {
        // The frame is made whether or not the hero's button and card are found, and x advances in
        // either case, so each hero keeps a fixed slot.
        ui::Image& frame = kit.Image(backdrop, std::string("HeroCardFrame") + h.hero, "UI/CardFrame", {1, 1, 1, 0.92f});
        frame.sliceBorder = 36;
        kit.Pin(frame.gameObject(), kBottom, {246, 320}, {x, -14});
        if (engine::SceneObject* o = kit.Find(h.button))
            if (auto* button = o->GetComponent<ui::Button>()) {
                kit.Style(*button, ButtonLook::Round, 30);
                kit.Pin(*o, kBottom, {180, 180}, {x, -144});
                ui::Image& face = kit.Image(*o, std::string(h.button) + "Hero", std::string("Heroes/") + h.hero);
                face.preserveAspect = true;
                // Puts the hero's picture under the button's label, which would otherwise be
                // covered by it.
                face.gameObject().transform().SetSiblingIndex(0);
                kit.Stretch(face.gameObject(), 30, 14, 30, 30);
                for (const engine::Transform* child : o->transform().children())
                    if (auto* label = child->gameObject().GetComponent<ui::Text>()) {
                        UiKit::Style(*label, 28, kCream, ui::TextAlignment::MiddleCenter, true);
                        // Style has stretched the label over the button; this pins it to the
                        // bottom edge instead, and the positive y moves it down off the hero's
                        // picture.
                        kit.Pin(child->gameObject(), kBottom, {240, 34}, {0, 38});
                    }
            }
        const std::string card = std::string(names::HeroCardPrefix) + h.hero;
        if (engine::SceneObject* c = kit.Find(card)) {
            kit.Pin(*c, kBottom, {246, 320}, {x, -14});
            // The card's parts are looked up by full name, the card's name plus a suffix, and each
            // may be missing without affecting the others.
            if (engine::SceneObject* reload = kit.Find(card + "SkillReload")) {
                if (auto* ring = reload->GetComponent<ui::Image>()) ring->fillMethod = ui::FillMethod::Radial360;
                // At 196 the ring is 16 wider than the 180 button, so its rim can show around it.
                kit.Pin(*reload, kTop, {196, 196}, {0, 2});
            }
            if (engine::SceneObject* fill = kit.Find(card + "HealthFill")) {
                if (auto* bar = fill->GetComponent<ui::Image>()) bar->fillMethod = ui::FillMethod::Horizontal;
                // The size and place have to be final here, since the back made next copies them.
                kit.Pin(*fill, kBottom, {206, 22}, {0, -52});
                kit.ImageBehind(*fill, card + "HealthBack", "UI/BarBack");
            }
            if (ui::Text* number = kit.TextOf(card + "HealthText")) {
                UiKit::Style(*number, 24, kCream, ui::TextAlignment::MiddleCenter, true);
                kit.Pin(number->gameObject(), kBottom, {230, 30}, {0, -16});
            }
        }
        x += kStep;
    }
    // The reload rings and health bars over the buttons.
    if (engine::SceneObject* cards = kit.Find(names::HeroCardsPanel)) cards->transform().SetAsLastSibling();
    (void)run;
}

// The parameters column keeps its rounded frame however tall it is, and the hero whose cards it
// shows has the lit tab.
void LayOutParametersPanel(const UiKit& kit) {
    engine::SceneObject* root = kit.Find(names::ParametersPanel);
    if (!root) return;
    if (auto* frame = root->GetComponent<ui::Image>()) {
        frame->sliceBorder = 48;
        frame->color = kWhite;  // opaque: nothing of the field shows through behind its texts
    }
    // Held by value because the callback outlives this function. It is tested on each call, so
    // without a manager no hero counts as chosen.
    const engine::Ref<ParametersPanelManager> panel(root->GetComponent<ParametersPanelManager>());
    kit.LightChosenHero(names::ParametersHeroButtonPrefix,
                        [panel](HeroType hero) { return panel && panel->curHeroType == hero; });
    // The page buttons other than the open page's are all but transparent: a tab with the same
    // caption lies under each, so the player sees what can be opened.
    for (int i = 0; i < 3; ++i) {
        engine::SceneObject* o = kit.Find(names::ParametersPageButtonPrefix + std::to_string(i));
        ui::Text* label = o ? kit.TextOf(o->name() + "Label") : nullptr;
        if (!label) continue;
        ui::Image& tab = kit.ImageBehind(*o, o->name() + "Tab", "UI/Tab", {1, 1, 1, 0.8f});
        // The caption is copied now; if the button's text is changed later, neither the tab nor
        // onText below follows it.
        ui::Text& caption = kit.Label(tab.gameObject(), o->name() + "TabCaption", label->text, label->fontSize, kMuted);
        // Label leaves its text not bold, so the weight is carried over by hand.
        caption.bold = label->bold;
        kit.Stretch(caption.gameObject());
        // A dimmed button shows no label of its own: the tab's caption under it is the one read.
        const engine::Ref<ui::CanvasGroup> dimmed(o->GetComponent<ui::CanvasGroup>());
        ui::ToggleLook& look = o->AddComponent<ui::ToggleLook>();
        look.label = *label;
        look.onText = label->text;
        // A button without a CanvasGroup always counts as on. With one, an alpha of 1 shows the
        // label, while 0.5 or less leaves only the tab's caption.
        look.isOn = [dimmed] { return !dimmed || dimmed->alpha > 0.5f; };
    }
}

}  // namespace

void LayOutRunHud(const UiKit& kit) {
    engine::SceneObject* run = kit.Find(names::GamePlayLayer);
    if (!run) return;
    engine::SceneObject& backdrop = kit.Backdrop(*run);
    // Made before the counters, whose captions go into the same backdrop and must be drawn over
    // this bar.
    ui::Image& top = kit.Image(backdrop, "RunTopBar", "UI/Bar", kBar);
    kit.Pin(top.gameObject(), kTop, {1040, 150}, {0, 18});
    // Three counters left of the round buttons at the top right (meters, speed, pause).
    kit.Counter(backdrop, "SilverText", "Silver", "UI/Silver", kSilver, {40, 34}, 220);
    // The counters span x 40 to 260, 270 to 470 and 480 to 650. The speed button's left edge is at
    // 1080 - 170 - 120 = 790, so a wider counter has that much room.
    kit.Counter(backdrop, "InGameGoldText", "Gold", "UI/Gold", kGold, {270, 34}, 200);
    kit.Counter(backdrop, "InGameDiamondsText", "Diamonds", "UI/Diamond", kDiamond, {480, 34}, 170);
    LayOutTopButtons(kit);
    LayOutProgressBand(kit, backdrop);
    LayOutWave(kit);
    LayOutExperience(kit);
    LayOutEnemyStats(kit, backdrop);
    LayOutHeroParameters(kit, backdrop);
    LayOutTurretHealth(kit);
    LayOutHeroCards(kit, *run, backdrop);
    LayOutParametersPanel(kit);
    // The pages that open over the run come last, over the whole HUD.
    kit.OnTop({names::PausePage, names::UpgradeCardsPanelPage, names::GameEndPage, names::StageCompletedPage});
}

}  // namespace layout
