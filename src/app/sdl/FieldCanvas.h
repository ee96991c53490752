#pragma once
// The battlefield painted by the processor, for when there is no graphics driver (a machine
// without one, or a virtual display). SDL's software renderer blends a scaled sprite through a
// temporary picture of its own and one sprite at a time; a crowd of ten thousand takes it
// forty milliseconds. The canvas instead collects the frame's pictures, fills and the ground,
// scales each sprite once per size (SizedImages), and paints the frame in interleaved stripes of
// rows on several threads: every stripe is painted in the order things were asked for, so what
// lies in front stays in front.
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "app/sdl/BandWorkers.h"
#include "app/sdl/CanvasImage.h"
#include "app/sdl/FieldPainter.h"
#include "app/sdl/SizedImages.h"

class FieldCanvas final : public FieldPainter {
public:
    explicit FieldCanvas(BandWorkers& workers) : workers_(workers) {}

    // Starts a frame `width` × `height` pixels whose top left corner is `origin` in the
    // coordinates the drawing calls use.
    void Begin(SDL_FPoint origin, int width, int height);
    // An opaque picture the size of the frame, under everything else (`pitch` in pixels).
    void Background(const std::uint32_t* pixels, int pitch);

    void Copy(const SdlSprites::Sprite& sprite, const SDL_FRect& where, SDL_Color color, float degrees = 0) override;
    void CopyPart(const SdlSprites::Sprite& sprite, const SDL_Rect& source, const SDL_FRect& where,
                  SDL_Color color) override;
    void Fill(const SDL_FRect& where, SDL_Color color) override;

    // Paints what was collected into `target` (`pitch` in pixels), opaque where the background
    // is.
    void Paint(std::uint32_t* target, int pitch);

    int width() const { return width_; }
    int height() const { return height_; }
    std::size_t collected() const { return ops_.size(); }
    const SizedImages& images() const { return images_; }

    static constexpr int kStripe = 2;  // rows: small, so that a crowd in a few rows is shared out evenly
    // Pixels blended in a frame below which the threads are not woken: the menu's small fight
    // is painted sooner on one thread than the others wake (and the idle menu costs less).
    static constexpr std::int64_t kShareFrom = 200000;

private:
    enum class Kind : std::uint8_t { Image, Tinted, Turned, Fill };
    struct Op {
        Kind kind;
        SDL_Rect to;  // in the frame's pixels; for a turned picture, the box it can reach
        const CanvasImage* image;
        int sourceX, sourceY;
        std::uint32_t color;                   // Tinted and Turned: the tint; Fill: the colour, premultiplied
        float centreX, centreY, cosine, sine;  // Turned
    };

    void Image(const CanvasImage& image, int sourceX, int sourceY, SDL_Rect to, SDL_Color color);
    void PaintBand(int band);
    void PaintRows(const Op& op, int top, int bottom);
    void PaintTurned(const Op& op, int top, int bottom);

    BandWorkers& workers_;
    SizedImages images_;
    void Add(const Op& op);

    std::vector<Op> ops_;
    std::int64_t blended_ = 0;
    SDL_FPoint origin_{0, 0};
    int width_ = 0, height_ = 0;
    const std::uint32_t* background_ = nullptr;
    int backgroundPitch_ = 0;
    std::uint32_t* target_ = nullptr;
    int targetPitch_ = 0;
};
