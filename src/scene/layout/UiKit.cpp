/*
 * Carries out the layouts' requests on the scene: it looks up existing objects by name, creates
 * new ones and sets their rectangles, sprites and text styles. Pin and Stretch go through Place,
 * so an object needs no rectangle beforehand. Image and Label build on Element, which adds a child
 * to a parent, while ImageBehind creates its object next to a sibling. Sibling order decides what
 * is drawn on top, so the order of calls matters. Backdrop reuses its object on a second call; the
 * other creating methods make a new one each time.
 */
#include "scene/layout/UiKit.h"

#include "engine/Enum.h"
#include "engine/ui/ToggleLook.h"

namespace layout {

namespace ui = engine::ui;

namespace {
// Panels and bars keep their rounded corners however they are stretched.
float SliceBorderOf(const std::string& sprite) {
    // The match is by part of the name, with "Panel" tested first: "UI/Panel" gives 48,
    // "UI/BarBack" 40 and "UI/CardFrame" 0. Callers that need another border set it on the
    // returned image.
    if (sprite.find("Panel") != std::string::npos) return 48;
    if (sprite.find("Bar") != std::string::npos) return 40;
    return 0;
}
}  // namespace

ui::RectTransform& UiKit::Place(engine::SceneObject& object) const {
    if (auto* placed = object.GetComponent<ui::RectTransform>()) return *placed;
    return object.AddComponent<ui::RectTransform>();
}

ui::RectTransform& UiKit::Pin(engine::SceneObject& object, engine::Vector2 anchor, engine::Vector2 size,
                              engine::Vector2 position) const {
    ui::RectTransform& r = Place(object);
    r.Pin(anchor, size, position);
    return r;
}

ui::RectTransform& UiKit::Stretch(engine::SceneObject& object, float left, float top, float right, float bottom) const {
    ui::RectTransform& r = Place(object);
    r.Stretch(left, top, right, bottom);
    return r;
}

engine::SceneObject& UiKit::Backdrop(engine::SceneObject& page) const {
    const std::string name = page.name() + "Backdrop";
    // Looks only at direct children, and returns a backdrop found there without moving it back to
    // the bottom.
    for (const engine::Transform* child : page.transform().children())
        if (child->gameObject().name() == name) return child->gameObject();
    engine::SceneObject& backdrop = Element(page, name);
    backdrop.transform().SetSiblingIndex(0);
    Stretch(backdrop);
    return backdrop;
}

void UiKit::OnTop(std::initializer_list<const char*> names) const {
    // Each object moved goes past those before it, so among children of one parent the last name
    // ends on top.
    for (const char* name : names)
        if (engine::SceneObject* o = Find(name)) o->transform().SetAsLastSibling();
}

void UiKit::Rows(std::initializer_list<std::pair<const char*, const char*>> textsAndIcons, float x, float y,
                 float rowHeight, float width, float size) const {
    for (const auto& [name, icon] : textsAndIcons) {
        ui::Text* text = TextOf(name);
        // A missing text takes no row: the ones after it move up. The 6 taken off the height below
        // is the gap between rows.
        if (!text) continue;
        Style(*text, size, kCream, ui::TextAlignment::MiddleCenter, true);
        // A null icon keeps the sprite the text already has.
        if (icon) text->spriteAsset = {icon};
        Pin(text->gameObject(), kCenter, {width, rowHeight - 6}, {x, y});
        y += rowHeight;
    }
}

engine::SceneObject& UiKit::Element(engine::SceneObject& parent, const std::string& name) const {
    engine::SceneObject& o = scene_.CreateObject(name, &parent.transform());
    Place(o);
    return o;
}

ui::Image& UiKit::Image(engine::SceneObject& parent, const std::string& name, const std::string& sprite,
                        engine::Color color, bool behind) const {
    engine::SceneObject& o = Element(parent, name);
    // Index 0 is the lowest place at this moment only; a later image made with `behind` goes
    // beneath this one.
    if (behind) o.transform().SetSiblingIndex(0);
    ui::Image& image = o.AddComponent<ui::Image>();
    image.sprite = sprite;
    image.color = color;
    image.sliceBorder = SliceBorderOf(sprite);
    return image;
}

ui::Image& UiKit::ImageBehind(engine::SceneObject& sibling, const std::string& name, const std::string& sprite,
                              engine::Color color) const {
    engine::Transform* parent = sibling.transform().parent();
    engine::SceneObject& o = scene_.CreateObject(name, parent);
    // The new object was added at the end, so the sibling's index has not shifted. Taking that
    // index pushes the sibling up by one: a sibling at 2 moves to 3, with the image at 2 just
    // under it.
    const int index = sibling.transform().GetSiblingIndex();
    o.transform().SetSiblingIndex(index);
    const ui::RectTransform& from = Place(sibling);
    ui::RectTransform& to = o.AddComponent<ui::RectTransform>();
    // The rectangle is copied once, not linked, so the sibling has to be pinned before this call.
    to.anchorMin = from.anchorMin;
    to.anchorMax = from.anchorMax;
    to.pivot = from.pivot;
    to.sizeDelta = from.sizeDelta;
    to.anchoredPosition = from.anchoredPosition;
    ui::Image& image = o.AddComponent<ui::Image>();
    image.sprite = sprite;
    image.color = color;
    image.sliceBorder = SliceBorderOf(sprite);
    return image;
}

ui::Image& UiKit::Backing(ui::Text& text) const {
    ui::Image& back = ImageBehind(text.gameObject(), text.gameObject().name() + "Back", "UI/Bar", kBar);
    back.sliceBorder = 24;
    return back;
}

void UiKit::Counter(engine::SceneObject& parent, std::string_view textName, const std::string& caption,
                    const std::string& icon, engine::Color color, engine::Vector2 at, float width) const {
    ui::Text* text = TextOf(textName);
    if (!text) return;
    text->spriteAsset = {icon};
    Style(*text, 50, color, ui::TextAlignment::MiddleLeft, true);
    // The value starts 34 below `at`, right under the caption's 34 high line. It is pinned in its
    // own parent and the caption in `parent`, so they line up only if both parents have the same
    // top-left corner.
    Pin(text->gameObject(), kTopLeft, {width, 62}, {at.x, at.y + 34});
    ui::Text& label =
        Label(parent, std::string(textName) + "Caption", caption, 28, kMuted, ui::TextAlignment::MiddleLeft);
    Pin(label.gameObject(), kTopLeft, {width, 34}, at);
}

void UiKit::Shade(engine::SceneObject& page) const {
    // Goes to index 0, so a background that should stay bright has to be made before this call.
    ui::Image& shade = Image(page, page.name() + "Shade", "", kShade, true);
    shade.raycastTarget = true;
    Stretch(shade.gameObject());
}

ui::Text& UiKit::Label(engine::SceneObject& parent, const std::string& name, const std::string& text, float size,
                       engine::Color color, ui::TextAlignment alignment) const {
    ui::Text& t = Element(parent, name).AddComponent<ui::Text>();
    t.text = text;
    // Bold is not passed and so becomes false; callers wanting a bold label set it afterwards.
    Style(t, size, color, alignment);
    return t;
}

void UiKit::Style(ui::Text& text, float size, engine::Color color, ui::TextAlignment alignment, bool bold) {
    text.fontSize = size;
    text.color = color;
    text.alignment = alignment;
    text.bold = bold;
}

void UiKit::Style(ui::Button& button, ButtonLook look, float labelSize) const {
    engine::SceneObject& o = button.gameObject();
    Place(o);
    const char* sprite = "UI/ButtonGreen";
    engine::Color labelColor = kWhite;
    switch (look) {
        case ButtonLook::Primary: sprite = "UI/ButtonGreen"; break;
        case ButtonLook::Secondary: sprite = "UI/ButtonBlue"; break;
        case ButtonLook::Danger: sprite = "UI/ButtonRed"; break;
        case ButtonLook::Round: sprite = "UI/ButtonRound"; break;
        case ButtonLook::Tab:
            sprite = "UI/Tab";
            labelColor = kCream;
            break;
    }
    ui::Image* image = o.GetComponent<ui::Image>();
    if (!image) image = &o.AddComponent<ui::Image>();
    image->sprite = sprite;
    // The round sprite is drawn without a sliced border; the other looks keep 40 so their corners
    // hold at any size.
    image->sliceBorder = look == ButtonLook::Round ? 0 : 40;
    image->raycastTarget = true;
    // Only direct children are restyled. This also resets their rectangles, so a caller that
    // places a label differently does so after Style.
    for (const engine::Transform* child : o.transform().children())
        if (auto* label = child->gameObject().GetComponent<ui::Text>()) {
            Style(*label, labelSize, labelColor, ui::TextAlignment::MiddleCenter, true);
            Stretch(child->gameObject(), 16, 8, 16, 14);
        }
}

ui::Text* UiKit::TextOf(std::string_view name) const {
    engine::SceneObject* o = Find(name);
    return o ? o->GetComponent<ui::Text>() : nullptr;
}

engine::ui::ToggleLook* UiKit::ChoiceLook(const std::string& name) const {
    engine::SceneObject* o = Find(name);
    auto* image = o ? o->GetComponent<ui::Image>() : nullptr;
    if (!image) return nullptr;
    // Adds a component on each call, so ask once per button. The caller must still set isOn, as
    // LightChosenHero does.
    ui::ToggleLook& look = o->AddComponent<ui::ToggleLook>();
    look.icon = *image;
    look.onSprite = "UI/ButtonGreen";
    look.offSprite = "UI/ButtonBlue";
    return &look;
}

}  // namespace layout
