/*
 * Draws the scene's showing canvas groups from top to bottom and turns clicks back into button
 * presses. Draw finds the outermost groups and walks down each one's objects with a Pen, whose `y`
 * moves on after whatever is laid out in the column; elements with a rectangle of their own leave
 * it alone. Every button drawn leaves its rectangle in `hits_`, which ClickAt searches, so clicks
 * are matched against the latest Draw.
 */
#include "app/sdl/PageView.h"

#include <algorithm>

#include "app/sdl/RichText.h"
#include "engine/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

namespace {

constexpr int kMargin = 8;
constexpr int kButtonHeight = 34;
constexpr int kGap = 4;

const engine::ui::CanvasGroup* GroupOf(const engine::SceneObject& object) {
    return object.GetComponent<engine::ui::CanvasGroup>();
}

// A page is a showing canvas group with no canvas group above it; inner groups belong to it.
bool IsPage(const engine::ui::CanvasGroup& group) {
    // Looks at all ancestors, because an inner group is already drawn by the walk from its outer
    // page and would otherwise appear twice.
    const engine::SceneObject& object = group.gameObject();
    if (!object.activeInHierarchy() || group.alpha <= 0) return false;
    for (const engine::Transform* t = object.transform().parent(); t; t = t->parent())
        if (GroupOf(t->gameObject())) return false;
    return true;
}

// Dark colours are lightened: the pages are drawn on a dark background.
SDL_Color Readable(const engine::Color& c, Uint8 alpha) {
    // Weighted by how bright each channel looks: pure blue gives 0.11 and pure red 0.3, so both
    // turn light grey, while pure green at 0.59 keeps its colour.
    const float luminance = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    if (luminance < 0.35f) return {220, 220, 220, alpha};
    return {static_cast<Uint8>(engine::Clamp01(c.r) * 255), static_cast<Uint8>(engine::Clamp01(c.g) * 255),
            static_cast<Uint8>(engine::Clamp01(c.b) * 255), alpha};
}

}  // namespace

void PageView::Draw(SDL_Renderer& renderer, const engine::Scene& scene, SDL_Rect area, SdlTextCache& text,
                    SdlTextCache& small) {
    // The rectangles belong to one frame; old ones would take clicks for buttons that have moved
    // or gone.
    hits_.clear();
    area_ = area;
    SDL_SetRenderDrawColor(&renderer, 24, 24, 30, 255);
    SDL_RenderFillRect(&renderer, &area);
    SDL_RenderSetClipRect(&renderer, &area);

    Pen pen{&renderer, &text, &small, area, area.y + kMargin - scroll_, 255};
    for (engine::Component* c : scene.AllComponents()) {
        const auto* group = dynamic_cast<const engine::ui::CanvasGroup*>(c);
        if (!group || group->IsBeingDestroyed() || !IsPage(*group)) continue;
        pen.alpha = static_cast<Uint8>(engine::Clamp01(group->alpha) * 255);
        DrawElement(pen, group->gameObject());
        pen.y += 2 * kMargin;
    }
    // Keep the column within reach when the pages shrink.
    const int contentHeight = pen.y + scroll_ - area.y;
    // `scroll_` was subtracted when the pen started, so adding it back gives a height that doesn't
    // depend on scrolling. A column of 1000 in an area 600 high allows 0 to 400; the limited value
    // counts from the next Draw.
    scroll_ = std::clamp(scroll_, 0, std::max(0, contentHeight - area.h));
    SDL_RenderSetClipRect(&renderer, nullptr);
}

void PageView::DrawPageName(Pen& pen, const engine::SceneObject& page) {
    pen.y += pen.small->Draw(page.name(), {120, 120, 140, pen.alpha}, pen.area.x + kMargin, pen.y) + kGap;
}

void PageView::DrawElement(Pen& pen, const engine::SceneObject& object) {
    // The object's own flag is enough: the walk starts at a page active in the hierarchy and never
    // goes below an inactive object.
    if (!object.activeSelf()) return;
    if (const auto* group = GroupOf(object)) {
        if (group->alpha <= 0) return;
        DrawPageName(pen, object);  // inner pages too, so an empty panel still shows it is open
    }
    if (auto* button = object.GetComponent<engine::ui::Button>()) {
        DrawButton(pen, object, *button);
        return;  // the texts under a button are its label
    }
    if (const auto* text = object.GetComponent<engine::ui::Text>()) DrawText(pen, object, *text);
    for (const engine::Transform* child : object.transform().children()) DrawElement(pen, child->gameObject());
}

// Answers false for an element without a usable rectangle, which then goes into the column. One
// scale, from the widths, serves both directions, so shapes keep their proportions. With an area
// 640 wide at x 100 and a screen 1280 wide the scale is 0.5; an anchor of 0.5 and an offset of
// -100 give 100 + 320 - 50 = 370.
bool PageView::PlacedRect(const engine::SceneObject& object, const SDL_Rect& area, SDL_Rect& out) const {
    const auto* rt = object.GetComponent<engine::ui::RectTransform>();
    if (!rt || rt->rect.width <= 0 || rt->rect.height <= 0) return false;
    const float scale = static_cast<float>(area.w) / static_cast<float>(std::max(1, engine::ui::Screen::width()));
    const float anchorX = static_cast<float>(area.w) * rt->anchorMinX;
    const float anchorY = static_cast<float>(area.h) * rt->anchorMinY;
    out = {area.x + static_cast<int>(anchorX + rt->rect.x * scale), area.y + static_cast<int>(anchorY + rt->rect.y * scale),
           std::max(1, static_cast<int>(rt->rect.width * scale)), std::max(1, static_cast<int>(rt->rect.height * scale))};
    return true;
}

void PageView::DrawText(Pen& pen, const engine::SceneObject& object, const engine::ui::Text& text) {
    StripRichText(text.text, plain_);
    if (plain_.empty()) return;
    const SDL_Color color = Readable(text.color, pen.alpha);
    SDL_Rect placed;
    // Placed text wraps within its rectangle and ignores the scroll; only text in the column moves
    // the pen.
    if (PlacedRect(object, pen.area, placed)) {
        pen.text->Draw(plain_, color, placed.x, placed.y, placed.w);
        return;
    }
    pen.y += pen.text->Draw(plain_, color, pen.area.x + 2 * kMargin, pen.y, pen.area.w - 4 * kMargin) + kGap;
}

// Appends to `label_`, so the caller clears it first. Texts are joined in hierarchy order by two
// spaces, "Buy" and "50" becoming "Buy  50"; inactive branches and texts that are empty without
// their tags add nothing.
void PageView::CollectLabel(const engine::SceneObject& object) {
    if (!object.activeSelf()) return;
    if (const auto* text = object.GetComponent<engine::ui::Text>()) {
        StripRichText(text->text, plain_);
        if (!plain_.empty()) label_ += (label_.empty() ? "" : "  ") + plain_;
    }
    for (const engine::Transform* child : object.transform().children()) CollectLabel(child->gameObject());
}

void PageView::DrawButton(Pen& pen, const engine::SceneObject& object, engine::ui::Button& button) {
    label_.clear();
    CollectLabel(object);
    // A button without text still needs something to read, so it shows its object's name.
    if (label_.empty()) label_ = object.name();

    SDL_Rect rect;
    if (!PlacedRect(object, pen.area, rect)) {
        rect = {pen.area.x + 2 * kMargin, pen.y, pen.area.w - 4 * kMargin, kButtonHeight};
        pen.y += kButtonHeight + kGap;
    }
    const bool clickable = button.IsClickable();
    SDL_SetRenderDrawBlendMode(pen.renderer, SDL_BLENDMODE_BLEND);
    if (clickable)
        SDL_SetRenderDrawColor(pen.renderer, 45, 95, 170, pen.alpha);
    else
        SDL_SetRenderDrawColor(pen.renderer, 55, 55, 60, pen.alpha);
    SDL_RenderFillRect(pen.renderer, &rect);
    SDL_SetRenderDrawColor(pen.renderer, 150, 150, 170, pen.alpha);
    SDL_RenderDrawRect(pen.renderer, &rect);

    const SDL_Color color = clickable ? SDL_Color{240, 240, 240, pen.alpha} : SDL_Color{130, 130, 130, pen.alpha};
    if (const auto* t = pen.text->Get(label_, color, rect.w - 2 * kMargin)) {
        const SDL_Rect where{rect.x + (rect.w - t->width) / 2, rect.y + (rect.h - t->height) / 2, t->width, t->height};
        SDL_SetTextureAlphaMod(t->texture, pen.alpha);
        SDL_RenderCopy(pen.renderer, t->texture, nullptr, &where);
    }
    // Unclickable buttons are recorded as well, so they still take the clicks that land on them.
    // The Ref is there because the button may be destroyed before a click comes.
    hits_.push_back({engine::Ref<engine::ui::Button>(button), rect});
}

bool PageView::ClickAt(int x, int y) {
    const SDL_Point point{x, y};
    // Scrolled buttons can have rectangles beyond the clipped area, where nothing of them is
    // visible.
    if (!SDL_PointInRect(&point, &area_)) return false;
    // Backwards, because later buttons are painted over earlier ones. The first match ends the
    // search even if its button is gone or refuses the click.
    for (auto it = hits_.rbegin(); it != hits_.rend(); ++it) {
        if (!SDL_PointInRect(&point, &it->rect)) continue;
        if (engine::ui::Button* button = it->button.Get()) button->Click();
        return true;
    }
    return false;
}
