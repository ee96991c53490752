#pragma once
// Small pieces the page builders put together: pages with canvas groups, texts, images and
// buttons, each with its place in the 1080 × 1920 reference layout.
#include <string>

#include "engine/Math.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace pageparts {

// An offset rectangle inside the parent, anchored at the parent's centre.
engine::SceneObject& Element(engine::Scene& scene, const std::string& name, engine::SceneObject& parent,
                             engine::Rect rect);
// A panel with its own canvas group, shown or hidden (alpha 0, not interactable).
engine::SceneObject& Panel(engine::Scene& scene, const std::string& name, engine::SceneObject& parent,
                           engine::Rect rect, bool shown);
engine::ui::Text& Text(engine::Scene& scene, const std::string& name, engine::SceneObject& parent, engine::Rect rect,
                       const std::string& text = {}, float fontSize = 36);
engine::ui::Image& Image(engine::Scene& scene, const std::string& name, engine::SceneObject& parent, engine::Rect rect,
                         const std::string& sprite = {});
// A button with an image (its look) and a label text child named NAME + "Label".
engine::ui::Button& Button(engine::Scene& scene, const std::string& name, engine::SceneObject& parent,
                           engine::Rect rect, const std::string& label, const std::string& sprite = {},
                           float fontSize = 36);

// The icon a text's "<sprite index=0>" tag draws ("UI/Silver").
template <class TextType>
void SpriteIcon(TextType& text, const char* sprite) {
    if constexpr (requires { text.spriteAsset; }) text.spriteAsset = {sprite};
}

}  // namespace pageparts
