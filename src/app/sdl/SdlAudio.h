#pragma once
// Sound through SDL2_mixer: the scene's sound sources play their clips (assets/<clip>.wav); the
// looping source that plays music follows its clip, its mute flag and its playing state each
// frame. With no audio device the game runs silent and says so once.
#include <SDL_mixer.h>

#include <map>
#include <string>

#include "engine/Object.h"
#include "engine/Scene.h"
#include "engine/Sound.h"

class SdlAudio final : public engine::SoundOutput {
public:
    SdlAudio();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool available() const { return open_; }
    // Follows the music source; called once a frame.
    void Update(const engine::Scene& scene);
    // The window's own click, for a press that the game gave no sound.
    void Click() { PlayEffect("Sounds/Click", 0.6f); }
    // Plays a clip once, overlapping what plays; a clip played again within a few frames is
    // skipped so that a crowd dying at once is one sound, not a roar.
    void PlayEffect(const std::string& clip, float volume = 1);
    // How many one-shot plays the game asked for so far.
    int oneShots() const { return oneShots_; }

    void Played(const engine::SoundSource& source) override;
    void PlayedOnce(const engine::SoundSource& source, const engine::SoundClip& clip) override;

private:
    Mix_Chunk* Chunk(const std::string& clip);
    void StartMusic(const engine::SoundSource& source);

    bool open_ = false;
    std::map<std::string, Mix_Chunk*, std::less<>> chunks_;
    std::map<std::string, Uint32, std::less<>> lastPlayed_;
    engine::Ref<const engine::SoundSource> music_;
    std::string musicClip_;
    Mix_Music* musicTrack_ = nullptr;
    bool musicMuted_ = false;
    int oneShots_ = 0;
    int framesWithoutMusic_ = 0;
};
