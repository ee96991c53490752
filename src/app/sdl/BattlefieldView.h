#pragma once
// The battlefield seen from above: every scene object with a collider as a circle (heroes blue,
// enemies red, the rest grey) with its health bar. World x runs right, world z up the screen.
#include <vector>

#include <SDL.h>

#include "app/sdl/SdlTextCache.h"
#include "engine/Scene.h"

class BattlefieldView {
public:
    void Draw(SDL_Renderer& renderer, const engine::Scene& scene, SDL_Rect area, SdlTextCache& labels);

private:
    struct Body {
        float x, z, radius;
        SDL_Color color;
        int layer;     // 0 the rest, 1 enemies, 2 heroes
        float health;  // fill of its health bar, below 0 when it has none
        const engine::SceneObject* object;
    };

    void Collect(const engine::Scene& scene);
    void FitView();
    SDL_FPoint ToScreen(float x, float z, SDL_Rect area) const;
    void AddCircle(SDL_FPoint centre, float radius, SDL_Color color);

    std::vector<Body> bodies_;
    std::vector<SDL_Vertex> vertices_;
    // The shown square of the world: it only grows, so the picture does not jump when enemies die.
    float centreX_ = 0, centreZ_ = 0, halfExtent_ = 0;
};
