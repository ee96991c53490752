/*
 * Holds the two clips and the single source they share, so starting one replaces the other. The
 * menu music starts before the first frame; MainUIPagesManager asks for later changes.
 */
#pragma once
#include "engine/Component.h"
#include "engine/Sound.h"

// Plays the menu and the run music; the player can mute it, and the choice is kept.
class MusicManager final : public engine::Component {
public:
    static inline engine::Ref<MusicManager> Instance;
    // Stores 0 for audible and 1 for muted; renaming the key would lose saved choices.
    static constexpr const char* MusicStateKey = "MusicState";

    engine::SoundClip menuMusic;
    engine::SoundClip gameplayMusic;
    // While it is null, PlayMusic does nothing and ToggleMusic takes a source first.
    engine::Ref<engine::SoundSource> audioSource;

    void PlayMenuMusic() { PlayMusic(menuMusic); }
    void PlayGameplayMusic() { PlayMusic(gameplayMusic); }
    void ToggleMusic();

    void OnCreated() override;
    void OnBeforeFirstFrame() override { PlayMenuMusic(); }
    void Inspect(engine::Inspector& in) const override {
        in.Field("clip", audioSource ? audioSource->clip.name.str() : std::string());
        in.Field("isPlaying", audioSource && audioSource->isPlaying);
        in.Field("mute", audioSource && audioSource->mute);
    }

private:
    void PlayMusic(const engine::SoundClip& clip);
    void TakeAudioSource();
};
