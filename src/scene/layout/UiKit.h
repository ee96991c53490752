#pragma once
// What the page layouts share: finding the objects the scene builders made, placing them in the
// 1080 x 1920 reference layout (x right, y down) and giving them the game's look.
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "config/Enumerations.h"
#include "engine/Enum.h"
#include "engine/Math.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/ToggleLook.h"

namespace layout {

// Anchor points of a parent.
inline constexpr engine::Vector2 kTopLeft{0, 0}, kTop{0.5f, 0}, kTopRight{1, 0}, kLeft{0, 0.5f}, kCenter{0.5f, 0.5f},
    kRight{1, 0.5f}, kBottomLeft{0, 1}, kBottom{0.5f, 1}, kBottomRight{1, 1};

// The palette.
inline constexpr engine::Color kWhite{1, 1, 1, 1};
inline constexpr engine::Color kCream{1, 0.96f, 0.86f, 1};
inline constexpr engine::Color kMuted{0.78f, 0.8f, 0.86f, 1};
inline constexpr engine::Color kGold{1, 0.82f, 0.3f, 1};
inline constexpr engine::Color kSilver{0.86f, 0.9f, 0.96f, 1};
inline constexpr engine::Color kDiamond{0.55f, 0.9f, 1, 1};
inline constexpr engine::Color kExperience{0.62f, 0.86f, 0.35f, 1};
inline constexpr engine::Color kShade{0, 0, 0, 0.55f};
inline constexpr engine::Color kBar{0.08f, 0.1f, 0.16f, 0.82f};
inline constexpr engine::Color kPanelBack{0.08f, 0.1f, 0.16f, 0.96f};  // a panel on the field, all but opaque

// Button looks: the sprite behind the label and the label's colour.
enum class ButtonLook { Primary, Secondary, Danger, Round, Tab };

class UiKit {
public:
    explicit UiKit(engine::Scene& scene) : scene_(scene) {}

    engine::Scene& scene() const { return scene_; }
    // The object of that name, or nullptr: a page made by a later builder may not exist yet.
    engine::SceneObject* Find(std::string_view name) const { return scene_.FindObject(name); }

    // The object's placement, added when it has none.
    engine::ui::RectTransform& Place(engine::SceneObject& object) const;
    // Pins the object's rectangle to a point of its parent; `position` moves it from there.
    engine::ui::RectTransform& Pin(engine::SceneObject& object, engine::Vector2 anchor, engine::Vector2 size,
                                   engine::Vector2 position = {}) const;
    // Stretches it over its parent with margins.
    engine::ui::RectTransform& Stretch(engine::SceneObject& object, float left = 0, float top = 0, float right = 0,
                                       float bottom = 0) const;

    // The layer under everything the builders put on `page` (bars, chips, captions): made once,
    // drawn first, covering the page.
    engine::SceneObject& Backdrop(engine::SceneObject& page) const;
    // Moves the named objects to the end of their parents, in this order: pages that open over
    // the rest are drawn last.
    void OnTop(std::initializer_list<const char*> names) const;
    // A column of texts the builders made, one a row, centred at `x` from the parent's centre,
    // the first row's centre at `y`; a text with a sprite tag gets the icon for it.
    void Rows(std::initializer_list<std::pair<const char*, const char*>> textsAndIcons, float x, float y,
              float rowHeight, float width, float size) const;
    // A new element under `parent`, drawn after its siblings.
    engine::SceneObject& Element(engine::SceneObject& parent, const std::string& name) const;
    // A new image under `parent`; `behind` draws it before every sibling (a background).
    engine::ui::Image& Image(engine::SceneObject& parent, const std::string& name, const std::string& sprite,
                             engine::Color color = kWhite, bool behind = false) const;
    // A new image in the same parent as `sibling`, drawn just before it, in the same place.
    engine::ui::Image& ImageBehind(engine::SceneObject& sibling, const std::string& name, const std::string& sprite,
                                   engine::Color color = kWhite) const;
    // A dark bar behind a text that lies on the field, in the text's place, so that the text
    // reads on grass and sand alike.
    engine::ui::Image& Backing(engine::ui::Text& text) const;
    // A currency counter: the text `textName` (the builders made it) with its icon for the
    // sprite tag, and a caption above it; (x, y) is the caption's top-left corner in `parent`.
    void Counter(engine::SceneObject& parent, std::string_view textName, const std::string& caption,
                 const std::string& icon, engine::Color color, engine::Vector2 at, float width) const;
    // A full-size shade behind a page's panel that dims the field and catches presses.
    void Shade(engine::SceneObject& page) const;
    // A new text under `parent`.
    engine::ui::Text& Label(engine::SceneObject& parent, const std::string& name, const std::string& text, float size,
                            engine::Color color = kCream,
                            engine::ui::TextAlignment alignment = engine::ui::TextAlignment::MiddleCenter) const;
    // The look of a text the builders made.
    static void Style(engine::ui::Text& text, float size, engine::Color color = kCream,
                      engine::ui::TextAlignment alignment = engine::ui::TextAlignment::MiddleCenter, bool bold = false);
    // The look of a button the builders made: a sprite behind it and its label styled.
    void Style(engine::ui::Button& button, ButtonLook look, float labelSize = 52) const;
    // A row of choice buttons (`prefix` + a hero's name) shows the chosen one in green, the
    // others in blue; `chosen(HeroType)` answers whether a hero is the chosen one (asked each
    // frame by each button, so it is called directly rather than through a second function).
    template <class Chosen>
    void LightChosenHero(const std::string& prefix, const Chosen& chosen) const {
        for (const auto& [hero, heroName] : engine::EnumInfo<HeroType>::entries)
            if (engine::ui::ToggleLook* look = ChoiceLook(prefix + std::string(heroName)))
                look->isOn = [chosen, hero = hero] { return static_cast<bool>(chosen(hero)); };
    }
    // The look of one choice button on the object `name`, green when on and blue when off, with
    // no answer yet; nullptr when the object or its image is missing.
    engine::ui::ToggleLook* ChoiceLook(const std::string& name) const;
    // The text on the object `name`, or nullptr.
    engine::ui::Text* TextOf(std::string_view name) const;

private:
    engine::Scene& scene_;
};

}  // namespace layout
