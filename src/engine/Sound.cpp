#include "engine/Sound.h"

#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/TextHash.h"

namespace engine {

const std::string& ClipName::Kept(std::string_view name) {
    static auto& kept = *new std::unordered_set<std::string, TextHash, std::equal_to<>>;
    auto it = kept.find(name);
    if (it == kept.end()) it = kept.emplace(name).first;
    return *it;
}

const SoundClip& SoundClip::Shared(std::string_view name) {
    // Never destroyed: things that outlive other statics may still hold a clip at exit. The clips
    // are few (one per sound the templates name), so a plain search serves.
    static std::vector<std::unique_ptr<SoundClip>>& clips = *new std::vector<std::unique_ptr<SoundClip>>;
    for (const auto& clip : clips)
        if (clip->name == name) return *clip;
    clips.push_back(std::make_unique<SoundClip>(SoundClip{ClipName(name)}));
    return *clips.back();
}

}  // namespace engine
