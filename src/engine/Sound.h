#pragma once
#include <string>
#include <string_view>

#include "engine/ClipName.h"
#include "engine/Component.h"

namespace engine {

// A sound by name ("Sounds/click"); the desktop front end loads the file behind it.
struct SoundClip {
    ClipName name;
    // One shared clip per name, kept for the program's life: many things that may play the same
    // clip one day (every enemy of a kind at its death) hold a pointer to it instead of a copy.
    static const SoundClip& Shared(std::string_view name);
    bool operator==(const SoundClip&) const = default;
    std::string InspectValue() const { return name.str(); }
};

class SoundSource;

// Where sound sources send what they are asked to play: the desktop front end sets one; headless
// there is none and the sources only record.
class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    virtual void Played(const SoundSource& source) = 0;
    virtual void PlayedOnce(const SoundSource& source, const SoundClip& clip) = 0;
    static inline SoundOutput* current = nullptr;
};

// Plays clips. Headless it only records what it was asked to do.
class SoundSource final : public Component {
public:
    SoundClip clip;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = false;
    float volume = 1;

    void Play() {
        isPlaying = true;
        ++playCount;
        if (SoundOutput::current) SoundOutput::current->Played(*this);
    }
    void Stop() { isPlaying = false; }
    void PlayOneShot(const SoundClip& c) {
        lastOneShot = c;
        ++oneShotCount;
        if (SoundOutput::current) SoundOutput::current->PlayedOnce(*this, c);
    }
    bool isPlaying = false;
    int playCount = 0;
    int oneShotCount = 0;
    SoundClip lastOneShot;

    void OnCreated() override {
        if (playOnAwake) Play();
    }
    void Inspect(Inspector& in) const override {
        in.Field("clip", clip);
        in.Field("isPlaying", isPlaying);
        in.Field("mute", mute);
        in.Field("loop", loop);
    }
};

}  // namespace engine
