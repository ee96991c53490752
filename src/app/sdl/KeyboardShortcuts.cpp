#include "app/sdl/KeyboardShortcuts.h"

#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "scene/SceneNames.h"

namespace {
constexpr const char* kSkillButtons[] = {"SkillButtonSwordsman", "SkillButtonArcher", "SkillButtonWizard",
                                         "SkillButtonHealer"};
}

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
    const bool open = !group->interactable;
    group->alpha = open ? 1.0f : 0.0f;
    group->interactable = open;
    group->blocksRaycasts = open;
    return true;
}

bool KeyboardShortcuts::Press(SDL_Keycode key) {
    switch (key) {
        // Continue first: the pause button stays clickable under the pause page, and pressing it
        // again would leave the run paused.
        case SDLK_SPACE: return ClickIfClickable(names::ContinueButton) || ClickIfClickable(names::PauseButton);
        case SDLK_1:
        case SDLK_2:
        case SDLK_3:
        case SDLK_4: return ClickIfClickable(kSkillButtons[key - SDLK_1]);
        case SDLK_KP_1:
        case SDLK_KP_2:
        case SDLK_KP_3:
        case SDLK_KP_4: return ClickIfClickable(kSkillButtons[key - SDLK_KP_1]);
        case SDLK_ESCAPE:
            if (DebugOptionsOpen()) return ToggleDebugOptions();
            // In the menu "back" is the main page (pressing its tab there changes nothing).
            return ClickIfClickable(names::ContinueButton) || ClickIfClickable(names::PauseButton) ||
                   ClickIfClickable(names::MenuMainButton);
        case SDLK_F1: return ToggleDebugOptions();
        case SDLK_TAB: return ClickIfClickable(names::MetersButton);
        default: return false;
    }
}
