/*
 * Turns a key press into a click on a named button of the scene. Press picks the names for a key
 * and tries them in order until one accepts the click, so its answer tells whether anything
 * happened. The debug options are the exception: their canvas group is switched directly, and its
 * `interactable` flag is the one record of whether the page is open.
 */
#include "app/sdl/KeyboardShortcuts.h"

#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "scene/SceneNames.h"

namespace {
// In the order of the number keys, since Press uses the key's distance from 1 as the index.
constexpr const char* kSkillButtons[] = {"SkillButtonSwordsman", "SkillButtonArcher", "SkillButtonWizard",
                                         "SkillButtonHealer"};
}

// A missing object, one without buttons and a button that refuses the click all answer false,
// which lets Press chain fallbacks with `||`.
bool KeyboardShortcuts::ClickIfClickable(const char* name) {
    engine::SceneObject* o = scene_.FindObject(name);
    if (!o) return false;
    for (auto* button : o->GetComponents<engine::ui::Button>())
        if (button->Click()) return true;
    return false;
}

bool KeyboardShortcuts::DebugOptionsOpen() const {
    const engine::SceneObject* page = scene_.FindObject(names::DebugOptionsPage);
    const auto* group = page ? page->GetComponent<engine::ui::CanvasGroup>() : nullptr;
    return group && group->interactable;
}

bool KeyboardShortcuts::ToggleDebugOptions() {
    engine::SceneObject* page = scene_.FindObject(names::DebugOptionsPage);
    auto* group = page ? page->GetComponent<engine::ui::CanvasGroup>() : nullptr;
    if (!group) return false;
    // The three fields change together, so that a hidden page neither takes input nor blocks what
    // lies beneath it.
    const bool open = !group->interactable;
    group->alpha = open ? 1.0f : 0.0f;
    group->interactable = open;
    group->blocksRaycasts = open;
    return true;
}

const std::vector<KeyboardShortcuts::KeyUse>& KeyboardShortcuts::Keys() {
    static const std::vector<KeyUse> keys{
        {"Space", "pause the run, or continue when paused"},
        {"1, 2, 3, 4", "the swordsman's, archer's, wizard's and healer's skill (the keypad's too)"},
        {"Escape", "back: close the open page (pause, debug options, a menu page), or pause a run"},
        {"Tab", "show or hide the hero meters"},
        {"F1", "open or close the debug options (add gold, diamonds, experience)"},
        {"F3", "show or hide the developer overlay (element outlines and names, frame times)"},
    };
    return keys;
}

bool KeyboardShortcuts::Press(SDL_Keycode key) {
    switch (key) {
        // Continue first: the pause button stays clickable under the pause page, and pressing it
        // again would leave the run paused.
        case SDLK_SPACE: return ClickIfClickable(names::ContinueButton) || ClickIfClickable(names::PauseButton);
        case SDLK_1:
        case SDLK_2:
        case SDLK_3:
        // The key codes of 1 to 4 are consecutive: 3 gives index 2, the wizard's button. The
        // keypad's codes are consecutive too but start elsewhere, hence their own subtraction.
        case SDLK_4: return ClickIfClickable(kSkillButtons[key - SDLK_1]);
        case SDLK_KP_1:
        case SDLK_KP_2:
        case SDLK_KP_3:
        case SDLK_KP_4: return ClickIfClickable(kSkillButtons[key - SDLK_KP_1]);
        case SDLK_ESCAPE:
            // Asked before the buttons, so that Escape closes this page alone and doesn't also
            // continue or pause the run beneath it.
            if (DebugOptionsOpen()) return ToggleDebugOptions();
            // In the menu "back" is the main page (pressing its tab there changes nothing).
            return ClickIfClickable(names::ContinueButton) || ClickIfClickable(names::PauseButton) ||
                   ClickIfClickable(names::MenuMainButton);
        case SDLK_F1: return ToggleDebugOptions();
        case SDLK_TAB: return ClickIfClickable(names::MetersButton);
        // F3 ends here too: Keys lists it, but Press answers false for it.
        default: return false;
    }
}
