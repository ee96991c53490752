#include "app/sdl/UiRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace ui = engine::ui;

namespace {

constexpr float kPressedTint = 0.72f;
constexpr float kDisabledTint = -1;      // greyed
constexpr float kDisabledShade = 0.25f;  // of the image's colour, on a button that cannot be clicked

Uint8 Byte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

SDL_FRect ToSdl(const engine::Rect& r) { return {r.x, r.y, r.width, r.height}; }

}  // namespace

void UiRenderer::Draw(const ui::UiLayout& layout, const ui::Button* pressed, bool texts) {
    looks_.clear();
    const float scale = layout.scale();
    for (const ui::UiNode& node : layout.nodes()) {
        while (!looks_.empty() && looks_.back().depth >= node.depth) looks_.pop_back();
        if (node.button) {
            const float tint = !node.button->IsClickable() ? kDisabledTint
                               : node.button == pressed    ? kPressedTint
                                                           : 1.0f;
            looks_.push_back({node.depth, tint});
        }
        const float tint = looks_.empty() ? 1.0f : looks_.back().tint;
        const SDL_FRect area = ToSdl(node.rect);
        if (node.image && (texts || !InFlight(*node.object))) DrawImage(*node.image, area, scale, node.alpha, tint);
        if (node.text && texts) text_.Draw(SdlText::LookOf(*node.text), area, scale, TextAlpha(node));
    }
}

bool UiRenderer::InFlight(const engine::SceneObject& object) {
    const auto* placement = object.GetComponent<ui::RectTransform>();
    return placement && placement->placedByTransform;
}

void UiRenderer::DrawImage(const ui::Image& image, const SDL_FRect& area, float scale, float alpha, float tint) {
    engine::Color c = image.color;
    if (tint == kDisabledTint) {
        // Dark enough that the button's label, white or the red of a price that cannot be paid,
        // still reads on it.
        const float grey = (c.r + c.g + c.b) / 3 * kDisabledShade;
        c = {grey, grey, grey, c.a};
    } else {
        c = {c.r * tint, c.g * tint, c.b * tint, c.a};
    }
    // Dimmed to half or more, an element is drawn darker rather than see-through, so that what
    // lies behind does not show through behind its texts; fainter than that, it fades (a page
    // opening or closing), continuously from the same look at half.
    const float darker = std::max(alpha, 0.5f);
    const SDL_Color color{Byte(c.r * darker), Byte(c.g * darker), Byte(c.b * darker),
                          Byte(c.a * std::min(1.0f, 2 * alpha))};
    if (color.a == 0 || area.w <= 0 || area.h <= 0) return;
    const float amount = image.fillMethod == ui::FillMethod::None ? 1.0f : engine::Clamp01(image.fillAmount);
    if (amount <= 0) return;

    if (image.sprite.empty()) {
        SDL_FRect r = area;
        if (image.fillMethod == ui::FillMethod::Horizontal) r.w *= amount;
        if (image.fillMethod == ui::FillMethod::Vertical) r.y += r.h * (1 - amount), r.h *= amount;
        if (image.fillMethod == ui::FillMethod::Radial360) return DrawRadial(nullptr, area, amount, color);
        batch_.Fill(r, color);
        return;
    }
    SDL_FRect target = area;
    if (image.preserveAspect) {
        const float aspect = sprites_.Aspect(image.sprite);
        if (area.w / area.h > aspect) {
            target.w = area.h * aspect;
            target.x += (area.w - target.w) / 2;
        } else {
            target.h = area.w / aspect;
            target.y += (area.h - target.h) / 2;
        }
    }
    const bool sliced = image.sliceBorder > 0 && image.fillMethod == ui::FillMethod::None;
    // A sliced sprite is rendered at the UI's scale, so its corners are as crisp as drawn.
    const int height = sliced ? static_cast<int>(std::ceil(128 * scale)) : static_cast<int>(std::ceil(target.h));
    const SdlSprites::Sprite* sprite = sprites_.Get(image.sprite, std::max(height, 1));
    if (!sprite) return;
    if (sliced) return DrawSliced(*sprite, target, image.sliceBorder * scale, color);
    if (image.fillMethod == ui::FillMethod::Radial360) return DrawRadial(sprite, target, amount, color);
    SDL_Rect source{0, 0, sprite->width, sprite->height};
    if (image.fillMethod == ui::FillMethod::Horizontal) {
        source.w = std::max(1, static_cast<int>(std::lround(static_cast<float>(sprite->width) * amount)));
        target.w *= amount;
    } else if (image.fillMethod == ui::FillMethod::Vertical) {
        const int shown = std::max(1, static_cast<int>(std::lround(static_cast<float>(sprite->height) * amount)));
        source.y = sprite->height - shown;
        source.h = shown;
        target.y += target.h * (1 - amount);
        target.h *= amount;
    }
    batch_.CopyPart(*sprite, source, target, color);
}

void UiRenderer::DrawSliced(const SdlSprites::Sprite& sprite, const SDL_FRect& area, float border, SDL_Color color) {
    // Made once at its size on whole pixels, then drawn in one copy that is not scaled.
    const SDL_FRect snapped{std::round(area.x), std::round(area.y), std::round(area.w), std::round(area.h)};
    const int pictureBorder =
        static_cast<int>(std::min(border, static_cast<float>(std::min(sprite.width, sprite.height)) / 2 - 1));
    const int corner = static_cast<int>(std::min({border, snapped.w / 2, snapped.h / 2}));
    const int width = static_cast<int>(snapped.w), height = static_cast<int>(snapped.h);
    if (const SlicedImages::Picture* picture = sliced_.Get(sprite, width, height, pictureBorder, corner))
        return batch_.Copy(picture->texture, picture->width, picture->height, {0, 0, width, height}, snapped, color);
    // The texture is 128 reference pixels tall at this scale; its corners are `border` of them.
    const float texBorder = std::min(border, static_cast<float>(std::min(sprite.width, sprite.height)) / 2 - 1);
    const float b = std::min({border, area.w / 2, area.h / 2});
    const int tb = static_cast<int>(texBorder);
    const int sx[4] = {0, tb, sprite.width - tb, sprite.width};
    const int sy[4] = {0, tb, sprite.height - tb, sprite.height};
    const float dx[4] = {area.x, area.x + b, area.x + area.w - b, area.x + area.w};
    const float dy[4] = {area.y, area.y + b, area.y + area.h - b, area.y + area.h};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            const SDL_Rect src{sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]};
            const SDL_FRect dst{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
            if (src.w > 0 && src.h > 0 && dst.w > 0 && dst.h > 0) batch_.CopyPart(sprite, src, dst, color);
        }
}

void UiRenderer::DrawRadial(const SdlSprites::Sprite* sprite, const SDL_FRect& area, float amount, SDL_Color color) {
    // A fan from the centre, clockwise from the top, as far as the amount reaches.
    constexpr int kSegments = 48;
    const float cx = area.x + area.w / 2, cy = area.y + area.h / 2;
    const int segments = std::max(1, static_cast<int>(std::ceil(kSegments * amount)));
    // Texture coordinates run over the sprite's part of its texture.
    const float u0 = sprite ? static_cast<float>(sprite->area.x) / static_cast<float>(sprite->textureWidth) : 0;
    const float v0 = sprite ? static_cast<float>(sprite->area.y) / static_cast<float>(sprite->textureHeight) : 0;
    const float du = sprite ? static_cast<float>(sprite->area.w) / static_cast<float>(sprite->textureWidth) : 0;
    const float dv = sprite ? static_cast<float>(sprite->area.h) / static_cast<float>(sprite->textureHeight) : 0;
    vertices_.clear();
    const auto point = [&](float turn) {
        const float a = turn * 2 * 3.14159265f;
        // Out to the rectangle's edge so that a square sprite is covered to its corners.
        const float dx = std::sin(a), dy = -std::cos(a);
        const float reach = 1.0f / std::max(std::fabs(dx), std::fabs(dy));
        const float u = 0.5f + dx * reach / 2, v = 0.5f + dy * reach / 2;
        return SDL_Vertex{{area.x + u * area.w, area.y + v * area.h}, color, {u0 + u * du, v0 + v * dv}};
    };
    for (int i = 0; i < segments; ++i) {
        const float t0 = amount * static_cast<float>(i) / static_cast<float>(segments);
        const float t1 = amount * static_cast<float>(i + 1) / static_cast<float>(segments);
        vertices_.push_back({{cx, cy}, color, {u0 + 0.5f * du, v0 + 0.5f * dv}});
        vertices_.push_back(point(t0));
        vertices_.push_back(point(t1));
    }
    batch_.Triangles(sprite ? sprite->texture : nullptr, vertices_.data(), static_cast<int>(vertices_.size()));
}

void UiRenderer::DrawOverlay(const ui::UiLayout& layout) {
    batch_.Flush();
    for (const ui::UiNode& node : layout.nodes()) {
        if (node.depth == 0) continue;
        const SDL_FRect area = ToSdl(node.rect);
        if (node.button)
            SDL_SetRenderDrawColor(&renderer_, 255, 220, 60, 200);
        else
            SDL_SetRenderDrawColor(&renderer_, 80, 220, 255, 120);
        SDL_RenderDrawRectF(&renderer_, &area);
        // Outlines go to the renderer at once; the names, through the batch, land over all of them.
        if (node.button || node.depth <= 2)
            text_.DrawPlain(node.object->name(), 11, false, {255, 255, 160, 230}, area.x + 2, area.y + 1);
    }
}
