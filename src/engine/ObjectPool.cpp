#include "engine/ObjectPool.h"

#include <limits>
#include <stdexcept>

#include "engine/Scene.h"

namespace engine {

std::uint32_t ObjectPool::KindOf(const Template& source) {
    for (std::size_t k = 0; k < sources_.size(); ++k)
        if (sources_[k] == &source) return static_cast<std::uint32_t>(k);
    // A copy keeps its kind in a 16-bit field, 0 meaning none.
    if (sources_.size() + 1 >= std::numeric_limits<std::uint16_t>::max())
        throw std::length_error("object pool: too many kinds of templates");
    sources_.push_back(&source);
    idle_.emplace_back();
    return static_cast<std::uint32_t>(sources_.size() - 1);
}

Ref<SceneObject> ObjectPool::Take(const Template& source, const Vector3& position, const Quaternion& rotation,
                                  Transform* parent) {
    const std::uint32_t kind = KindOf(source);
    std::vector<Ref<SceneObject>>& idle = idle_[kind];
    while (!idle.empty()) {
        const Ref<SceneObject> copy = idle.back();
        idle.pop_back();
        // Someone destroyed it while it waited (the scene's end, say): it cannot come back.
        if (!copy || copy->IsBeingDestroyed()) continue;
        copy->poolOut_ = true;
        Transform& t = copy->transform();
        if (parent) t.SetParent(parent, false);
        t.SetPosition(position);
        t.SetRotation(rotation);
        copy->SetActive(true);
        ++reused_;
        return copy;
    }
    const Ref<SceneObject> copy = scene_.Instantiate(source, position, rotation, parent);
    copy->pool_ = id_;
    copy->poolKind_ = static_cast<std::uint16_t>(kind + 1);
    copy->poolOut_ = true;
    ++made_;
    return copy;
}

void ObjectPool::Give(SceneObject& object) {
    if (object.poolKind_ == 0 || object.pool_ != id_ || &object.scene() != &scene_) {
        scene_.Destroy(object);
        return;
    }
    if (!object.poolOut_ || object.IsBeingDestroyed()) return;
    object.poolOut_ = false;
    object.SetActive(false);
    for (const auto& c : object.components()) c->StopAllSequences();
    if (object.transform().parent()) object.transform().SetParent(nullptr, true);
    idle_[object.poolKind_ - 1u].emplace_back(object);
}

}  // namespace engine
