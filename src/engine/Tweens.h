#pragma once
// Moves, jumps and scales of transforms over game time with an easing and a completion
// callback. A tween whose target is gone ends silently, without its callback.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Transform.h"

namespace engine {

enum class Ease { Linear, InQuad, OutQuad };

float Evaluate(Ease ease, float t);

struct TweenId {
    std::uint64_t id = 0;
};

class Tweens {
public:
    TweenId Move(Transform& target, const Vector3& to, float duration, Ease ease = Ease::OutQuad,
                 std::function<void()> onComplete = {});
    TweenId Jump(Transform& target, const Vector3& to, float power, int jumps, float duration,
                 Ease ease = Ease::OutQuad, std::function<void()> onComplete = {});
    TweenId Scale(Transform& target, const Vector3& to, float duration, Ease ease = Ease::OutQuad,
                  std::function<void()> onComplete = {});
    void OnComplete(TweenId id, std::function<void()> callback);
    void Kill(TweenId id);
    bool IsActive(TweenId id) const;
    std::size_t Count() const { return tweens_.size(); }

    void Advance(float dt);
    // Gives back the room of lists a burst of tweens left mostly empty (see ReleaseSpareRoom).
    void ReleaseSpareRoom();

private:
    enum class Kind { Move, Jump, Scale };
    struct Tween {
        std::uint64_t id;
        Kind kind;
        Ref<Transform> target;
        Vector3 from, to;
        float duration, elapsed = 0, power = 0;
        int jumps = 1;
        Ease ease;
        bool started = false;
        std::function<void()> onComplete;
    };
    TweenId Add(Tween t);
    std::vector<Tween> tweens_, adding_;
    std::vector<std::function<void()>> completed_;
    std::uint64_t nextId_ = 1;
    bool advancing_ = false;
};

}  // namespace engine
