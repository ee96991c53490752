/*
 * Draws the battlefield each frame from the scene's live components: ground, actors, projectiles,
 * effects, health bars and number popups. Draw advances the frame counter, rebuilds the cached
 * ground if the viewport changed, and has Collect sort the components into per-frame lists, which
 * are then painted back to front. The painting goes through painter_, which is either the sprite
 * batch or a processor canvas; the canvas is shown as one texture after the last bar. Note keeps a
 * small record per object from frame to frame, from which ages, new bursts and hero poses are
 * worked out. DrawPopups shows what the last Collect left, so it must follow Draw while those
 * components still exist.
 */
#include "app/sdl/BattlefieldRenderer.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "config/Enumerations.h"
#include "engine/Animator.h"
#include "engine/Collider.h"
#include "engine/Random.h"
#include "engine/ui/Image.h"
#include "heroes/Bullet.h"
#include "heroes/HeroHealthManagerBase.h"
#include "heroes/HeroScript.h"
#include "heroes/WizardIceBulletScript.h"
#include "waves/Enemy.h"
#include "waves/MobsVisualCritScript.h"
#include "waves/MobsVisualDamageScript.h"
#include "waves/MobsVisualRewardScript.h"

namespace {

// The ground drawn: x across, z from behind the heroes to beyond the spawn edge.
constexpr float kGroundLeft = -30, kGroundRight = 30, kGroundNear = -10, kGroundFar = 34;
constexpr float kTile = 3;  // metres per grass tile
constexpr float kSpawnNear = 15, kSpawnFar = 21, kSpawnHalfWidth = 15;
// Sets the pace of the fade, not its exact end: CollectPopup uses 1.4 - age / 0.8, so a popup is
// opaque until 0.32 s and gone at 1.12 s.
constexpr float kPopupLifetime = 0.8f;

// SDL clips to whole pixels: the corner is cut down and the size rounded up, so x 10.5 with width
// 100.2 becomes 10 and 101.
SDL_Rect ClipOf(const SDL_FRect& viewport) {
    return {static_cast<int>(viewport.x), static_cast<int>(viewport.y), static_cast<int>(std::ceil(viewport.w)),
            static_cast<int>(std::ceil(viewport.h))};
}

constexpr float kHeroHeight = 2.6f;  // metres on screen: taller than life, so that the four read at a glance
// Bounds the memory and time bursts can take: at the limit Burst adds nothing more until
// StepParticles has removed some.
constexpr std::size_t kMostParticles = 4000;

// The sprite name is also the stem of the attacking picture's name: the constructor appends
// "Attack" to it.
struct EnemyLook {
    const char* sprite;
    float height;  // metres on screen
};

// The height serves the figure, its health bar and ScreenPosition alike, so a change here moves
// all three together. A value that matches no case gets the Easy look.
EnemyLook LookOf(EnemyType type) {
    switch (type) {
        case EnemyType::Easy: return {"Enemies/Easy", 1.5f};
        case EnemyType::Medium: return {"Enemies/Medium", 1.8f};
        case EnemyType::Hard: return {"Enemies/Hard", 2.1f};
        case EnemyType::BossEasy: return {"Enemies/BossEasy", 3.0f};
        case EnemyType::BossMedium: return {"Enemies/BossMedium", 3.4f};
        case EnemyType::BossHard: return {"Enemies/BossHard", 3.8f};
        case EnemyType::SilverOrb: return {"Enemies/SilverOrb", 1.1f};
        case EnemyType::GoldenOrb: return {"Enemies/GoldenOrb", 1.1f};
    }
    return {"Enemies/Easy", 1.5f};
}

// The stem of a hero's three picture names: the constructor adds "Attack" and "Death" to it.
const char* HeroSprite(HeroType type) {
    switch (type) {
        case HeroType::Swordsman: return "Heroes/Swordsman";
        case HeroType::Archer: return "Heroes/Archer";
        case HeroType::Wizard: return "Heroes/Wizard";
        case HeroType::Healer: return "Heroes/Healer";
    }
    return "Heroes/Swordsman";
}

// An attacking pose shows for a moment after the animator is told to attack or shoot.
constexpr double kAttackPose = 0.3;

// Matching is by case and differs per word: "attack" counts as a beginning, "skill" anywhere,
// "shot" only as the whole name. So "attack2" is an attack and "shots" is not.
bool IsAttackTrigger(const std::string& t) {
    return t.rfind("attack", 0) == 0 || t == "shot" || t.find("skill") != std::string::npos;
}

// Facing left when the object's forward points left on screen.
bool FacesLeft(const engine::Transform& t) { return t.forward().x < -0.05f; }

// Channels outside 0 to 1 are clamped before the conversion, which would otherwise overflow a
// Uint8; 0.5 becomes 128. The effect's own alpha is not used, as StepParticles sets the fade.
SDL_Color BurstColour(const engine::ParticleEffect& effect) {
    const auto channel = [](float c) { return static_cast<Uint8>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255)); };
    return {channel(effect.color.r), channel(effect.color.g), channel(effect.color.b), 255};
}

// A scattered but repeatable fraction: the same input gives the same result, so a rebuilt ground
// keeps its stones in place and falling shards keep their spots between frames. Taking the floor
// away also works below zero: -2.3 gives 0.7.
float Hash(float x) {
    const float s = std::sin(x * 12.9898f) * 43758.5453f;
    return s - std::floor(s);
}

}  // namespace

// Looks every sprite family up by name once and keeps its address, so that drawing an actor needs
// no string. This relies on the families staying where they are in sprites_ for as long as the
// renderer lives.
BattlefieldRenderer::BattlefieldRenderer(SDL_Renderer& renderer, SpriteBatch& batch, SdlSprites& sprites, SdlText& text,
                                         Painting painting)
    : renderer_(renderer), batch_(batch), sprites_(sprites), text_(text), painter_(&batch) {
    if (painting == Painting::Processor) {
        // Made before the canvas, which is handed a reference to it.
        workers_ = std::make_unique<BandWorkers>(BandWorkers::SpareCores());
        canvas_ = std::make_unique<FieldCanvas>(*workers_);
        painter_ = canvas_.get();
    }
    // Eight entries, matching the "& 7" in CollectEnemy; the second index is 0 for the usual pose
    // and 1 for attacking.
    for (int kind = 0; kind < 8; ++kind) {
        const std::string name = LookOf(static_cast<EnemyType>(kind)).sprite;
        enemyLooks_[kind][0] = &sprites_.Find(name);
        enemyLooks_[kind][1] = &sprites_.Find(name + "Attack");
    }
    // Four entries, matching the "& 3" in CollectHero; the second index is what HeroPose returns:
    // 0 standing, 1 attacking, 2 dead.
    for (int kind = 0; kind < 4; ++kind) {
        const std::string name = HeroSprite(static_cast<HeroType>(kind));
        heroLooks_[kind][0] = &sprites_.Find(name);
        heroLooks_[kind][1] = &sprites_.Find(name + "Attack");
        heroLooks_[kind][2] = &sprites_.Find(name + "Death");
    }
}

// Must run before the SDL renderer is destroyed, since that frees its textures too.
BattlefieldRenderer::~BattlefieldRenderer() {
    if (ground_) SDL_DestroyTexture(ground_);
    if (field_) SDL_DestroyTexture(field_);
}

// Draws a flat rectangle of ground between two world corners, in pixels counted from the
// viewport's corner. Without a sprite it is filled with the plain colour, so a missing picture
// still leaves ground.
void BattlefieldRenderer::GroundQuad(const BattlefieldCamera& camera, const SdlSprites::Sprite* sprite, float x0,
                                     float z0, float x1, float z1, int steps, SDL_Color color) {
    // Cut into steps x steps pieces: each piece is drawn flat, so the perspective bends only
    // between pieces.
    vertices_.clear();
    for (int i = 0; i < steps; ++i)
        for (int j = 0; j < steps; ++j) {
            // The piece's edges as fractions of the whole: with 2 steps, i = 1 runs from 0.5 to 1.
            const float u0 = static_cast<float>(i) / static_cast<float>(steps),
                        u1 = static_cast<float>(i + 1) / static_cast<float>(steps);
            const float v0 = static_cast<float>(j) / static_cast<float>(steps),
                        v1 = static_cast<float>(j + 1) / static_cast<float>(steps);
            const auto corner = [&](float u, float v) {
                const SDL_FPoint p = camera.Project({x0 + (x1 - x0) * u, 0, z0 + (z1 - z0) * v});
                // Pictures count their rows from the top, while v grows away from the camera:
                // turning it round puts the picture's top at the far edge.
                SDL_FPoint uv{u, 1 - v};
                // Half a texel in from the picture's edge: filtering never reaches the atlas's
                // transparent gap, which would draw a seam between tiles.
                if (sprite)
                    uv = {(static_cast<float>(sprite->area.x) + 0.5f + uv.x * static_cast<float>(sprite->area.w - 1)) /
                              static_cast<float>(sprite->textureWidth),
                          (static_cast<float>(sprite->area.y) + 0.5f + uv.y * static_cast<float>(sprite->area.h - 1)) /
                              static_cast<float>(sprite->textureHeight)};
                // The target is the ground's own texture, whose origin is the viewport's corner,
                // while Project answers in window pixels.
                return SDL_Vertex{{p.x - camera.viewport().x, p.y - camera.viewport().y}, color, uv};
            };
            const SDL_Vertex a = corner(u0, v0), b = corner(u1, v0), c = corner(u1, v1), d = corner(u0, v1);
            // Two triangles that share the diagonal from a to c, six vertices a piece: 2 steps
            // make 4 pieces and 24 vertices.
            vertices_.insert(vertices_.end(), {a, b, c, a, c, d});
        }
    batch_.Triangles(sprite ? sprite->texture : nullptr, vertices_.data(), static_cast<int>(vertices_.size()));
}

// Paints the unmoving ground into a texture once, so that a frame costs one copy of it. The batch
// has to be flushed on both sides of the change of render target, or sprites would land in the
// wrong one.
void BattlefieldRenderer::BuildGround(const BattlefieldCamera& camera) {
    const SDL_FRect& v = camera.viewport();
    batch_.Flush();  // what was collected belongs to the window, not to the ground's texture
    if (ground_) SDL_DestroyTexture(ground_);
    // SDL refuses a texture without width or height, so a viewport under one pixel still gets one.
    groundWidth_ = std::max(1, static_cast<int>(v.w));
    groundHeight_ = std::max(1, static_cast<int>(v.h));
    ground_ =
        SDL_CreateTexture(&renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, groundWidth_, groundHeight_);
    groundFor_ = v;
    // The render target is still untouched here, and with ground_ null DrawGround tries again next
    // frame.
    if (!ground_) return;
    // The ground covers its frame: copied as it is, never blended with what lies beneath.
    SDL_SetTextureBlendMode(ground_, SDL_BLENDMODE_NONE);
    SDL_Texture* previous = SDL_GetRenderTarget(&renderer_);
    SDL_SetRenderTarget(&renderer_, ground_);
    // The far distance fades into haze above the horizon of the field.
    SDL_SetRenderDrawColor(&renderer_, 58, 84, 52, 255);
    SDL_RenderClear(&renderer_);
    // One picture size serves all tiles, taken at 0.7 of the camera's distance: in a viewport 1920
    // high, 1600 / 19.6 pixels per metre times 3 metres gives 244.
    const int tilePixels = std::max(32, static_cast<int>(camera.PixelsPerMetre(camera.kDistance * 0.7f) * kTile));
    const SdlSprites::Sprite* grass = sprites_.Get("Field/Grass", tilePixels);
    // 20 columns by 15 rows. The last row starts at z 32 and so reaches 35, a metre beyond
    // kGroundFar.
    for (float x = kGroundLeft; x < kGroundRight; x += kTile)
        for (float z = kGroundNear; z < kGroundFar; z += kTile) {
            // A little variation between tiles, so the grass does not look stamped.
            const auto shade = static_cast<Uint8>(228 + 27 * Hash(x * 7.1f + z * 3.3f));
            GroundQuad(camera, grass, x, z, x + kTile, z + kTile, 2, {shade, shade, shade, 255});
        }
    // The trodden earth the enemies cross, the spawn edge, and the stone ring of the defended point.
    GroundQuad(camera, sprites_.Get("Field/Path", 256), -3.5f, -1, 3.5f, kSpawnNear, 6, {255, 255, 255, 255});
    // Covers x -17 to 17 and z 14 to 22, and is painted after the path so that it hides the path's
    // last metre, which ends at z 15.
    GroundQuad(camera, sprites_.Get("Field/SpawnEdge", 256), -kSpawnHalfWidth - 2, kSpawnNear - 1, kSpawnHalfWidth + 2,
               kSpawnFar + 1, 8, {255, 255, 255, 255});
    GroundQuad(camera, sprites_.Get("Field/Platform", 512), -3.2f, -3.2f, 3.2f, 3.2f, 8, {255, 255, 255, 255});
    // Stones and flowers about the field.
    for (int i = 0; i < 90; ++i) {
        // The two coordinates hash different multiples of i, so that the stones scatter over the
        // field instead of lining up.
        const float x = kGroundLeft + (kGroundRight - kGroundLeft) * Hash(static_cast<float>(i) * 1.37f);
        const float z = kGroundNear + (kGroundFar - kGroundNear) * Hash(static_cast<float>(i) * 2.71f + 5);
        if (std::fabs(x) < 5 && z < kSpawnNear) continue;  // not on the path
        const char* name = i % 3 == 0 ? "Field/Stone" : i % 3 == 1 ? "Field/Flowers" : "Field/Tuft";
        float depth = 0;
        const SDL_FPoint p = camera.Project({x, 0, z}, &depth);
        const float size = camera.PixelsPerMetre(depth) * (i % 3 == 0 ? 0.9f : 0.7f);
        if (const SdlSprites::Sprite* s = sprites_.Get(name, static_cast<int>(size))) {
            // The object stands on its point with a fifth of the picture below it: at size 50 it
            // reaches 40 pixels up and 10 down.
            const SDL_FRect where{p.x - v.x - size * s->aspect / 2, p.y - v.y - size * 0.8f, size * s->aspect, size};
            batch_.Copy(*s, where, {255, 255, 255, 255});
        }
    }
    // The collected quads must be drawn while ground_ is still the target; ReadGround then reads
    // the finished picture from that same target.
    batch_.Flush();
    if (canvas_) ReadGround();
    SDL_SetRenderTarget(&renderer_, previous);
}

// Copies the painted ground into memory for the canvas, and makes the texture the canvas is shown
// through at the same size. It reads whatever the current render target is, so it has to be called
// before BuildGround restores the previous one. If reading fails the pixels are left empty, which
// DrawGround recognises by their count.
void BattlefieldRenderer::ReadGround() {
    groundPixels_.assign(static_cast<std::size_t>(groundWidth_) * static_cast<std::size_t>(groundHeight_), 0);
    if (SDL_RenderReadPixels(&renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, groundPixels_.data(), groundWidth_ * 4) !=
        0)
        groundPixels_.clear();
    if (field_) SDL_DestroyTexture(field_);
    field_ = SDL_CreateTexture(&renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, groundWidth_,
                               groundHeight_);
    // The painted field is opaque like the ground under it.
    if (field_) SDL_SetTextureBlendMode(field_, SDL_BLENDMODE_NONE);
}

// Has the canvas write this frame's picture straight into the streaming texture, then queues that
// texture over the viewport. Without a texture, or if it cannot be locked, the field is left out
// of this frame.
void BattlefieldRenderer::ShowCanvas(const SDL_FRect& viewport) {
    void* pixels = nullptr;
    int pitch = 0;
    if (!field_ || SDL_LockTexture(field_, nullptr, &pixels, &pitch) != 0) return;
    // SDL gives the pitch in bytes and the canvas takes it in pixels of four bytes; it may be more
    // than the width, so rows must not be assumed to touch.
    canvas_->Paint(static_cast<std::uint32_t*>(pixels), pitch / 4);
    SDL_UnlockTexture(field_);
    batch_.Copy(field_, groundWidth_, groundHeight_, {0, 0, groundWidth_, groundHeight_}, viewport,
                {255, 255, 255, 255});
}

// Rebuilds the ground when the viewport has moved or changed size, or when there is no texture
// yet. With a canvas the ground becomes its background, otherwise it is copied as a sprite.
void BattlefieldRenderer::DrawGround(const BattlefieldCamera& camera) {
    const SDL_FRect& v = camera.viewport();
    if (!ground_ || v.w != groundFor_.w || v.h != groundFor_.h || v.x != groundFor_.x || v.y != groundFor_.y)
        BuildGround(camera);
    if (canvas_) {
        canvas_->Begin({v.x, v.y}, groundWidth_, groundHeight_);
        // After a failed read the vector is empty and the canvas gets no background, rather than a
        // pointer to too few pixels.
        if (groundPixels_.size() == static_cast<std::size_t>(groundWidth_) * static_cast<std::size_t>(groundHeight_))
            canvas_->Background(groundPixels_.data(), groundWidth_);
    } else if (ground_) {
        batch_.Copy(ground_, groundWidth_, groundHeight_, {0, 0, groundWidth_, groundHeight_}, v, {255, 255, 255, 255});
    }
}

// Finds or starts the record of an object shown in this frame. Seen in frame 10 and again in 11,
// it goes on; seen next in 13, it starts afresh with this moment as its first. The key is an
// address, which a later object may be given again, so the reference is compared as well.
BattlefieldRenderer::Seen& BattlefieldRenderer::Note(const engine::Object& owner, double seconds) {
    Seen& s = seen_[&owner];
    // Not seen in the last frame: a new showing (popups and projectiles come back from the
    // scene's pool as the same objects).
    if (!s.owner.Is(&owner) || frame_ - s.frame > 1) s = Seen{engine::Ref<const engine::Object>(owner), 0, seconds, 0};
    // Set after the comparison above, which needs the frame of the previous sighting.
    s.frame = frame_;
    return s;
}

// Queues a standing figure with its feet at the given point. `sink` and `lift` are metres: a
// figure 1.5 high and sunk by 0.6 shows the top 60 percent of its picture at 60 percent of its
// height, so it goes into the ground without being squashed.
void BattlefieldRenderer::AddActor(SdlSprites::Family& sprite, float height, float depth, SDL_FPoint feet, float ppm,
                                   bool mirrored, float sink, Uint8 shade, float lift) {
    const float pixels = height * ppm;
    const SdlSprites::Sprite* s = sprites_.Get(sprite, static_cast<int>(pixels), mirrored);
    if (!s) return;
    const float width = pixels * s->aspect;
    // A sinking body shows only what is still above the ground.
    const float shown = std::clamp(1 - sink / height, 0.0f, 1.0f);
    if (shown <= 0.02f) return;
    Item item;
    item.depth = depth;
    item.sprite = s;
    // At least one row is kept, as a short picture times a small fraction could round down to
    // none.
    item.source = {0, 0, s->width, std::max(1, static_cast<int>(static_cast<float>(s->height) * shown))};
    item.where = {feet.x - width / 2, feet.y - pixels * shown - lift * ppm, width, pixels * shown};
    item.alpha = 255;
    item.shade = shade;
    // A body that is sinking casts no shadow.
    item.shadow = sink <= 0;
    items_.push_back(item);
}

// `head` is the point the bar floats two pixels above. The least sizes, 18 by 3 pixels, keep it
// readable far away, and the fill lies one pixel inside the back: 40 wide and half full gives 19.
void BattlefieldRenderer::AddBar(SDL_FPoint head, float ppm, float width, float fill, bool hero) {
    const float w = std::max(18.0f, width * ppm), h = std::max(3.0f, 0.14f * ppm);
    Bar bar;
    bar.back = {head.x - w / 2, head.y - h - 2, w, h};
    bar.fill = {bar.back.x + 1, bar.back.y + 1, std::max(0.0f, (w - 2) * engine::Clamp01(fill)), h - 2};
    bar.hero = hero;
    bars_.push_back(bar);
}

// Compares the effect's play counter with the one last seen and throws 14 particles if it has
// grown, one burst however many plays were added since.
void BattlefieldRenderer::Burst(const engine::ParticleEffect& effect, double seconds) {
    Seen& s = Note(effect, seconds);
    const int plays = effect.playCount - s.count;
    // Stored before the checks below, so that a play dropped for want of room is not made up
    // later.
    s.count = effect.playCount;
    if (plays <= 0 || particles_.size() >= kMostParticles) return;
    const engine::Vector3 at = effect.transform().position();
    const SDL_Color color = BurstColour(effect);
    for (int i = 0; i < 14 && particles_.size() < kMostParticles; ++i) {
        // 14 steps of 0.4488 radians go once round the circle; the hash of the time turns them, so
        // that bursts differ.
        const float a = static_cast<float>(i) * 0.4488f + static_cast<float>(Hash(static_cast<float>(seconds) + i));
        const float speed = 1.5f + 2.0f * Hash(static_cast<float>(i) * 3.7f + static_cast<float>(seconds));
        Particle p;
        p.position = at + engine::Vector3{0, 0.6f, 0};
        p.velocity = {std::cos(a) * speed, 2.5f + speed, std::sin(a) * speed * 0.6f};
        p.lifetime = p.life = 0.5f + 0.3f * Hash(static_cast<float>(i));
        p.size = 0.16f;
        p.color = color;
        particles_.push_back(p);
    }
}

// Flattened to 0.6 of its width to look as if it lay on the ground: a radius of 50 gives 100 by 60
// pixels.
void BattlefieldRenderer::Glow(SDL_FPoint at, float radius, SDL_Color color) {
    if (const SdlSprites::Sprite* s = sprites_.Get("Effects/Glow", static_cast<int>(radius * 2))) {
        const SDL_FRect where{at.x - radius, at.y - radius * 0.6f, radius * 2, radius * 1.2f};
        painter_->Copy(*s, where, color);
    }
}

// Says which Collect method a component goes to. Heroes are recognised through their base class,
// the others by their exact type, so a class derived from Enemy would not be drawn until it is
// named here.
BattlefieldRenderer::Drawn BattlefieldRenderer::Classify(const engine::Component& c) {
    // Comparing type_info objects compares their names when they differ: each type is looked at
    // once, and after that found by the address of its type_info.
    const std::type_info& type = typeid(c);
    if (const auto it = kinds_.find(&type); it != kinds_.end()) return it->second;
    Drawn drawn = Drawn::Nothing;
    if (type == typeid(Enemy))
        drawn = Drawn::Enemy;
    else if (dynamic_cast<const HeroScript*>(&c))
        drawn = Drawn::Hero;
    else if (type == typeid(Bullet))
        drawn = Drawn::Bullet;
    else if (type == typeid(WizardIceBulletScript))
        drawn = Drawn::IcyRain;
    else if (type == typeid(engine::ParticleEffect))
        drawn = Drawn::Particles;
    else if (type == typeid(MobsVisualDamageScript) || type == typeid(MobsVisualRewardScript) ||
             type == typeid(MobsVisualCritScript))
        drawn = Drawn::Popup;
    // Types that draw nothing are remembered too, which saves them the dynamic_cast in later
    // frames.
    kinds_.emplace(&type, drawn);
    return drawn;
}

// A sine between -1 and 1, `speed` in radians per second: 3 makes a cycle of about 2.1 s. The
// owner's address shifts the phase, so that a crowd does not move in step.
float BattlefieldRenderer::Bob(const void* owner, float speed) const {
    return static_cast<float>(
        std::sin(seconds_ * speed + static_cast<double>(reinterpret_cast<std::uintptr_t>(owner) % 97)));
}

// Refills the per-frame lists from the scene; the particles and the seen_ records live on between
// frames.
void BattlefieldRenderer::Collect(const engine::Scene& scene, const BattlefieldCamera& camera, double seconds) {
    items_.clear();
    bars_.clear();
    popups_.clear();
    shots_.clear();
    rains_.clear();
    glows_.clear();
    // Set before the loop, as Bob, HeroPose and the age calculations read it.
    seconds_ = seconds;
    for (engine::Component* c : scene.AllComponents()) {
        if (!c || c->IsBeingDestroyed()) continue;
        // The static_casts below are sound because Classify has checked the type.
        switch (Classify(*c)) {
            case Drawn::Nothing: break;
            case Drawn::Enemy: CollectEnemy(static_cast<const Enemy&>(*c), camera); break;
            case Drawn::Hero: CollectHero(static_cast<const HeroScript&>(*c), camera); break;
            case Drawn::Bullet: CollectBullet(static_cast<const Bullet&>(*c), camera); break;
            case Drawn::IcyRain: CollectIcyRain(static_cast<const WizardIceBulletScript&>(*c)); break;
            case Drawn::Particles: {
                const auto& effect = static_cast<const engine::ParticleEffect&>(*c);
                if (effect.gameObject().activeInHierarchy()) Burst(effect, seconds);
                break;
            }
            case Drawn::Popup: CollectPopup(*c, camera); break;
        }
    }
}

// The feet are projected at height 0 whatever the object's own y, which is kept in `position` for
// callers that need it.
BattlefieldRenderer::Standing BattlefieldRenderer::StandingOf(const engine::SceneObject& o,
                                                              const BattlefieldCamera& camera) {
    Standing at;
    at.position = o.transform().position();
    at.feet = camera.Project({at.position.x, 0, at.position.z}, &at.depth);
    at.ppm = camera.PixelsPerMetre(at.depth);
    return at;
}

void BattlefieldRenderer::CollectEnemy(const Enemy& enemy, const BattlefieldCamera& camera) {
    const engine::SceneObject& o = enemy.gameObject();
    if (!o.activeInHierarchy()) return;
    const auto [p, feet, depth, ppm] = StandingOf(o, camera);
    if (depth <= 0.5f) return;
    const EnemyLook look = LookOf(enemy.enemyType);
    // Lasts for as long as "attack" stays the last trigger, with no time limit like the heroes'
    // kAttackPose.
    const bool attacking = enemy.anim && enemy.anim->lastTrigger == "attack";
    const bool orb = enemy.enemyType == EnemyType::SilverOrb || enemy.enemyType == EnemyType::GoldenOrb;
    // Orbs hover between 0.15 and 0.45 m, walkers hop by up to 0.06 m, and an enemy standing still
    // stays on the ground.
    const float lift = orb ? 0.3f + 0.15f * Bob(&enemy, 3) : enemy.isWalking ? 0.06f * std::fabs(Bob(&enemy, 9)) : 0;
    // A y below zero is how far the body has sunk: -0.4 hides 0.4 m of it. The dead are drawn
    // darker, at shade 150.
    AddActor(*enemyLooks_[static_cast<int>(enemy.enemyType) & 7][attacking ? 1 : 0], look.height, depth, feet, ppm,
             FacesLeft(o.transform()), std::max(0.0f, -p.y), enemy.IsAlive ? 255 : 150, lift);
    if (enemy.HealthBarShown() && enemy.IsAlive)
        AddBar({feet.x, feet.y - (look.height + 0.15f) * ppm}, ppm, look.height * 0.55f + 0.3f, enemy.HealthBarFill(),
               false);
}

// Picks the second index into heroLooks_. It watches the animator's trigger count rather than the
// trigger's name, so the same attack given twice in a row starts the pose again.
int BattlefieldRenderer::HeroPose(const HeroScript& hero) {
    if (!hero.isHeroAlive) return 2;
    const auto* animator = hero.gameObject().GetComponent<engine::Animator>();
    if (!animator) return 0;
    Seen& s = Note(*animator, seconds_);
    if (static_cast<int>(animator->TotalTriggers()) != s.count) {
        s.count = static_cast<int>(animator->TotalTriggers());
        // -1 marks that the latest trigger was no attack, which ends an attacking pose at once.
        s.firstSeen = IsAttackTrigger(animator->lastTrigger) ? seconds_ : -1;
    }
    return s.firstSeen >= 0 && seconds_ - s.firstSeen < kAttackPose ? 1 : 0;
}

void BattlefieldRenderer::CollectHero(const HeroScript& hero, const BattlefieldCamera& camera) {
    const engine::SceneObject& o = hero.gameObject();
    if (!o.activeInHierarchy()) return;
    const auto [p, feet, depth, ppm] = StandingOf(o, camera);
    const float height = kHeroHeight;
    AddActor(*heroLooks_[static_cast<int>(hero.heroType) & 3][HeroPose(hero)], height, depth, feet, ppm,
             FacesLeft(o.transform()), 0, 255, hero.isHeroAlive ? 0.03f * Bob(&hero, 2.5f) : 0);
    const auto health = hero.GetHeroHealthManager();
    if (!health || !hero.isHeroAlive) return;
    if (health->protectiveCharmEffect && health->protectiveCharmEffect->isPlaying) glows_.push_back({feet, 0.9f * ppm});
    // Guards the division: a hero without a maximum gets no bar.
    if (health->Health() > 0)
        AddBar({feet.x, feet.y - (height + 0.1f) * ppm}, ppm, 1.3f, health->GetCurHealth() / health->Health(), true);
}

void BattlefieldRenderer::CollectBullet(const Bullet& bullet, const BattlefieldCamera& camera) {
    const engine::SceneObject& o = bullet.gameObject();
    if (!o.activeInHierarchy() || !bullet.isBulletActive) return;
    const engine::Vector3 p = o.transform().position();
    float depth = 0;
    // A projectile lower than 0.8 m is drawn at 1.1 m, so that it does not slide along the ground;
    // one at 0.9 stays there.
    const SDL_FPoint at = camera.Project({p.x, p.y < 0.8f ? 1.1f : p.y, p.z}, &depth);
    if (depth <= 0.5f) return;
    // Without a target the projectile points along its own forward direction.
    const engine::Vector3 to = bullet.target ? bullet.target->position() : p + o.transform().forward();
    const SDL_FPoint ahead = camera.Project({to.x, 1.1f, to.z});
    Shot shot;
    shot.at = at;
    // In degrees. Window y grows downwards, so a target equally far right and down gives 45.
    shot.angle = std::atan2(ahead.y - at.y, ahead.x - at.x) * 57.29578f;
    shot.ppm = camera.PixelsPerMetre(depth);
    shot.depth = depth;
    // Points into the bullet's own string, which is fine because DrawShots uses it within the same
    // Draw.
    shot.sprite = bullet.sprite.c_str();
    shot.length = bullet.spriteLength;
    shots_.push_back(shot);
}

// The age counts from the first frame the rain was seen, so a pooled object that comes back starts
// a new rain. The radius drawn is never below 1.5 m.
void BattlefieldRenderer::CollectIcyRain(const WizardIceBulletScript& ice) {
    if (!ice.gameObject().activeInHierarchy()) return;
    const Seen& s = Note(ice, seconds_);
    rains_.push_back(
        {ice.transform().position(), std::max(ice.explosionRadius, 1.5f), static_cast<float>(seconds_ - s.firstSeen)});
}

void BattlefieldRenderer::CollectPopup(const engine::Component& c, const BattlefieldCamera& camera) {
    const engine::SceneObject& o = c.gameObject();
    if (!o.activeInHierarchy()) return;
    const Seen& s = Note(c, seconds_);
    const auto age = static_cast<float>(seconds_ - s.firstSeen);
    Popup popup;
    engine::Vector3 p = o.transform().position();
    // Static because the popup keeps a pointer to it until DrawPopups, as with the reward icons
    // below.
    static const std::string kCrit = "CRIT!";
    popup.sprites = nullptr;
    const std::type_info& type = typeid(c);
    if (type == typeid(MobsVisualDamageScript)) {
        const auto& d = static_cast<const MobsVisualDamageScript&>(c);
        // A pointer to the component's text, not a copy: the component has to outlive DrawPopups.
        popup.text = &d.text;
        popup.color = d.color;
        popup.size = 30 * d.scale;
    } else if (type == typeid(MobsVisualRewardScript)) {
        static const std::vector<std::string> kRewardIcons{"UI/Silver", "UI/Gold", "UI/Diamond"};
        const auto& r = static_cast<const MobsVisualRewardScript&>(c);
        popup.text = &r.text;
        popup.color = {1, 0.95f, 0.7f, 1};
        popup.size = 26;
        popup.sprites = &kRewardIcons;
        p.y += 1.2f * age;  // a reward stays where it was paid: it rises by itself
    } else {
        // The critical hit is the one popup type left, as Classify lets no other reach this
        // branch.
        popup.text = &kCrit;
        popup.color = {1, 0.3f, 0.15f, 1};
        popup.size = 34;
        p.y += 0.8f * age;
    }
    popup.at = camera.Project(p, &popup.depth);
    popup.alpha = std::clamp(1.4f - age / kPopupLifetime, 0.0f, 1.0f);
    if (popup.alpha > 0 && popup.depth > 0.5f) popups_.push_back(popup);
}

void BattlefieldRenderer::DrawShots(const BattlefieldCamera& camera, double seconds) {
    for (const Shot& shot : shots_) {
        const float length = shot.length * shot.ppm;
        const SdlSprites::Sprite* s = sprites_.Get(shot.sprite, static_cast<int>(length));
        if (!s) continue;
        const float height = length / s->aspect;
        const SDL_FRect where{shot.at.x - length / 2, shot.at.y - height / 2, length, height};
        painter_->Copy(*s, where, {255, 255, 255, 255}, shot.angle);
    }
    // Icy rain: a cold cloud over the spot, shards falling through it, for as long as it lasts.
    for (const Rain& rain : rains_) {
        float depth = 0;
        const SDL_FPoint ground = camera.Project({rain.at.x, 0, rain.at.z}, &depth);
        const float ppm = camera.PixelsPerMetre(depth);
        // Full strength for the first second, then fading to nothing at two.
        const float fade = std::clamp(2.0f - rain.age, 0.0f, 1.0f);
        if (const SdlSprites::Sprite* cloud = sprites_.Get("Effects/IcyRain", static_cast<int>(rain.radius * ppm))) {
            const SDL_FRect patch{ground.x - rain.radius * ppm, ground.y - rain.radius * ppm * 0.45f,
                                  2 * rain.radius * ppm, rain.radius * ppm * 0.9f};
            painter_->Copy(*cloud, patch, {255, 255, 255, static_cast<Uint8>(200 * fade)});
        }
        const SdlSprites::Sprite* shard = sprites_.Get("Effects/IceShard", static_cast<int>(0.9f * ppm));
        if (!shard) continue;
        const SDL_Color shardColor{255, 255, 255, static_cast<Uint8>(255 * fade)};
        for (int i = 0; i < 14; ++i) {
            // A turn of about 137.5 degrees from shard to shard spreads them round the circle
            // without forming spokes.
            const float angle = static_cast<float>(i) * 2.3998f;
            // The square root spreads the shards evenly over the area: a hash of 0.25 gives half
            // the radius, the circle that holds a quarter of the area.
            const float reach = rain.radius * std::sqrt(Hash(static_cast<float>(i) + 0.5f));
            // Runs from 0 to 1 and starts over, 1.6 times a second, from an offset of the shard's
            // own, so that they do not land together.
            const float fall = std::fmod(static_cast<float>(seconds) * 1.6f + Hash(static_cast<float>(i) * 1.7f), 1.0f);
            const engine::Vector3 p{rain.at.x + std::cos(angle) * reach, 4.5f * (1 - fall),
                                    rain.at.z + std::sin(angle) * reach};
            const SDL_FPoint at = camera.Project(p);
            const float h = 0.9f * ppm, w = h * shard->aspect;
            const SDL_FRect where{at.x - w / 2, at.y - h, w, h};
            painter_->Copy(*shard, where, shardColor);
        }
    }
}

// Moves, draws and thins out the particles in one pass. Survivors are copied forward over the
// dead, and as `kept` is never ahead of the particle being read, none is overwritten before its
// turn.
void BattlefieldRenderer::StepParticles(const BattlefieldCamera& camera, float dt) {
    std::size_t kept = 0;
    for (Particle& p : particles_) {
        p.life -= dt;
        if (p.life <= 0) continue;
        p.velocity.y -= 9.0f * dt;
        p.position += p.velocity * dt;
        // On the ground a particle loses most of its speed at each step and comes to rest instead
        // of bouncing.
        if (p.position.y < 0) p.position.y = 0, p.velocity = p.velocity * 0.3f;
        particles_[kept++] = p;
        float depth = 0;
        const SDL_FPoint at = camera.Project(p.position, &depth);
        const float size = std::max(2.0f, p.size * camera.PixelsPerMetre(depth) * p.life / p.lifetime);
        const SDL_FRect r{at.x - size / 2, at.y - size / 2, size, size};
        // Opaque for the first half of its life, then fading evenly: with 0.2 s left of 0.8 the
        // alpha is 127.
        painter_->Fill(
            r, {p.color.r, p.color.g, p.color.b, static_cast<Uint8>(255 * std::min(1.0f, 2 * p.life / p.lifetime))});
    }
    particles_.resize(kept);
}

// Keeps seen_ from growing with objects that are gone. Sweeping once in 30 frames is enough,
// because Note already restarts a record that missed a frame.
void BattlefieldRenderer::ForgetUnseen() {
    if (frame_ % 30 != 0) return;
    for (auto it = seen_.begin(); it != seen_.end();) {
        if (frame_ - it->second.frame > 30 || !it->second.owner)
            it = seen_.erase(it);
        else
            ++it;
    }
}

// `seconds` is the clock for ages and swaying, `dt` moves the particles alone. What is painted
// later lies on top, so the order of the steps below is the order of the layers.
void BattlefieldRenderer::Draw(const engine::Scene& scene, const BattlefieldCamera& camera, double seconds, float dt) {
    ++frame_;
    const SDL_FRect& v = camera.viewport();
    const SDL_Rect clip = ClipOf(v);
    batch_.Flush();  // the clip applies to what follows only
    SDL_RenderSetClipRect(&renderer_, &clip);
    DrawGround(camera);
    Collect(scene, camera, seconds);

    // Before the figures, so that the light lies under their feet.
    for (const GlowAt& g : glows_) Glow(g.at, g.radius, {150, 255, 170, 150});
    // Farthest first, so that nearer figures cover those behind them.
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) { return a.depth > b.depth; });
    const SdlSprites::Sprite* shadow = sprites_.Get("Effects/Shadow", 32);
    drawnSprites_ = 0;
    for (const Item& item : items_) {
        // Figures wholly outside the viewport are skipped and not counted in drawnSprites_.
        if (item.where.x > v.x + v.w || item.where.x + item.where.w < v.x || item.where.y > v.y + v.h ||
            item.where.y + item.where.h < v.y)
            continue;
        if (shadow && item.shadow) {
            // An ellipse about the feet, sized by the figure's width: 100 pixels wide gives a
            // shadow 76 wide, from 14 above the feet to 12 below.
            const SDL_FRect s{item.where.x + item.where.w * 0.12f, item.where.y + item.where.h - item.where.w * 0.14f,
                              item.where.w * 0.76f, item.where.w * 0.26f};
            painter_->Copy(*shadow, s, {255, 255, 255, 255});
        }
        painter_->CopyPart(*item.sprite, item.source, item.where, {item.shade, item.shade, item.shade, item.alpha});
        ++drawnSprites_;
    }
    DrawShots(camera, seconds);
    StepParticles(camera, dt);

    // Health bars over everyone: a dark back, then the fill in the side's colour.
    for (const Bar& b : bars_) {
        painter_->Fill(b.back, {25, 12, 12, 220});
        painter_->Fill(b.fill, b.hero ? SDL_Color{90, 220, 90, 255} : SDL_Color{230, 60, 50, 255});
    }
    // After the last call to painter_: anything painted on the canvas later would miss this frame.
    if (canvas_) ShowCanvas(v);

    // The batch must be emptied while the clip still holds, or sprites near the edge would spill
    // out of the viewport.
    batch_.Flush();
    SDL_RenderSetClipRect(&renderer_, nullptr);
    ForgetUnseen();
}

// Draws the popups Collect left, with a clip and flushes of its own, since Draw has already lifted
// its clip.
void BattlefieldRenderer::DrawPopups(const BattlefieldCamera& camera) {
    if (popups_.empty()) return;
    const SDL_FRect& v = camera.viewport();
    const SDL_Rect clip = ClipOf(v);
    batch_.Flush();
    SDL_RenderSetClipRect(&renderer_, &clip);
    const float scale = v.h / 1920.0f;
    for (const Popup& p : popups_) {
        SdlText::Look look;
        look.text = p.text;
        look.color = p.color;
        look.fontSize = p.size;
        look.bold = true;
        look.sprites = p.sprites;
        look.shadow = true;
        // A box of 400 by 80 reference pixels centred on the point: in a viewport 960 high the
        // scale is 0.5 and the box 200 by 40.
        const SDL_FRect area{p.at.x - 200 * scale, p.at.y - 40 * scale, 400 * scale, 80 * scale};
        text_.Draw(look, area, scale, p.alpha);
    }
    batch_.Flush();
    SDL_RenderSetClipRect(&renderer_, nullptr);
}

// Gives the window point at the middle of an object's body. It returns false and leaves `out`
// alone when the object is behind the camera; a point outside the viewport still counts as found.
bool BattlefieldRenderer::ScreenPosition(const engine::SceneObject& object, const BattlefieldCamera& camera,
                                         SDL_FPoint& out) const {
    const engine::Vector3 p = object.transform().position();
    float depth = 0;
    const SDL_FPoint feet = camera.Project({p.x, 0, p.z}, &depth);
    if (depth <= 0) return false;
    // Anything without an Enemy component is taken to be as tall as a hero.
    float height = kHeroHeight;
    if (const auto* enemy = object.GetComponent<Enemy>()) height = LookOf(enemy->enemyType).height;
    // The middle of the body: a little below half the sprite, where the figure is widest.
    out = {feet.x, feet.y - height * 0.42f * camera.PixelsPerMetre(depth)};
    return true;
}
