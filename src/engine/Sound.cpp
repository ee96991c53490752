#include "engine/Sound.h"

#include <memory>
#include <vector>

namespace engine {

const SoundClip& SoundClip::Shared(std::string_view name) {
    // Never destroyed: things that outlive other statics may still hold a clip at exit. The clips
    // are few (one per sound the templates name), so a plain search serves.
    static std::vector<std::unique_ptr<SoundClip>>& clips = *new std::vector<std::unique_ptr<SoundClip>>;
    for (const auto& clip : clips)
        if (clip->name == name) return *clip;
    clips.push_back(std::make_unique<SoundClip>(SoundClip{std::string(name)}));
    return *clips.back();
}

}  // namespace engine
