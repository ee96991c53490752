#pragma once
// The battlefield through the fixed camera: the ground with the defended point and the spawn
// edge (drawn once into a texture per viewport size), then the heroes, enemies and projectiles as
// sprites sorted far to near and facing where they go, their health bars, particle bursts, and
// the floating damage, heal, crit and reward popups rising and fading (under every part of the UI).
#include <SDL.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "app/sdl/BandWorkers.h"
#include "app/sdl/BattlefieldCamera.h"
#include "app/sdl/FieldCanvas.h"
#include "app/sdl/FieldPainter.h"
#include "app/sdl/SdlSprites.h"
#include "app/sdl/SdlText.h"
#include "app/sdl/SpriteBatch.h"
#include "engine/Object.h"
#include "engine/ParticleEffect.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"

class Bullet;
class Enemy;
class HeroScript;
class WizardIceBulletScript;

class BattlefieldRenderer {
public:
    // Who paints the field's sprites: the graphics driver through the batch, or the processor on
    // a canvas of its own (where the renderer is SDL's software one, which blends a crowd slowly).
    enum class Painting { Driver, Processor };
    BattlefieldRenderer(SDL_Renderer& renderer, SpriteBatch& batch, SdlSprites& sprites, SdlText& text,
                        Painting painting = Painting::Driver);
    ~BattlefieldRenderer();
    BattlefieldRenderer(const BattlefieldRenderer&) = delete;
    BattlefieldRenderer& operator=(const BattlefieldRenderer&) = delete;

    // Draws the field into the camera's viewport; `seconds` is real time (for idle motion) and
    // `dt` the frame's real seconds (for particles).
    void Draw(const engine::Scene& scene, const BattlefieldCamera& camera, double seconds, float dt);
    // The floating numbers of the last Draw, over the field's sprites and bars and under the UI.
    void DrawPopups(const BattlefieldCamera& camera);
    // Where the object stands on screen (the middle of its sprite), for scripts and tests.
    bool ScreenPosition(const engine::SceneObject& object, const BattlefieldCamera& camera, SDL_FPoint& out) const;
    int drawnSprites() const { return drawnSprites_; }

private:
    enum class Kind { Hero, Enemy, Projectile, Turret };
    // What the field draws for a component, by its type.
    enum class Drawn { Nothing, Enemy, Hero, Bullet, IcyRain, Particles, Popup };
    struct Item {
        float depth;
        const SdlSprites::Sprite* sprite;
        SDL_FRect where;
        SDL_Rect source;  // the part shown (a sinking enemy shows less)
        Uint8 alpha, shade;
        bool shadow;
    };
    struct Bar {
        SDL_FRect back, fill;
        bool hero;
    };
    struct Popup {
        SDL_FPoint at;
        float depth;
        const std::string* text;
        engine::Color color;
        float size;
        float alpha;
        const std::vector<std::string>* sprites;
    };
    struct Shot {
        SDL_FPoint at;
        float angle, ppm, depth;
        const char* sprite;
        float length;  // metres
    };
    struct Rain {
        engine::Vector3 at;
        float radius, age;
    };
    struct GlowAt {
        SDL_FPoint at;
        float radius;
    };
    struct Particle {
        engine::Vector3 position, velocity;
        float life, lifetime, size;
        SDL_Color color;
    };
    struct Seen {
        engine::Ref<const engine::Object> owner;
        int count = 0;
        double firstSeen = 0;
        std::uint64_t frame = 0;
    };

    void DrawGround(const BattlefieldCamera& camera);
    // The ground's pixels for the canvas, and the texture the painted field is shown through.
    void ReadGround();
    void ShowCanvas(const SDL_FRect& viewport);
    void BuildGround(const BattlefieldCamera& camera);
    void GroundQuad(const BattlefieldCamera& camera, const SdlSprites::Sprite* sprite, float x0, float z0, float x1,
                    float z1, int steps, SDL_Color color);
    Drawn Classify(const engine::Component& component);
    // Where a figure stands: its position, its feet on screen, their depth and scale there.
    struct Standing {
        engine::Vector3 position;
        SDL_FPoint feet;
        float depth = 0;
        float ppm = 0;
    };
    static Standing StandingOf(const engine::SceneObject& o, const BattlefieldCamera& camera);
    // Gathers what this frame draws, one kind of thing a function.
    void Collect(const engine::Scene& scene, const BattlefieldCamera& camera, double seconds);
    void CollectEnemy(const Enemy& enemy, const BattlefieldCamera& camera);
    void CollectHero(const HeroScript& hero, const BattlefieldCamera& camera);
    void CollectBullet(const Bullet& bullet, const BattlefieldCamera& camera);
    void CollectIcyRain(const WizardIceBulletScript& ice);
    void CollectPopup(const engine::Component& popup, const BattlefieldCamera& camera);
    // The pose a hero shows: standing, striking for a moment after an attack, or fallen.
    int HeroPose(const HeroScript& hero);
    // A gentle up-and-down of its own for each owner.
    float Bob(const void* owner, float speed) const;
    void AddActor(SdlSprites::Family& sprite, float height, float depth, SDL_FPoint feet, float ppm, bool mirrored,
                  float sink, Uint8 shade, float lift);
    void AddBar(SDL_FPoint head, float ppm, float width, float fill, bool hero);
    void Burst(const engine::ParticleEffect& effect, double seconds);
    void Glow(SDL_FPoint at, float radius, SDL_Color color);
    Seen& Note(const engine::Object& owner, double seconds);
    void StepParticles(const BattlefieldCamera& camera, float dt);
    void DrawShots(const BattlefieldCamera& camera, double seconds);
    void ForgetUnseen();

    SDL_Renderer& renderer_;
    SpriteBatch& batch_;
    SdlSprites& sprites_;
    SdlText& text_;
    // Every actor's picture, found once: [kind][pose] (enemies: walking, attacking; heroes:
    // standing, attacking, fallen).
    SdlSprites::Family* enemyLooks_[8][2];
    SdlSprites::Family* heroLooks_[4][3];
    FieldPainter* painter_;
    std::unique_ptr<BandWorkers> workers_;
    std::unique_ptr<FieldCanvas> canvas_;
    std::vector<std::uint32_t> groundPixels_;
    SDL_Texture* field_ = nullptr;
    SDL_Texture* ground_ = nullptr;
    int groundWidth_ = 0, groundHeight_ = 0;
    SDL_FRect groundFor_{0, 0, 0, 0};
    std::vector<Item> items_;
    std::vector<Bar> bars_;
    std::vector<Popup> popups_;
    std::vector<Particle> particles_;
    std::vector<Shot> shots_;
    std::vector<Rain> rains_;
    std::vector<GlowAt> glows_;
    std::vector<SDL_Vertex> vertices_;
    std::unordered_map<const engine::Object*, Seen> seen_;
    std::unordered_map<const std::type_info*, Drawn> kinds_;
    std::uint64_t frame_ = 0;
    double seconds_ = 0;  // the time of the frame being collected
    int drawnSprites_ = 0;
};
