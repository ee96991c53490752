/*
 * Draws text by rendering each string once in white and letting the sprite batch tint the texture.
 * Draw and Measure go through Fit, which parses the text into spans_ and repeats Layout at smaller
 * scales until the result fits; Layout fills pieces_, lineWidths_ and lineHeights_, which Draw
 * reads straight afterwards. Those buffers are shared by all calls, so they only describe the
 * latest layout. DrawPlain skips the layout and goes directly to the texture cache, whose ageing
 * depends on EndFrame being called once a frame.
 */
#include "app/sdl/SdlText.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

constexpr std::uint64_t kKeepFrames = 180;    // textures unused this long are released
constexpr int kSmallest = 4, kLargest = 400;  // a text shrunk to fit a small window may reach the least

// Clamped before the cast and rounded to the nearest: 0.5 becomes 127.5 + 0.5 = 128.
Uint8 Byte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

SdlText::SdlText(SDL_Renderer& renderer, SpriteBatch& batch, SdlSprites& sprites, std::string regularFont,
                 std::string boldFont)
    : renderer_(renderer),
      batch_(batch),
      sprites_(sprites),
      regularPath_(std::move(regularFont)),
      boldPath_(std::move(boldFont)) {
    // Opening one size here makes a bad path fail at construction instead of at the first draw.
    // Bold is not tested, since Font falls back to the regular file.
    if (!Font(24, false))
        throw std::runtime_error("the font " + regularPath_ +
                                 " cannot be opened (install fonts-dejavu-core): " + TTF_GetError());
}

// Has to run before TTF_Quit and before the renderer is destroyed, as it still closes fonts and
// textures.
SdlText::~SdlText() {
    for (auto& [key, t] : textures_) SDL_DestroyTexture(t.texture);
    for (auto* fonts : {&regular_, &bold_})
        for (auto& [size, font] : *fonts)
            if (font) TTF_CloseFont(font);
}

TTF_Font* SdlText::Font(int pixelSize, bool bold) {
    pixelSize = std::clamp(pixelSize, kSmallest, kLargest);
    auto& fonts = bold ? bold_ : regular_;
    if (const auto it = fonts.find(pixelSize); it != fonts.end()) return it->second;
    TTF_Font* font = TTF_OpenFont((bold ? boldPath_ : regularPath_).c_str(), pixelSize);
    if (!font && bold) font = TTF_OpenFont(regularPath_.c_str(), pixelSize);
    // A failure is stored as null too, so a font that cannot be opened is not tried again at every
    // call.
    fonts[pixelSize] = font;
    return font;
}

const SdlText::Texture* SdlText::Get(const std::string& text, int pixelSize, bool bold) {
    if (text.empty()) return nullptr;
    key_.clear();
    // Weight, size, colon, text: bold Hi at 24 is b24:Hi. The colon keeps digits apart, so size 4
    // with text 12 (r4:12) differs from size 41 with text 2 (r41:2).
    key_ += bold ? 'b' : 'r';
    key_ += std::to_string(pixelSize);
    key_ += ':';
    key_ += text;
    if (const auto it = textures_.find(key_); it != textures_.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }
    TTF_Font* font = Font(pixelSize, bold);
    if (!font) return nullptr;
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) return nullptr;
    Texture t;
    t.texture = SDL_CreateTextureFromSurface(&renderer_, surface);
    t.width = surface->w;
    t.height = surface->h;
    t.lastUsed = frame_;
    SDL_FreeSurface(surface);
    if (!t.texture) return nullptr;
    ++rendered_;
    // An unordered_map leaves its elements in place as it grows, so the pieces can hold these
    // pointers while Layout adds more textures. They end when EndFrame erases the entry.
    return &textures_.emplace(key_, t).first->second;
}

SDL_FPoint SdlText::Layout(const Look& text, float scale) {
    pieces_.clear();
    // There is one entry per line in both lists, starting with one line, so back() is valid even
    // before any span is read.
    lineWidths_.assign(1, 0.0f);
    lineHeights_.assign(1, 0.0f);
    const float basePixels = text.fontSize * scale;
    for (const engine::ui::RichTextSpan& span : spans_) {
        // A span's own size replaces the text's size and its scale multiplies either: size 40 at
        // scale 0.5 with a span scale of 1.2 gives 24 pixels.
        const float spanPixels = (span.size > 0 ? span.size * scale : basePixels) * span.scale;
        const int pixels = std::clamp(static_cast<int>(std::lround(spanPixels)), kSmallest, kLargest);
        const engine::Color color = span.color.value_or(text.color);
        if (span.spriteIndex >= 0) {
            const float size = static_cast<float>(pixels) * 1.1f;
            Piece p;
            const auto index = static_cast<std::size_t>(span.spriteIndex);
            // An index outside the icon list gives no sprite: nothing is drawn and no width is
            // taken, but the line still gets the icon's height.
            p.sprite = text.sprites && index < text.sprites->size()
                           ? sprites_.Get((*text.sprites)[index], static_cast<int>(size))
                           : nullptr;
            p.height = size;
            p.width = p.sprite ? size * p.sprite->aspect : 0;
            // White keeps the icon's own colours; only the fade of the text carries over.
            p.color = {1, 1, 1, color.a};
            p.x = lineWidths_.back();
            // This is the index of the line, not a position; Draw uses it to look up the line's
            // width and top.
            p.lineY = static_cast<float>(lineHeights_.size() - 1);
            // The gap after an icon is 0.15 of its size: text of 20 pixels gives an icon of 22 and
            // a gap of 3.3.
            lineWidths_.back() += p.width + (p.sprite ? size * 0.15f : 0);
            lineHeights_.back() = std::max(lineHeights_.back(), size);
            if (p.sprite) pieces_.push_back(p);
            continue;
        }
        // Each line break starts a new line; the pieces between them are drawn as they are.
        std::size_t start = 0;
        for (;;) {
            const std::size_t end = span.text.find('\n', start);
            piece_.assign(span.text, start, end == std::string::npos ? std::string::npos : end - start);
            if (const Texture* t = Get(piece_, pixels, span.bold || text.bold)) {
                Piece p;
                p.texture = t;
                p.width = static_cast<float>(t->width);
                p.height = static_cast<float>(t->height);
                p.color = color;
                p.x = lineWidths_.back();
                p.lineY = static_cast<float>(lineHeights_.size() - 1);
                pieces_.push_back(p);
                lineWidths_.back() += p.width;
                lineHeights_.back() = std::max(lineHeights_.back(), p.height);
            } else if (TTF_Font* font = Font(pixels, false)) {
                // An empty piece has no texture, yet its line needs height: in a text with two
                // breaks in a row, the blank line between them gets the font's line skip.
                lineHeights_.back() = std::max(lineHeights_.back(), static_cast<float>(TTF_FontLineSkip(font)));
            }
            if (end == std::string::npos) break;
            lineWidths_.push_back(0);
            lineHeights_.push_back(0);
            // After a break at the very end, start equals the text's length, which find and assign
            // both accept; the result is one more, empty line.
            start = end + 1;
        }
    }
    float widest = 0, total = 0;
    for (std::size_t i = 0; i < lineWidths_.size(); ++i) {
        widest = std::max(widest, lineWidths_[i]);
        total += lineHeights_[i];
    }
    return {widest, total};
}

SDL_FRect SdlText::Fit(const Look& text, const SDL_FRect& area, float scale) {
    engine::ui::RichText::Parse(*text.text, spans_);
    SDL_FPoint size = Layout(text, scale);
    // A line too wide or too many lines for the rectangle: drawn smaller until it fits (the
    // smallest size is the limit; a box that small is the layout's fault, and the window's check
    // of every text's box finds it).
    for (int tries = 0; tries < 12 && (size.x > area.w + 0.5f || size.y > area.h + 0.5f) && size.x > 0; ++tries) {
        const float shrink = std::min(area.w / std::max(size.x, 1.0f), area.h / std::max(size.y, 1.0f));
        scale *= std::clamp(shrink, 0.3f, 0.97f);
        // Each pass replaces the buffers, so they match the box returned below. That box can still
        // exceed the area once kSmallest or the twelfth try is reached.
        size = Layout(text, scale);
    }
    // Relies on the alignments being numbered row by row, three to a row: value 5 is column 2, row
    // 1, so right and middle.
    const int column = static_cast<int>(text.alignment) % 3;  // left, centre, right
    const int row = static_cast<int>(text.alignment) / 3;     // upper, middle, lower
    SDL_FRect box{area.x, area.y, size.x, size.y};
    if (column == 1) box.x = area.x + (area.w - size.x) / 2;
    if (column == 2) box.x = area.x + area.w - size.x;
    if (row == 1) box.y = area.y + (area.h - size.y) / 2;
    if (row == 2) box.y = area.y + area.h - size.y;
    return box;
}

SDL_FRect SdlText::Measure(const Look& text, const SDL_FRect& area, float scale) {
    if (!text.text || text.text->empty()) return {area.x, area.y, 0, 0};
    return Fit(text, area, scale);
}

void SdlText::Draw(const Look& text, const SDL_FRect& area, float scale, float alpha) {
    if (!text.text || text.text->empty() || alpha <= 0) return;
    const SDL_FRect box = Fit(text, area, scale);
    const float top = box.y;
    const SDL_FPoint size{box.w, box.h};
    const int column = static_cast<int>(text.alignment) % 3;

    std::vector<float>& lineTops = lineHeights_;  // turned into each line's top, in place
    float y = top;
    // A running sum: with the top at 100, heights 20 and 30 become tops 100 and 120.
    for (float& h : lineTops) {
        const float height = h;
        h = y;
        y += height;
    }
    for (const Piece& p : pieces_) {
        const auto line = static_cast<std::size_t>(p.lineY);
        // Every line is aligned by its own width, not by the box of the widest one.
        const float lineWidth = lineWidths_[line];
        float left = area.x;
        if (column == 1) left = area.x + (area.w - lineWidth) / 2;
        if (column == 2) left = area.x + area.w - lineWidth;
        // The heights were overwritten above, so a line's height is the distance to the next top,
        // or to the bottom of the box for the last line.
        const float nextTop = line + 1 < lineTops.size() ? lineTops[line + 1] : top + size.y;
        const float lineHeight = nextTop - lineTops[line];
        // Pieces are centred in their line, so small text and icons share its middle. Whole-pixel
        // positions keep the glyphs from being blurred between pixels.
        const SDL_FRect where{std::round(left + p.x), std::round(lineTops[line] + (lineHeight - p.height) / 2), p.width,
                              p.height};
        const SDL_Color color{Byte(p.color.r), Byte(p.color.g), Byte(p.color.b), Byte(p.color.a * alpha)};
        if (p.sprite) {
            batch_.Copy(*p.sprite, where, color);
            continue;
        }
        const SDL_Rect whole{0, 0, p.texture->width, p.texture->height};
        if (text.shadow) {
            // The shadow grows with the text, a fourteenth of its height but at least one pixel:
            // 42 gives 3.
            const float offset = std::max(1.0f, std::round(p.height / 14));
            const SDL_FRect behind{where.x + offset, where.y + offset, where.w, where.h};
            batch_.Copy(p.texture->texture, p.texture->width, p.texture->height, whole, behind,
                        {20, 14, 10, Byte(0.8f * p.color.a * alpha)});
        }
        batch_.Copy(p.texture->texture, p.texture->width, p.texture->height, whole, where, color);
    }
}

int SdlText::DrawPlain(const std::string& text, int pixelSize, bool bold, SDL_Color color, float x, float y,
                       int align) {
    // Clamped here because Get puts the size into its key as given, while Font clamps on its own;
    // otherwise sizes 2 and 4 would make two equal textures.
    const Texture* t = Get(text, std::clamp(pixelSize, kSmallest, kLargest), bold);
    if (!t) return 0;
    // With x = 100 and a width of 40 the left edge is 100, 80 or 60 for align -1, 0 and 1.
    const float left = align < 0    ? x
                       : align == 0 ? x - static_cast<float>(t->width) / 2
                                    : x - static_cast<float>(t->width);
    const SDL_FRect where{std::round(left), std::round(y), static_cast<float>(t->width), static_cast<float>(t->height)};
    batch_.Copy(t->texture, t->width, t->height, {0, 0, t->width, t->height}, where, color);
    return t->width;
}

void SdlText::EndFrame() {
    ++frame_;
    // The sweep runs on every 60th frame, so an unused texture goes 181 to 240 frames after its
    // last use.
    if (frame_ % 60 != 0) return;
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            SDL_DestroyTexture(it->second.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}
