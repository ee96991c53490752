#include "engine/ObjectPool.h"

#include "engine/Scene.h"

namespace engine {

std::uint64_t ObjectPool::KeyOf(const SceneObject& object) {
    const ObjectRegistry::Id id = object.ObjectId();
    return static_cast<std::uint64_t>(id.slot) << 32 | id.generation;
}

std::uint32_t ObjectPool::KindOf(const Template& source) {
    for (std::size_t k = 0; k < sources_.size(); ++k)
        if (sources_[k] == &source) return static_cast<std::uint32_t>(k);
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
        members_[KeyOf(*copy)].out = true;
        Transform& t = copy->transform();
        if (parent) t.SetParent(parent, false);
        t.SetPosition(position);
        t.SetRotation(rotation);
        copy->SetActive(true);
        ++reused_;
        return copy;
    }
    const Ref<SceneObject> copy = scene_.Instantiate(source, position, rotation, parent);
    members_[KeyOf(*copy)] = {kind, true};
    ++made_;
    return copy;
}

void ObjectPool::Give(SceneObject& object) {
    const auto it = members_.find(KeyOf(object));
    if (it == members_.end()) {
        scene_.Destroy(object);
        return;
    }
    if (!it->second.out || object.IsBeingDestroyed()) return;
    it->second.out = false;
    object.SetActive(false);
    for (const auto& c : object.components()) c->StopAllSequences();
    if (object.transform().parent()) object.transform().SetParent(nullptr, true);
    idle_[it->second.kind].emplace_back(object);
}

}  // namespace engine
