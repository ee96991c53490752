/*
 * Steps transforms towards a target value over game time. Move, Jump and Scale queue an entry;
 * Advance writes the transform of each live one and then drops the dead. An empty target is the
 * one mark of a dead entry, whether it was killed, finished or lost its object. Completion
 * callbacks are set aside and run after the lists are settled, so they can start new tweens.
 */
#include "engine/Tweens.h"

#include <algorithm>
#include <cmath>

#include "engine/Growth.h"

namespace engine {

float Evaluate(Ease ease, float t) {
    t = Clamp01(t);
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return t * (2 - t);
    }
    return t;
}

TweenId Tweens::Add(Tween t) {
    // Numbers start at 1, so a default TweenId matches no tween.
    t.id = nextId_++;
    const TweenId id{t.id};
    (advancing_ ? adding_ : tweens_).push_back(std::move(t));
    return id;
}

TweenId Tweens::Move(Transform& target, const Vector3& to, float duration, Ease ease, std::function<void()> done) {
    return Add({0, Kind::Move, target, {}, to, duration, 0, 0, 1, ease, false, std::move(done)});
}

TweenId Tweens::Jump(Transform& target, const Vector3& to, float power, int jumps, float duration, Ease ease,
                     std::function<void()> done) {
    return Add({0, Kind::Jump, target, {}, to, duration, 0, power, std::max(jumps, 1), ease, false, std::move(done)});
}

TweenId Tweens::Scale(Transform& target, const Vector3& to, float duration, Ease ease, std::function<void()> done) {
    return Add({0, Kind::Scale, target, {}, to, duration, 0, 0, 1, ease, false, std::move(done)});
}

void Tweens::OnComplete(TweenId id, std::function<void()> callback) {
    for (auto* list : {&tweens_, &adding_})
        for (auto& t : *list)
            if (t.id == id.id) t.onComplete = std::move(callback);
}

// Only marks the entry: it still counts in Count() until the next Advance erases it, and its
// callback is not run.
void Tweens::Kill(TweenId id) {
    for (auto* list : {&tweens_, &adding_})
        for (auto& t : *list)
            if (t.id == id.id) t.target = {};
}

bool Tweens::IsActive(TweenId id) const {
    for (const auto* list : {&tweens_, &adding_})
        for (const auto& t : *list)
            if (t.id == id.id) return static_cast<bool>(t.target);
    return false;
}

namespace {
// The world place of the parent the last tween moved a child of. Flying coins share a parent: its
// place is worked out once a frame rather than once a coin. A tween that moves or scales a
// transform with children may move the parent, so it is worked out again after one.
class ParentPlace {
public:
    void SetPosition(Transform& target, const Vector3& world) {
        Transform* parent = target.parent();
        if (!parent) return target.SetPosition(world);
        if (parent != parent_) {
            position_ = parent->position();
            rotation_ = parent->rotation();
            parent_ = parent;
        }
        target.SetPositionUnder(world, position_, rotation_);
    }
    // Called after every step, since a stale parent place would put the following children in the
    // wrong spot.
    void Moved(const Transform& target) {
        if (!target.children().empty()) parent_ = nullptr;
    }

private:
    const Transform* parent_ = nullptr;
    Vector3 position_;
    Quaternion rotation_;
};
}  // namespace

void Tweens::Advance(float dt) {
    advancing_ = true;
    completed_.clear();
    ParentPlace place;
    for (Tween& t : tweens_) {
        if (!t.target) continue;
        Transform& tr = *t.target;
        // The start is read at the first step, not when the tween is made, so it begins from
        // wherever the target is by then.
        if (!t.started) {
            t.from = t.kind == Kind::Scale ? tr.localScale : tr.position();
            t.started = true;
        }
        t.elapsed += dt;
        // A duration of zero or less finishes in its first step, without a division by zero.
        const float raw = t.duration > 0 ? t.elapsed / t.duration : 1.0f;
        const float k = Evaluate(t.ease, raw);
        switch (t.kind) {
            case Kind::Move: place.SetPosition(tr, Vector3::Lerp(t.from, t.to, k)); break;
            case Kind::Scale: tr.localScale = Vector3::Lerp(t.from, t.to, k); break;
            case Kind::Jump: {
                Vector3 p = Vector3::Lerp(t.from, t.to, k);
                // With 2 jumps at raw 0.25, phase and f are 0.5 and 4 * 0.5 * 0.5 = 1, so the hop
                // peaks at full power; at raw 0.5 f is 0 again, between hops.
                const float phase = Clamp01(raw) * static_cast<float>(t.jumps);
                const float f = phase - std::floor(phase);
                if (raw < 1.0f) p.y += t.power * 4.0f * f * (1.0f - f);
                place.SetPosition(tr, p);
                break;
            }
        }
        if (raw >= 1.0f) {
            // Lerp can miss the end by a rounding step; a finished tween sits exactly on it.
            if (t.kind == Kind::Scale)
                tr.localScale = t.to;
            else
                place.SetPosition(tr, t.to);
            if (t.onComplete) completed_.push_back(std::move(t.onComplete));
            t.target = {};
        }
        place.Moved(tr);
    }
    std::erase_if(tweens_, [](const Tween& t) { return !t.target; });
    advancing_ = false;
    for (auto& t : adding_) tweens_.push_back(std::move(t));
    adding_.clear();
    // Runs with advancing_ already false: a tween started here joins tweens_ directly and first
    // moves in the next Advance.
    for (auto& cb : completed_) cb();
    completed_.clear();
}

}  // namespace engine

namespace engine {

void Tweens::ReleaseSpareRoom() {
    // Advance holds references into tweens_ while it loops, and moving the list's storage would
    // leave them dangling.
    if (advancing_) return;
    engine::ReleaseSpareRoom(tweens_);
    engine::ReleaseSpareRoom(adding_);
    engine::ReleaseSpareRoom(completed_);
}

}  // namespace engine
