/*
 * Turns the laid-out UI into one JSON text for checking. Describe walks the nodes in layout order,
 * finds each one's parent from the depths, and for a node with text has SdlText measure the box
 * its lines take. Every letter colour is then compared with the picture's pixels inside that box,
 * and the lowest contrast is reported. The box and the picture must therefore share the same
 * window pixels.
 */
#include "app/sdl/UiReport.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "app/sdl/UiRenderer.h"
#include "engine/SceneObject.h"

namespace ui = engine::ui;

namespace {

constexpr float kSolid = 0.9f;  // an image at least this opaque hides what lies under it

// Undoes the sRGB curve, since luminance weights apply to linear light: channel 128 is 0.502 as
// stored but about 0.216 linear.
double Linear(Uint8 channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

Uint8 Byte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Images that fill their whole rectangle: plain colours, panels, bars, cards, buttons and tabs
// (icons and pictures have see-through parts).
bool FillsItsRectangle(const ui::Image& image) {
    if (image.sprite.empty()) return true;
    // A match anywhere in the name counts and case matters: "ShopPanelBlue" passes, "shoppanel"
    // does not.
    for (const char* kind : {"Panel", "Bar", "Card", "Button", "Tab", "Frame", "Window"})
        if (image.sprite.find(kind) != std::string::npos) return true;
    return false;
}

nlohmann::json RectJson(const SDL_FRect& r) {
    const auto round = [](float v) { return std::round(v * 10) / 10; };
    return {round(r.x), round(r.y), round(r.w), round(r.h)};
}

// The contrast that four pixels of five behind the text reach, the text's colour blended over
// each as the renderer blends it.
double ContrastBehind(const SDL_FRect& box, const engine::Color& colour, float alpha, const UiReport::Picture& behind) {
    // The box grows outward to whole pixels and is cut to the picture: x 10.4 with width 5.2
    // covers columns 10 to 15.
    const int x0 = std::max(0, static_cast<int>(std::floor(box.x)));
    const int y0 = std::max(0, static_cast<int>(std::floor(box.y)));
    const int x1 = std::min(behind.width, static_cast<int>(std::ceil(box.x + box.w)));
    const int y1 = std::min(behind.height, static_cast<int>(std::ceil(box.y + box.h)));
    std::vector<double> ratios;
    const float a = std::clamp(colour.a * alpha, 0.0f, 1.0f);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const Uint32 p = behind.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(behind.width) +
                                           static_cast<std::size_t>(x)];
            const SDL_Color back{static_cast<Uint8>(p >> 16), static_cast<Uint8>(p >> 8), static_cast<Uint8>(p), 255};
            const auto blend = [a](float text, Uint8 under) { return Byte(a * text + (1 - a) * (under / 255.0f)); };
            const SDL_Color front{blend(colour.r, back.r), blend(colour.g, back.g), blend(colour.b, back.b), 255};
            ratios.push_back(UiReport::Contrast(front, back));
        }
    // A box with no pixel inside the picture gives 0, which then becomes the text's reported
    // contrast.
    if (ratios.empty()) return 0;
    // With 100 pixels this is index 20 in rising order, so at least 80 pixels reach the returned
    // ratio. Below five pixels it is index 0, the worst one.
    const auto fifth = ratios.begin() + static_cast<std::ptrdiff_t>(ratios.size() / 5);
    std::nth_element(ratios.begin(), fifth, ratios.end());
    return std::round(*fifth * 100) / 100;
}

// The colours a text's letters are drawn in: its own, or its colour tags'.
std::vector<engine::Color> LetterColours(const ui::Text& text) {
    std::vector<engine::Color> colours;
    // Sprite spans and spans of only spaces or line breaks draw no letters, so their colours do
    // not count; if nothing is left, the text's own colour stands in.
    for (const ui::RichTextSpan& span : ui::RichText::Parse(text.text))
        if (span.spriteIndex < 0 && span.text.find_first_not_of(" \n") != std::string::npos)
            colours.push_back(span.color.value_or(text.color));
    if (colours.empty()) colours.push_back(text.color);
    return colours;
}

}  // namespace

double UiReport::Luminance(SDL_Color c) { return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b); }

// The order of the colours does not matter. Black and white give 1.05 / 0.05 = 21, equal colours
// give 1.
double UiReport::Contrast(SDL_Color a, SDL_Color b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::string UiReport::Describe(const ui::UiLayout& layout, SdlText& text, const Picture& behind) {
    nlohmann::json out = nlohmann::json::array();
    const std::vector<ui::UiNode>& nodes = layout.nodes();
    std::vector<int> parents;  // the open ancestors' indices, one a depth
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const ui::UiNode& node = nodes[i];
        // Cuts the list back to this node's ancestors. For depths 0, 1, 2, 1 the fourth node keeps
        // only index 0 as its parent. It relies on parents coming before children and on depth
        // growing by at most one a step.
        parents.resize(static_cast<std::size_t>(node.depth));
        const SDL_FRect rect{node.rect.x, node.rect.y, node.rect.width, node.rect.height};
        // "solid" takes the groups' fading into account, "shade" only the image's own alpha: an
        // opaque plain image in a page faded to 0.5 is neither.
        nlohmann::json element{
            {"name", node.object->name()},
            {"parent", parents.empty() ? -1 : parents.back()},
            {"rect", RectJson(rect)},
            {"button", node.button != nullptr},
            {"flying", UiRenderer::InFlight(*node.object)},
            {"alpha", std::round(node.alpha * 100) / 100},
            {"shade",
             node.image && node.image->sprite.empty() && node.image->raycastTarget && node.image->color.a < kSolid},
            {"solid", node.image && FillsItsRectangle(*node.image) && node.image->fillMethod == ui::FillMethod::None &&
                          node.image->color.a * node.alpha >= kSolid}};
        if (node.text && !node.text->text.empty()) {
            const SDL_FRect box = text.Measure(SdlText::LookOf(*node.text), rect, layout.scale());
            element["text"] = node.text->text;
            element["box"] = RectJson(box);
            double contrast = 21;  // the least of its colours'
            for (const engine::Color& colour : LetterColours(*node.text))
                contrast = std::min(contrast, ContrastBehind(box, colour, UiRenderer::TextAlpha(node), behind));
            element["contrast"] = contrast;
        }
        out.push_back(std::move(element));
        parents.push_back(static_cast<int>(i));
    }
    // Names and texts have to be valid UTF-8, because dump throws on other bytes.
    return out.dump();
}
