/*
 * Gathers quads and triangles into one vertex list and one index list while the texture stays the
 * same. Each drawing method names its texture through Use, which sends the pending geometry if the
 * texture changes, and then appends its own. Flush makes the renderer call and empties both lists,
 * also at the request of code that draws directly.
 */
#include "app/sdl/SpriteBatch.h"

#include <cmath>

// Must run before anything is appended: Flush draws with texture_, so the old one stays set until
// its vertices are sent.
void SpriteBatch::Use(SDL_Texture* texture) {
    if (texture != texture_ && !indices_.empty()) Flush();
    texture_ = texture;
}

void SpriteBatch::Quad(const SDL_FPoint corners[4], const SDL_FPoint uv[4], SDL_Color color) {
    // Indices count from the start of the batch: a second quad starts at 4 and adds 4, 5, 6, 4, 6,
    // 7.
    const int first = static_cast<int>(vertices_.size());
    for (int i = 0; i < 4; ++i) vertices_.push_back({corners[i], color, uv[i]});
    // Two triangles sharing the diagonal from the first corner to the third.
    for (const int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(first + i);
    ++quads_;
}

void SpriteBatch::Copy(SDL_Texture* texture, int textureWidth, int textureHeight, const SDL_Rect& source,
                       const SDL_FRect& where, SDL_Color color, float degrees) {
    if (!texture || color.a == 0 || textureWidth <= 0 || textureHeight <= 0) return;
    Use(texture);
    const float tw = static_cast<float>(textureWidth), th = static_cast<float>(textureHeight);
    const float u0 = static_cast<float>(source.x) / tw, u1 = static_cast<float>(source.x + source.w) / tw;
    const float v0 = static_cast<float>(source.y) / th, v1 = static_cast<float>(source.y + source.h) / th;
    const SDL_FPoint uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    SDL_FPoint corners[4] = {{where.x, where.y},
                             {where.x + where.w, where.y},
                             {where.x + where.w, where.y + where.h},
                             {where.x, where.y + where.h}};
    if (degrees != 0) {
        // As y points down, a positive angle turns clockwise: at 90 degrees the offset (1, 0)
        // becomes (0, 1), from right to below.
        const float a = degrees * 3.14159265f / 180.0f, c = std::cos(a), s = std::sin(a);
        const float cx = where.x + where.w / 2, cy = where.y + where.h / 2;
        for (SDL_FPoint& p : corners) {
            const float dx = p.x - cx, dy = p.y - cy;
            p = {cx + dx * c - dy * s, cy + dx * s + dy * c};
        }
    }
    Quad(corners, uv, color);
}

void SpriteBatch::Fill(const SDL_FRect& where, SDL_Color color) {
    if (color.a == 0 || where.w <= 0 || where.h <= 0) return;
    Use(nullptr);
    const SDL_FPoint uv[4] = {{0, 0}, {0, 0}, {0, 0}, {0, 0}};
    const SDL_FPoint corners[4] = {{where.x, where.y},
                                   {where.x + where.w, where.y},
                                   {where.x + where.w, where.y + where.h},
                                   {where.x, where.y + where.h}};
    Quad(corners, uv, color);
}

void SpriteBatch::Triangles(SDL_Texture* texture, const SDL_Vertex* vertices, int count) {
    if (count < 3) return;
    Use(texture);
    const int first = static_cast<int>(vertices_.size());
    // The vertices are copied, so the caller may reuse its buffer at once.
    vertices_.insert(vertices_.end(), vertices, vertices + count);
    // An incomplete last triangle is left out: of 7 vertices, 6 get indices.
    for (int i = 0; i < count - count % 3; ++i) indices_.push_back(first + i);
}

void SpriteBatch::Flush() {
    if (!indices_.empty()) {
        SDL_RenderGeometry(&renderer_, texture_, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                           static_cast<int>(indices_.size()));
        ++calls_;
    }
    vertices_.clear();
    indices_.clear();
}
