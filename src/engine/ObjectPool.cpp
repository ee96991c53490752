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

void ObjectPool::Forget(Kind& kind, std::size_t eligible, std::size_t count) {
    // The `eligible` longest idle lie at the bottom: `count` of them go, and the rest keep their
    // order. Those that stay are the ones made earliest (the lowest slots of the registry), so
    // that the slots, places and records a burst of copies took past them can be given back.
    eligible = std::min(eligible, kind.idle.size());
    count = std::min(count, eligible);
    const auto slotOf = [](const Ref<SceneObject>& copy) {
        const SceneObject* c = copy.Get();
        return c && !c->IsBeingDestroyed() ? c->ObjectId().slot : std::numeric_limits<std::uint32_t>::max();
    };
    std::vector<std::uint32_t> slots;
    slots.reserve(eligible);
    for (std::size_t i = 0; i < eligible; ++i) slots.push_back(slotOf(kind.idle[i]));
    const std::size_t staying = eligible - count;
    std::uint32_t highestStaying = 0;
    if (staying > 0) {
        const auto at = slots.begin() + static_cast<std::ptrdiff_t>(staying - 1);
        std::nth_element(slots.begin(), at, slots.end());
        highestStaying = *at;
    }
    std::size_t stayed = 0, write = 0;
    for (std::size_t read = 0; read < kind.idle.size(); ++read) {
        Ref<SceneObject>& copy = kind.idle[read];
        const bool stays = read >= eligible || (stayed < staying && slotOf(copy) <= highestStaying && ++stayed);
        if (stays) {
            if (write != read) kind.idle[write] = copy;
            ++write;
        } else if (SceneObject* c = copy.Get(); c && !c->IsBeingDestroyed()) {
            c->scene().Destroy(*c);
        }
    }
    kind.idle.resize(write);
}

void ObjectPool::Trim() {
    for (Kind& kind : kinds_) {
        const std::size_t keep = 1 + (kind.out + kind.idle.size()) / 16;
        if (kind.fewestIdle > keep) Forget(kind, kind.fewestIdle, kind.fewestIdle - keep);
        kind.fewestIdle = kind.idle.size();
        ReleaseSpareRoom(kind.idle);
    }
}

}  // namespace engine
