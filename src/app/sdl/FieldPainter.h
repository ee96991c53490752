#pragma once
// What the battlefield draws its sprites, bars and particles with: the batch of quads handed to
// the graphics driver, or the canvas the processor paints where there is no graphics driver.
#include <SDL.h>

#include "app/sdl/SdlSprites.h"

class FieldPainter {
public:
    virtual ~FieldPainter() = default;
    // A whole sprite into `where`, tinted and faded by `color`, turned by `degrees` clockwise
    // about its middle.
    virtual void Copy(const SdlSprites::Sprite& sprite, const SDL_FRect& where, SDL_Color color, float degrees = 0) = 0;
    // The part `source` of a sprite (in the sprite's own pixels) into `where`.
    virtual void CopyPart(const SdlSprites::Sprite& sprite, const SDL_Rect& source, const SDL_FRect& where,
                          SDL_Color color) = 0;
    // A plain rectangle.
    virtual void Fill(const SDL_FRect& where, SDL_Color color) = 0;
};
