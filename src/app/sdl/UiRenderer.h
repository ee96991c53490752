#pragma once
// Draws the UI model as laid out this frame: images (plain, filled, sliced), texts and the looks
// of buttons (normal, pressed, not clickable), each faded by its canvas groups.
#include <SDL.h>

#include <algorithm>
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

    // `pressed` is the button held down under the pointer, if any. Without `texts`, only what
    // lies behind the texts for good is drawn, no text and no item in flight (how readable each
    // text is, is measured against that).
    void Draw(const engine::ui::UiLayout& layout, const engine::ui::Button* pressed, bool texts = true);
    // How opaque a node's text is drawn. An element dimmed to half (a card that cannot be bought)
    // shows it by its images while its texts stay whole and readable; below half, as a page
    // fades in or out, the texts fade too. A button that cannot be clicked now is shown by its
    // darkened image alone.
    static float TextAlpha(const engine::ui::UiNode& node) { return std::min(1.0f, 2 * node.alpha); }
    // The developer's overlay: every element's outline and object name.
    void DrawOverlay(const engine::ui::UiLayout& layout);
    // An item a tween moves across the screen (a coin to its counter), placed by its transform.
    static bool InFlight(const engine::SceneObject& object);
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
