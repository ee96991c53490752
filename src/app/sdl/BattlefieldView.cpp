/*
 * Draws a top-down map of the scene through SDL. Draw gathers one Body per usable collider, fits
 * the shown square of the world around them, then paints the circles in a single geometry call and
 * the health bars and hero names over them. The list of bodies is rebuilt on each call, so the
 * object pointers in it serve only the Draw that collected them. The centre and half extent
 * persist between calls, and FitView has to run before ToScreen, which divides by the half extent.
 */
#include "app/sdl/BattlefieldView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Collider.h"
#include "engine/SceneObject.h"
#include "engine/ui/Image.h"

namespace {

constexpr SDL_Color kHeroColor{70, 130, 240, 255};
constexpr SDL_Color kEnemyColor{220, 60, 60, 255};
constexpr SDL_Color kOtherColor{140, 140, 140, 255};
constexpr float kMinHalfExtent = 6;
constexpr int kCircleSegments = 16;
constexpr float kMinLabelledRadius = 8;  // pixels; smaller heroes stand too close for names

bool IsEnemy(const engine::SceneObject& object) {
    for (const auto& c : object.components())
        if (c->TypeName() == "Enemy") return true;
    return false;
}

// The fill of the health bar under the object, or -1 when it has none. A bar is often a full
// background image with a fill image of the same name family on top: the lowest fill is the bar.
float HealthFill(const engine::SceneObject& object) {
    float lowest = -1;
    for (const engine::Transform* child : object.transform().children()) {
        const engine::SceneObject& o = child->gameObject();
        if (!o.activeSelf()) continue;
        if (o.name().find("HealthBar") != std::string::npos)
            if (const auto* image = o.GetComponent<engine::ui::Image>()) {
                const float fill = engine::Clamp01(image->fillAmount);
                lowest = lowest < 0 ? fill : std::min(lowest, fill);
            }
        if (const float below = HealthFill(o); below >= 0) lowest = lowest < 0 ? below : std::min(lowest, below);
    }
    return lowest;
}

}  // namespace

// An object with several enabled colliders yields one body for each of them.
void BattlefieldView::Collect(const engine::Scene& scene) {
    bodies_.clear();
    for (const engine::Component* c : scene.AllComponents()) {
        const auto* collider = dynamic_cast<const engine::Collider*>(c);
        if (!collider || collider->IsBeingDestroyed() || !collider->isActiveAndEnabled()) continue;
        const engine::SceneObject& object = collider->gameObject();
        const engine::Vector3 centre = collider->WorldCenter();
        // The Hero tag is tested first, so a tagged object counts as a hero even if it also has an
        // Enemy component.
        const int layer = object.CompareTag("Hero") ? 2 : IsEnemy(object) ? 1 : 0;
        const SDL_Color color = layer == 2 ? kHeroColor : layer == 1 ? kEnemyColor : kOtherColor;
        bodies_.push_back({centre.x, centre.z, collider->radius(), color, layer, HealthFill(object), &object});
    }
}

void BattlefieldView::FitView() {
    if (bodies_.empty()) return;
    float minX = bodies_.front().x, maxX = minX, minZ = bodies_.front().z, maxZ = minZ;
    for (const Body& b : bodies_) {
        minX = std::min(minX, b.x - b.radius);
        maxX = std::max(maxX, b.x + b.radius);
        minZ = std::min(minZ, b.z - b.radius);
        maxZ = std::max(maxZ, b.z + b.radius);
    }
    // A zero half extent marks the first frame that has bodies. The centre is fixed here once, and
    // later frames only widen the square around it.
    if (halfExtent_ == 0) {
        centreX_ = (minX + maxX) / 2;
        centreZ_ = (minZ + maxZ) / 2;
        halfExtent_ = kMinHalfExtent;
    }
    // The farthest circle edge from the fixed centre, plus a quarter as margin: an edge 10 units
    // away needs a half extent of 12.5.
    const float needed = std::max({centreX_ - minX, maxX - centreX_, centreZ_ - minZ, maxZ - centreZ_}) * 1.25f;
    halfExtent_ = std::max(halfExtent_, needed);
}

// The shorter side of the area spans the full square: 800 by 600 with a half extent of 6 gives 50
// pixels a unit. Screen y grows downwards, so z is subtracted.
SDL_FPoint BattlefieldView::ToScreen(float x, float z, SDL_Rect area) const {
    const float scale = static_cast<float>(std::min(area.w, area.h)) / (2 * halfExtent_);
    return {static_cast<float>(area.x) + static_cast<float>(area.w) / 2 + (x - centreX_) * scale,
            static_cast<float>(area.y) + static_cast<float>(area.h) / 2 - (z - centreZ_) * scale};
}

// Appends separate triangles sharing the centre, 48 vertices a circle, since the geometry is drawn
// without indices.
void BattlefieldView::AddCircle(SDL_FPoint centre, float radius, SDL_Color color) {
    constexpr float kStep = 2 * 3.14159265f / kCircleSegments;
    for (int i = 0; i < kCircleSegments; ++i) {
        const float a0 = kStep * static_cast<float>(i), a1 = kStep * static_cast<float>(i + 1);
        vertices_.push_back({centre, color, {0, 0}});
        vertices_.push_back({{centre.x + radius * std::cos(a0), centre.y + radius * std::sin(a0)}, color, {0, 0}});
        vertices_.push_back({{centre.x + radius * std::cos(a1), centre.y + radius * std::sin(a1)}, color, {0, 0}});
    }
}

void BattlefieldView::Draw(SDL_Renderer& renderer, const engine::Scene& scene, SDL_Rect area, SdlTextCache& labels) {
    SDL_SetRenderDrawColor(&renderer, 34, 52, 34, 255);
    SDL_RenderFillRect(&renderer, &area);
    Collect(scene);
    if (bodies_.empty()) return;
    FitView();

    // Must stay the same formula as in ToScreen, or radii and positions would disagree.
    const float scale = static_cast<float>(std::min(area.w, area.h)) / (2 * halfExtent_);
    // Heroes on top of enemies on top of the rest, so the turret never hides who stands on it.
    vertices_.clear();
    // One pass per layer puts the vertices in painting order. The 3 pixel minimum keeps tiny
    // bodies visible.
    for (const int layer : {0, 1, 2})
        for (const Body& b : bodies_)
            if (b.layer == layer) AddCircle(ToScreen(b.x, b.z, area), std::max(3.0f, b.radius * scale), b.color);
    SDL_RenderSetClipRect(&renderer, &area);
    SDL_RenderGeometry(&renderer, nullptr, vertices_.data(), static_cast<int>(vertices_.size()), nullptr, 0);

    // A second loop after the geometry, so no circle covers a bar or a name.
    for (const Body& b : bodies_) {
        const SDL_FPoint p = ToScreen(b.x, b.z, area);
        const float r = std::max(3.0f, b.radius * scale);
        if (b.health >= 0) {
            const SDL_FRect back{p.x - r, p.y - r - 7, 2 * r, 4};
            const SDL_FRect fill{back.x, back.y, back.w * b.health, back.h};
            SDL_SetRenderDrawColor(&renderer, 60, 20, 20, 255);
            SDL_RenderFillRectF(&renderer, &back);
            SDL_SetRenderDrawColor(&renderer, 80, 220, 80, 255);
            SDL_RenderFillRectF(&renderer, &fill);
        }
        if (b.layer == 2 && r >= kMinLabelledRadius) {
            if (const auto* label = labels.Get(b.object->name(), {230, 230, 230, 255})) {
                const SDL_Rect where{static_cast<int>(p.x) - label->width / 2, static_cast<int>(p.y + r + 2), label->width,
                                     label->height};
                SDL_RenderCopy(&renderer, label->texture, nullptr, &where);
            }
        }
    }
    SDL_RenderSetClipRect(&renderer, nullptr);
}
