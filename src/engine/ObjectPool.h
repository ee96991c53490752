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

    std::uint8_t Id() const { return id_; }

    // For measuring: copies made, and copies handed out again instead of being made.
    std::size_t Made() const { return made_; }
    std::size_t Reused() const { return reused_; }

private:
    std::uint32_t KindOf(const Template& source);

    Scene& scene_;
    std::uint8_t id_;
    std::vector<const Template*> sources_;             // by kind
    std::vector<std::vector<Ref<SceneObject>>> idle_;  // by kind
    std::size_t made_ = 0, reused_ = 0;
};

}  // namespace engine
