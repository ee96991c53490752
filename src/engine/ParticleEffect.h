#pragma once
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class ParticleEffect final : public Component {
public:
    void Play() {
        isPlaying = true;
        ++playCount;
    }
    void Stop() { isPlaying = false; }
    bool isPlaying = false;
    int playCount = 0;
    Color color;  // what its particles start as; the scene sets it

    void Inspect(Inspector& in) const override {
        in.Field("isPlaying", isPlaying);
        in.Field("playCount", playCount);
    }
};

}  // namespace engine
