#pragma once
// Copies of templates kept for reuse. What every hit, shot or death shows (damage numbers,
// projectiles, effects) is taken from here and given back when it is done, so that a fight that
// goes on makes no new objects once each kind has as many copies as are ever out at once.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {

struct Template;
class Scene;
class SceneObject;
class Transform;

class ObjectPool {
public:
    // `id` tells this pool's copies from those of the scene's other pools.
    ObjectPool(Scene& scene, std::uint8_t id) : scene_(scene), id_(id) {}
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    // An idle copy of `source` made active again at `position` (its components' OnEnabled run
    // again; OnBeforeFirstFrame does not), or a new copy when none is idle.
    Ref<SceneObject> Take(const Template& source, const Vector3& position, const Quaternion& rotation,
                          Transform* parent = nullptr);
    // Puts a copy that Take handed out back among the idle ones of its template: inactive and
    // unparented, its sequences stopped. Anything else is destroyed, as it would be without a
    // pool; a copy already given back is left alone.
    void Give(SceneObject& object);

    // Destroys the idle copies that have stayed idle all along since the last trim, beyond one
    // for every sixteen copies of their template (and one): what a burst made (a whole crowd hit
    // at once shows a popup each) goes once the fight no longer needs it, while a fight that
    // goes on keeps what it takes and gives back between two trims.
    void Trim();

    std::uint8_t Id() const { return id_; }

    // For measuring: copies made, and copies handed out again instead of being made.
    std::size_t Made() const { return made_; }
    std::size_t Reused() const { return reused_; }

private:
    std::uint32_t KindOf(const Template& source);

    Scene& scene_;
    std::uint8_t id_;
    // By kind: the template, the idle copies (the last given back on top), how many copies are
    // out, and the fewest idle at any time since the last trim.
    struct Kind {
        const Template* source;
        std::vector<Ref<SceneObject>> idle;
        std::size_t out = 0;
        std::size_t fewestIdle = 0;
    };
    std::vector<Kind> kinds_;
    static void Forget(Kind& kind, std::size_t eligible, std::size_t count);
    std::size_t made_ = 0, reused_ = 0;
};

}  // namespace engine
