#pragma once
// Draws the UI model as laid out this frame: images (plain, filled, sliced), texts and the looks
// of buttons (normal, pressed, not clickable), each faded by its canvas groups.
#include <vector>

#include <SDL.h>

#include "app/sdl/SdlSprites.h"
#include "app/sdl/SdlText.h"
#include "engine/ui/UiLayout.h"

class UiRenderer {
public:
    UiRenderer(SDL_Renderer& renderer, SdlSprites& sprites, SdlText& text)
        : renderer_(renderer), sprites_(sprites), text_(text) {}

    // `pressed` is the button held down under the pointer, if any.
    void Draw(const engine::ui::UiLayout& layout, const engine::ui::Button* pressed);
    // The developer's overlay: every element's outline and object name.
    void DrawOverlay(const engine::ui::UiLayout& layout);

private:
    void DrawImage(const engine::ui::Image& image, const SDL_FRect& area, float scale, float alpha, float tint);
    void DrawSliced(const SdlSprites::Sprite& sprite, const SDL_FRect& area, float border);
    void DrawRadial(const SdlSprites::Sprite* sprite, const SDL_FRect& area, float amount, SDL_Color color);

    SDL_Renderer& renderer_;
    SdlSprites& sprites_;
    SdlText& text_;
    std::vector<SDL_Vertex> vertices_;
    struct Look {
        int depth;
        float tint;
    };
    std::vector<Look> looks_;  // the buttons whose subtree is being drawn
};
