#include "engine/ui/UiLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {

constexpr float kInvisible = 0.001f;
constexpr float kSamePlace = 0.01f;  // reference pixels

bool Contains(const Rect& r, float x, float y) {
    return x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
}

// The layout decides where anchored elements are; their transforms follow, written only when
// they moved so that an unchanged screen costs no transform updates.
// Transforms count y upwards from the canvas's bottom edge, as the game's effects expect (a coin that
// falls away moves to a smaller y), while rectangles count it downwards from the top.
void FollowPlacement(const SceneObject& object, const RectTransform& placement, const Rect& rect, float canvasHeight) {
    const Vector3 pivot{rect.x + placement.pivot.x * rect.width,
                        canvasHeight - (rect.y + placement.pivot.y * rect.height), 0};
    // The layout owns the placement of UI objects: writing their transforms is how it publishes it.
    Transform& transform = const_cast<SceneObject&>(object).transform();
    const Vector3 now = transform.position();
    if (std::abs(now.x - pivot.x) > kSamePlace || std::abs(now.y - pivot.y) > kSamePlace || now.z != 0)
        transform.SetPosition(pivot);
}

Rect PlacedByTransform(const SceneObject& object, const RectTransform& placement, float canvasHeight) {
    const Transform& transform = object.transform();
    const Vector3 at = transform.position();
    const float width = placement.sizeDelta.x * std::abs(transform.localScale.x);
    const float height = placement.sizeDelta.y * std::abs(transform.localScale.y);
    return {at.x - placement.pivot.x * width, canvasHeight - at.y - placement.pivot.y * height, width, height};
}

}  // namespace

float UiLayout::ScaleFor(float windowWidth, float windowHeight) {
    const float scale = std::min(windowWidth / Canvas::kReferenceWidth, windowHeight / Canvas::kReferenceHeight);
    return scale > 0 ? scale : 1;
}

void UiLayout::FindCanvases(const Scene& scene) {
    canvases_.clear();
    for (Component* c : scene.AllComponents())
        if (auto* canvas = dynamic_cast<Canvas*>(c); canvas && !canvas->IsBeingDestroyed())
            canvases_.emplace_back(*canvas);
    std::stable_sort(canvases_.begin(), canvases_.end(),
                     [](const Ref<Canvas>& a, const Ref<Canvas>& b) { return a->sortingOrder < b->sortingOrder; });
}

void UiLayout::Build(const Scene& scene, float windowWidth, float windowHeight) {
    nodes_.clear();
    windowWidth_ = windowWidth;
    windowHeight_ = windowHeight;
    scale_ = ScaleFor(windowWidth, windowHeight);
    canvas_ = {0, 0, windowWidth / scale_, windowHeight / scale_};
    const bool anyGone = std::any_of(canvases_.begin(), canvases_.end(), [](const Ref<Canvas>& c) { return !c; });
    if (canvases_.empty() || anyGone) FindCanvases(scene);
    for (const Ref<Canvas>& canvas : canvases_)
        if (canvas && canvas->gameObject().activeInHierarchy())
            Visit(canvas->gameObject(), canvas_, 1, true, 0, nullptr);
}

Rect UiLayout::ReferenceAreaFor(float windowWidth, float windowHeight) {
    const float scale = ScaleFor(windowWidth, windowHeight);
    const float width = Canvas::kReferenceWidth * scale, height = Canvas::kReferenceHeight * scale;
    return {(windowWidth - width) / 2, (windowHeight - height) / 2, width, height};
}

Rect UiLayout::referenceArea() const { return ReferenceAreaFor(windowWidth_, windowHeight_); }

void UiLayout::Visit(const SceneObject& object, const Rect& parentRect, float alpha, bool takesPresses, int depth,
                     const Slider* parentSlider) {
    if (!object.activeSelf()) return;
    UiNode node;
    node.object = &object;
    const CanvasGroup* group = nullptr;
    const RectTransform* placement = nullptr;
    for (const auto& c : object.components()) {
        Component* component = c.get();
        if (component->IsBeingDestroyed() || !component->enabled()) continue;
        if (auto* g = dynamic_cast<const CanvasGroup*>(component))
            group = g;
        else if (auto* r = dynamic_cast<const RectTransform*>(component))
            placement = r;
        else if (auto* i = dynamic_cast<const Image*>(component))
            node.image = i;
        else if (auto* t = dynamic_cast<const Text*>(component))
            node.text = t;
        else if (auto* b = dynamic_cast<Button*>(component))
            node.button = b;
        else if (auto* s = dynamic_cast<const Slider*>(component))
            node.slider = s;
    }
    if (group) {
        alpha *= group->alpha;
        takesPresses = takesPresses && group->blocksRaycasts;
    }
    if (alpha <= kInvisible) return;

    Rect rect = parentRect;  // an element without a placement covers its parent
    if (placement && placement->placedByTransform) {
        rect = PlacedByTransform(object, *placement, canvas_.height);
    } else if (placement) {
        if (parentSlider && parentSlider->fillRect.Get() == placement) {
            Vector2 maxAnchor = placement->anchorMax;
            maxAnchor.x =
                placement->anchorMin.x + (maxAnchor.x - placement->anchorMin.x) * parentSlider->normalizedValue();
            rect = placement->PlaceIn(parentRect, maxAnchor);
        } else {
            rect = placement->PlaceIn(parentRect);
        }
        FollowPlacement(object, *placement, rect, canvas_.height);
    }
    node.rect = {rect.x * scale_, rect.y * scale_, rect.width * scale_, rect.height * scale_};
    node.alpha = alpha;
    node.depth = depth;
    node.takesPresses = takesPresses;
    node.blocksPresses = (group && group->blocksRaycasts && depth > 0) || (node.image && node.image->raycastTarget);
    const Slider* slider = node.slider;
    nodes_.push_back(node);
    for (const Transform* child : object.transform().children())
        Visit(child->gameObject(), rect, alpha, takesPresses, depth + 1, slider);
}

Button* UiLayout::ButtonAt(float x, float y) const {
    for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it) {
        const UiNode& node = *it;
        if (!node.takesPresses || !Contains(node.rect, x, y)) continue;
        if (node.button) return node.button->IsClickable() ? node.button : nullptr;
        if (node.blocksPresses) return nullptr;
    }
    return nullptr;
}

const UiNode* UiLayout::Find(const SceneObject& object) const {
    for (const UiNode& node : nodes_)
        if (node.object == &object) return &node;
    return nullptr;
}

std::size_t UiLayout::SubtreeEnd(const SceneObject& object) const {
    const UiNode* node = Find(object);
    if (!node) return 0;
    auto i = static_cast<std::size_t>(node - nodes_.data()) + 1;
    while (i < nodes_.size() && nodes_[i].depth > node->depth) ++i;
    return i;
}

}  // namespace engine::ui
