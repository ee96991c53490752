#pragma once
// What the window shows of its UI, for scripts that check the layout: every element on screen
// with its rectangle, and for each text where its lines really lie once drawn (after shrinking to
// fit) and how well it stands out from what is drawn behind it.
#include <SDL.h>

#include <string>
#include <vector>

#include "app/sdl/SdlText.h"
#include "engine/ui/UiLayout.h"

class UiReport {
public:
    // A picture of the window in 0xAARRGGBB, a row after the other.
    struct Picture {
        int width = 0, height = 0;
        std::vector<Uint32> pixels;
    };

    // The contrast ratio of two colours by their relative luminance (1 to 21), as the usual
    // readability rule for text measures it.
    static double Contrast(SDL_Color a, SDL_Color b);
    // The relative luminance of an sRGB colour (0 black to 1 white).
    static double Luminance(SDL_Color c);

    // One JSON array, an object an element in drawing order: "name", "parent" (the index of the
    // parent element, -1 for a canvas), "rect" [x, y, width, height] in window pixels, "button",
    // "alpha" (how opaque its canvas groups leave it), "flying" (an item a tween moves between two places, a coin to
    // its counter), "solid" (an opaque plain or panel image that hides what is drawn before it), "shade" (a see-through
    // layer that dims what lies under a page and keeps presses from it); a text adds
    // "text", "box" (where its lines lie) and "contrast" (its letters' colours against
    // `behind`, the window drawn without texts: the ratio four pixels of five behind it reach).
    static std::string Describe(const engine::ui::UiLayout& layout, SdlText& text, const Picture& behind);
};
