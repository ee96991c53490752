#pragma once
// Draws the UI model as laid out this frame: images (plain, filled, sliced), texts and the looks
// of buttons (normal, pressed, not clickable), each faded by its canvas groups.
#include <SDL.h>

#include <cstddef>
#include <limits>
#include <vector>

#include "app/sdl/SdlSprites.h"
#include "app/sdl/SdlText.h"
#include "app/sdl/SlicedImages.h"
#include "app/sdl/SpriteBatch.h"
#include "engine/ui/UiLayout.h"

class UiRenderer {
public:
    UiRenderer(SDL_Renderer& renderer, SpriteBatch& batch, SdlSprites& sprites, SdlText& text)
        : renderer_(renderer), batch_(batch), sprites_(sprites), text_(text), sliced_(renderer, batch) {}

    // `pressed` is the button held down under the pointer, if any. Draws the nodes from `begin`
    // up to `end`, so that something else can be drawn between two parts of the UI.
    void Draw(const engine::ui::UiLayout& layout, const engine::ui::Button* pressed, std::size_t begin = 0,
              std::size_t end = std::numeric_limits<std::size_t>::max());
    // The developer's overlay: every element's outline and object name.
    void DrawOverlay(const engine::ui::UiLayout& layout);
    // After the frame is shown: pictures no longer drawn are released.
    void EndFrame() { sliced_.EndFrame(); }

private:
    void DrawImage(const engine::ui::Image& image, const SDL_FRect& area, float scale, float alpha, float tint);
    void DrawSliced(const SdlSprites::Sprite& sprite, const SDL_FRect& area, float border, SDL_Color color);
    void DrawRadial(const SdlSprites::Sprite* sprite, const SDL_FRect& area, float amount, SDL_Color color);

    SDL_Renderer& renderer_;
    SpriteBatch& batch_;
    SdlSprites& sprites_;
    SdlText& text_;
    SlicedImages sliced_;
    std::vector<SDL_Vertex> vertices_;
    struct Look {
        int depth;
        float tint;
    };
    std::vector<Look> looks_;  // the buttons whose subtree is being drawn
};
