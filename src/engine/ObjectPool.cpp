#include "engine/ObjectPool.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "engine/Growth.h"
#include "engine/Scene.h"

namespace engine {

std::uint32_t ObjectPool::KindOf(const Template& source) {
    for (std::size_t k = 0; k < kinds_.size(); ++k)
        if (kinds_[k].source == &source) return static_cast<std::uint32_t>(k);
    // A copy keeps its kind in a 16-bit field, 0 meaning none.
    if (kinds_.size() + 1 >= std::numeric_limits<std::uint16_t>::max())
        throw std::length_error("object pool: too many kinds of templates");
    kinds_.push_back(Kind{&source, {}, 0, 0});
    return static_cast<std::uint32_t>(kinds_.size() - 1);
}

Ref<SceneObject> ObjectPool::Take(const Template& source, const Vector3& position, const Quaternion& rotation,
                                  Transform* parent) {
    const std::uint32_t kind = KindOf(source);
    Kind& k = kinds_[kind];
    std::vector<Ref<SceneObject>>& idle = k.idle;
    ++k.out;
    while (!idle.empty()) {
        const Ref<SceneObject> copy = idle.back();
        idle.pop_back();
        k.fewestIdle = std::min(k.fewestIdle, idle.size());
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
    Kind& kind = kinds_[object.poolKind_ - 1u];
    --kind.out;
    kind.idle.emplace_back(object);
}

void ObjectPool::Forget(Kind& kind, std::size_t count) {
    // The longest idle lie at the bottom: those go, and the rest keep their order.
    std::size_t gone = 0;
    for (; gone < count && gone < kind.idle.size(); ++gone)
        if (SceneObject* copy = kind.idle[gone].Get(); copy && !copy->IsBeingDestroyed()) copy->scene().Destroy(*copy);
    kind.idle.erase(kind.idle.begin(), kind.idle.begin() + static_cast<std::ptrdiff_t>(gone));
}

void ObjectPool::Trim() {
    for (Kind& kind : kinds_) {
        const std::size_t keep = 1 + (kind.out + kind.idle.size()) / 16;
        if (kind.fewestIdle > keep) Forget(kind, kind.fewestIdle - keep);
        kind.fewestIdle = kind.idle.size();
        ReleaseSpareRoom(kind.idle);
    }
}

}  // namespace engine
