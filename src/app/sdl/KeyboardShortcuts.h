#pragma once
// The keys of the desktop game, each standing for a button on screen, so a key does exactly
// what pressing that button would, under the same clickability rule:
//   Space   pause, or continue when paused;
//   1 to 4  the swordsman's, archer's, wizard's and healer's skill;
//   Escape  back: close the open page (pause, debug options, a menu page), or pause a run;
//   F1      open or close the debug options; F3 is the front end's own developer overlay.
#include <SDL.h>

#include <vector>

#include "engine/Scene.h"

class KeyboardShortcuts {
public:
    // A key and what it does, for the manual page; kept beside Press, which does it.
    struct KeyUse {
        const char* key;
        const char* effect;
    };
    static const std::vector<KeyUse>& Keys();

    explicit KeyboardShortcuts(engine::Scene& scene) : scene_(scene) {}
    // Answers whether the key did something.
    bool Press(SDL_Keycode key);

private:
    bool ClickIfClickable(const char* name);
    bool ToggleDebugOptions();
    bool DebugOptionsOpen() const;

    engine::Scene& scene_;
};
