#pragma once
// Collects textured and plain quads in drawing order and hands each run that shares a texture to
// the renderer in one SDL_RenderGeometry call: a crowd of sprites from the atlas, the health bars
// and the particles cost a few calls a frame instead of one each. Whoever draws through SDL
// directly flushes first, so that the order on screen stays the order of the calls.
#include <SDL.h>

#include <vector>

#include "app/sdl/FieldPainter.h"
#include "app/sdl/SdlSprites.h"

class SpriteBatch final : public FieldPainter {
public:
    explicit SpriteBatch(SDL_Renderer& renderer) : renderer_(renderer) {}
    SpriteBatch(const SpriteBatch&) = delete;
    SpriteBatch& operator=(const SpriteBatch&) = delete;

    // A part of a texture (`source` in its pixels) into `where`, tinted and faded by `color`,
    // turned by `degrees` clockwise about its middle.
    void Copy(SDL_Texture* texture, int textureWidth, int textureHeight, const SDL_Rect& source, const SDL_FRect& where,
              SDL_Color color, float degrees = 0);
    // A whole sprite, or the part `source` of it (in the sprite's own pixels).
    void Copy(const SdlSprites::Sprite& sprite, const SDL_FRect& where, SDL_Color color, float degrees = 0) override {
        Copy(sprite.texture, sprite.textureWidth, sprite.textureHeight, sprite.area, where, color, degrees);
    }
    void CopyPart(const SdlSprites::Sprite& sprite, const SDL_Rect& source, const SDL_FRect& where,
                  SDL_Color color) override {
        const SDL_Rect inAtlas{sprite.area.x + source.x, sprite.area.y + source.y, source.w, source.h};
        Copy(sprite.texture, sprite.textureWidth, sprite.textureHeight, inAtlas, where, color);
    }
    // A plain rectangle.
    void Fill(const SDL_FRect& where, SDL_Color color) override;
    // Triangles as they are (three vertices each); texture coordinates are the texture's own.
    void Triangles(SDL_Texture* texture, const SDL_Vertex* vertices, int count);

    // Hands what was collected to the renderer.
    void Flush();
    // Geometry calls made since the last ResetCounts, for the developer overlay and tests.
    int calls() const { return calls_; }
    int quads() const { return quads_; }
    void ResetCounts() { calls_ = quads_ = 0; }

private:
    void Use(SDL_Texture* texture);
    void Quad(const SDL_FPoint corners[4], const SDL_FPoint uv[4], SDL_Color color);

    SDL_Renderer& renderer_;
    SDL_Texture* texture_ = nullptr;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    int calls_ = 0, quads_ = 0;
};
