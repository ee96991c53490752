/*
 * Plays both pieces of music through one looping source and stores the mute choice in the
 * preferences. Muting leaves playback running, so the music is audible again at once when unmuted.
 */
#include "ui/MusicManager.h"

#include "core/PlainSingleton.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/SceneObject.h"

void MusicManager::OnCreated() {
    if (!RegisterPlainInstance(Instance, *this)) return;
    TakeAudioSource();
    // The stored number is the mute flag, so a missing key reads as 0 and leaves the music on.
    const int state = engine::Prefs::GetInt(MusicStateKey, 0);
    engine::Log::Info("isMusicEnabled: {0}", state == 0);
    if (state != 0) audioSource->mute = true;
}

void MusicManager::TakeAudioSource() {
    engine::SoundSource* source = gameObject().GetComponent<engine::SoundSource>();
    if (!source) source = &gameObject().AddComponent<engine::SoundSource>();
    source->loop = true;
    source->playOnAwake = false;
    audioSource = *source;
}

void MusicManager::PlayMusic(const engine::SoundClip& clip) {
    if (!audioSource) return;
    // A clip that is already playing goes on instead of starting over.
    if (audioSource->clip == clip && audioSource->isPlaying) return;
    audioSource->clip = clip;
    audioSource->Play();
}

void MusicManager::ToggleMusic() {
    if (!audioSource) TakeAudioSource();
    audioSource->mute = !audioSource->mute;
    engine::Prefs::SetInt(MusicStateKey, audioSource->mute ? 1 : 0);
    engine::Prefs::Save();
}
