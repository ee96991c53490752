#pragma once
// The UI's texts: the game's font at every pixel size asked for, each string rendered once in
// white into a texture kept while it is drawn (the colour and fade are applied when drawing), and
// rich text laid out in spans with inline sprite icons.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/sdl/SdlSprites.h"
#include "app/sdl/SpriteBatch.h"
#include "engine/Math.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

class SdlText {
public:
    // Throws std::runtime_error when the font cannot be opened.
    SdlText(SDL_Renderer& renderer, SpriteBatch& batch, SdlSprites& sprites, std::string regularFont,
            std::string boldFont);
    ~SdlText();
    SdlText(const SdlText&) = delete;
    SdlText& operator=(const SdlText&) = delete;

    // What a text looks like: a UI text, or a popup over the battlefield.
    struct Look {
        const std::string* text = nullptr;
        engine::Color color;
        float fontSize = 36;  // reference pixels
        engine::ui::TextAlignment alignment = engine::ui::TextAlignment::MiddleCenter;
        bool bold = false;
        const std::vector<std::string>* sprites = nullptr;  // the sprite tags' icons
        bool shadow = false;                                // a dark copy behind, for texts over the field
    };
    static Look LookOf(const engine::ui::Text& text) {
        return {&text.text, text.color, text.fontSize, text.alignment, text.bold, &text.spriteAsset, text.shadow};
    }

    // Draws a text into `area` (window pixels); `scale` turns reference pixels into window
    // pixels, `alpha` fades it.
    void Draw(const Look& look, const SDL_FRect& area, float scale, float alpha);
    // Where Draw puts the text's lines in `area`, after any shrinking to fit: the box of the
    // widest line and all lines' height, in window pixels (empty for an empty text).
    SDL_FRect Measure(const Look& look, const SDL_FRect& area, float scale);
    // Draws plain text with its top-left corner, centre or right end at `x` (align -1, 0, 1);
    // answers its width.
    int DrawPlain(const std::string& text, int pixelSize, bool bold, SDL_Color color, float x, float y, int align = -1);
    // Drops the textures no frame has used for a while.
    void EndFrame();
    // Texts rendered into textures so far (a text drawn again reuses its texture).
    int rendered() const { return rendered_; }

private:
    struct Texture {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        std::uint64_t lastUsed = 0;
    };
    struct Piece {  // one span placed on a line
        const Texture* texture = nullptr;
        const SdlSprites::Sprite* sprite = nullptr;
        float width = 0, height = 0;
        engine::Color color;
        float lineY = 0;  // of its line's top
        float x = 0;
    };

    TTF_Font* Font(int pixelSize, bool bold);
    const Texture* Get(const std::string& text, int pixelSize, bool bold);
    // Lays the spans out at `scale`; answers the widest line and the total height.
    SDL_FPoint Layout(const Look& look, float scale);
    // Lays the text out, smaller while it does not fit `area`; answers where its lines lie.
    SDL_FRect Fit(const Look& look, const SDL_FRect& area, float scale);

    SDL_Renderer& renderer_;
    SpriteBatch& batch_;
    SdlSprites& sprites_;
    std::string regularPath_, boldPath_;
    std::map<int, TTF_Font*> regular_, bold_;
    std::unordered_map<std::string, Texture> textures_;
    std::uint64_t frame_ = 0;
    int rendered_ = 0;
    std::string key_, piece_;
    std::vector<engine::ui::RichTextSpan> spans_;
    std::vector<Piece> pieces_;
    std::vector<float> lineWidths_, lineHeights_;
};
