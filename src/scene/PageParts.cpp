/*
 * Builds single UI objects for the page builders, each pinned by a rectangle measured from its
 * parent's centre. Element does the creating and placing, and the other functions add their
 * components to what it returns. They hand back the new object or component by reference, so the
 * caller can go on to set fields or attach scripts and children.
 */
#include "scene/PageParts.h"

#include "engine/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace pageparts {

engine::SceneObject& Element(engine::Scene& scene, const std::string& name, engine::SceneObject& parent,
                             engine::Rect rect) {
    // Pin gets the size and then the middle. A rectangle {-125, -325, 250, 100} becomes a 250 x
    // 100 box with its middle at (0, 275).
    engine::SceneObject& o = scene.CreateObject(name, &parent.transform());
    // The rectangle is an offset from the parent's centre with y upwards (its lower-left corner and
    // size); the layout's y runs downwards, so its middle is pinned there mirrored.
    o.AddComponent<engine::ui::RectTransform>().Pin({0.5f, 0.5f}, {rect.width, rect.height},
                                                    {rect.x + rect.width / 2, -(rect.y + rect.height / 2)});
    return o;
}

engine::SceneObject& Panel(engine::Scene& scene, const std::string& name, engine::SceneObject& parent,
                           engine::Rect rect, bool shown) {
    engine::SceneObject& o = Element(scene, name, parent, rect);
    auto& group = o.AddComponent<engine::ui::CanvasGroup>();
    // The three settings follow one flag, while the object itself stays active; code that shows
    // the panel later has to change all three.
    group.alpha = shown ? 1.0f : 0.0f;
    group.interactable = shown;
    group.blocksRaycasts = shown;
    return o;
}

engine::ui::Text& Text(engine::Scene& scene, const std::string& name, engine::SceneObject& parent, engine::Rect rect,
                       const std::string& text, float fontSize) {
    auto& t = Element(scene, name, parent, rect).AddComponent<engine::ui::Text>();
    t.text = text;
    t.fontSize = fontSize;
    return t;
}

engine::ui::Image& Image(engine::Scene& scene, const std::string& name, engine::SceneObject& parent, engine::Rect rect,
                         const std::string& sprite) {
    auto& image = Element(scene, name, parent, rect).AddComponent<engine::ui::Image>();
    image.sprite = sprite;
    return image;
}

engine::ui::Button& Button(engine::Scene& scene, const std::string& name, engine::SceneObject& parent,
                           engine::Rect rect, const std::string& label, const std::string& sprite, float fontSize) {
    engine::SceneObject& o = Element(scene, name, parent, rect);
    o.AddComponent<engine::ui::Image>().sprite = sprite;
    auto& button = o.AddComponent<engine::ui::Button>();
    // The label is placed from the button's own centre, so starting at minus half the size makes
    // it cover the button exactly.
    Text(scene, name + "Label", o, {-rect.width / 2, -rect.height / 2, rect.width, rect.height}, label, fontSize);
    return button;
}

}  // namespace pageparts
