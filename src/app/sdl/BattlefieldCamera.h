#pragma once
// The fixed camera over the battlefield: it looks down at the defended point from behind the
// heroes, tilted so that the enemies' spawn edge shows at the top of the screen and the heroes
// stand in the lower part, above the skill buttons. World x runs right, z away from the camera,
// y up. The picture is fitted into the viewport (the reference layout's area of the window).
#include <SDL.h>

#include <cmath>

#include "engine/Math.h"

class BattlefieldCamera {
public:
    static constexpr float kTiltDegrees = 55;
    static constexpr float kDistance = 28;  // metres from the point looked at
    static constexpr float kLookAtZ = 8;    // between the heroes and the spawn edge
    static constexpr float kFocal = 1600;   // reference pixels (the viewport is 1080 x 1920 of them)

    void SetViewport(const SDL_FRect& viewport) {
        viewport_ = viewport;
        scale_ = viewport.h / 1920.0f;
        const float tilt = kTiltDegrees * 3.14159265f / 180.0f;
        sin_ = std::sin(tilt);
        cos_ = std::cos(tilt);
        eyeY_ = kDistance * sin_;
        eyeZ_ = kLookAtZ - kDistance * cos_;
    }
    const SDL_FRect& viewport() const { return viewport_; }

    // Where a world point appears, in window pixels; `depth` is its distance along the view
    // (larger is farther), 0 or less when it is behind the camera.
    SDL_FPoint Project(const engine::Vector3& p, float* depth = nullptr) const {
        const float y = p.y - eyeY_, z = p.z - eyeZ_;
        const float forward = -y * sin_ + z * cos_;
        const float up = y * cos_ + z * sin_;
        if (depth) *depth = forward;
        const float f = forward > 0.05f ? forward : 0.05f;
        return {viewport_.x + viewport_.w / 2 + kFocal * scale_ * p.x / f,
                viewport_.y + viewport_.h / 2 - kFocal * scale_ * up / f};
    }
    // How many window pixels one metre spans at that depth.
    float PixelsPerMetre(float depth) const { return kFocal * scale_ / (depth > 0.05f ? depth : 0.05f); }

private:
    SDL_FRect viewport_{0, 0, 1080, 1920};
    float scale_ = 1, sin_ = 0, cos_ = 1, eyeY_ = 0, eyeZ_ = 0;
};
