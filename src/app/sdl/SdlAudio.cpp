/*
 * Plays the engine's sounds through SDL_mixer, with clips read as WAV files from the resources
 * folder. The constructor registers the object as the engine's sound output; looping sources then
 * become the single music track, and others become short effects on free channels. Update, meant
 * to be called regularly, keeps the track in step with its source: whether it plays, its clip and
 * its mute.
 */
#include "app/sdl/SdlAudio.h"

#include <SDL.h>

#include <algorithm>
#include <filesystem>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace {
constexpr Uint32 kSameClipGapMs = 60;

std::string ClipFile(const std::string& clip) { return (engine::Resources::Root() / (clip + ".wav")).string(); }

int Volume(float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME); }
}  // namespace

SdlAudio::SdlAudio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        engine::Log::Warning("No sound: the audio device cannot be opened ({0}); the game runs silent",
                             std::string(SDL_GetError()));
        return;
    }
    open_ = true;
    Mix_AllocateChannels(24);
    engine::SoundOutput::current = this;
}

SdlAudio::~SdlAudio() {
    // Cleared only while it still points here, so another output registered since then stays in
    // place.
    if (engine::SoundOutput::current == this) engine::SoundOutput::current = nullptr;
    if (!open_) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (musicTrack_) Mix_FreeMusic(musicTrack_);
    // Playback has been halted by now, and the chunks must be freed before the mixer closes.
    for (auto& [name, chunk] : chunks_)
        if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudio::Chunk(const std::string& clip) {
    if (const auto it = chunks_.find(clip); it != chunks_.end()) return it->second;
    Mix_Chunk* chunk = Mix_LoadWAV(ClipFile(clip).c_str());
    if (!chunk) engine::Log::Warning("The sound {0} cannot be played: {1}", clip, std::string(Mix_GetError()));
    // Failures are stored as null too, so the file isn't tried again.
    chunks_[clip] = chunk;  // a missing clip is reported once
    return chunk;
}

void SdlAudio::PlayEffect(const std::string& clip, float volume) {
    if (!open_ || clip.empty()) return;
    const Uint32 now = SDL_GetTicks();
    // A skipped play doesn't renew the time: a clip asked for every 20 ms sounds at 0, 60 and 120
    // ms, rather than falling silent.
    if (const auto it = lastPlayed_.find(clip); it != lastPlayed_.end() && now - it->second < kSameClipGapMs) return;
    lastPlayed_[clip] = now;
    if (Mix_Chunk* chunk = Chunk(clip)) {
        const int channel = Mix_PlayChannel(-1, chunk, 0);
        // The mixer picks the channel, so the volume can only be set afterwards; with all channels
        // busy it answers -1 and the effect is dropped.
        if (channel >= 0) Mix_Volume(channel, Volume(volume));
    }
}

void SdlAudio::StartMusic(const engine::SoundSource& source) {
    if (musicTrack_) {
        Mix_HaltMusic();
        Mix_FreeMusic(musicTrack_);
        musicTrack_ = nullptr;
    }
    // Recorded before anything can fail, so that Update sees the clip as current and doesn't try
    // to load it again on every call.
    musicClip_ = source.clip.name.str();
    music_ = engine::Ref<const engine::SoundSource>(source);
    if (!open_ || musicClip_.empty()) return;
    musicTrack_ = Mix_LoadMUS(ClipFile(musicClip_).c_str());
    if (!musicTrack_) {
        engine::Log::Warning("The music {0} cannot be played: {1}", musicClip_, std::string(Mix_GetError()));
        return;
    }
    musicMuted_ = source.mute;
    // Music is held to 0.55 of its source's volume: a full 1.0 becomes 70 of the mixer's 128.
    Mix_VolumeMusic(musicMuted_ ? 0 : Volume(source.volume * 0.55f));
    Mix_PlayMusic(musicTrack_, -1);
}

void SdlAudio::Played(const engine::SoundSource& source) {
    if (source.loop) return StartMusic(source);
    if (!source.mute) PlayEffect(source.clip.name, source.volume);
}

void SdlAudio::PlayedOnce(const engine::SoundSource& source, const engine::SoundClip& clip) {
    ++oneShots_;
    if (!source.mute) PlayEffect(clip.name, source.volume);
}

void SdlAudio::Update(const engine::Scene& scene) {
    // Without a source, any leftover track is stopped and the scene is searched on one call in
    // thirty, since going through all components each time would be wasteful.
    if (!music_) {
        if (musicTrack_) Mix_HaltMusic();
        // Music that started before the window opened (the first frame runs first).
        if (++framesWithoutMusic_ % 30 == 1)
            for (const engine::Component* c : scene.AllComponents())
                if (const auto* s = dynamic_cast<const engine::SoundSource*>(c); s && s->loop && s->isPlaying)
                    return StartMusic(*s);
        return;
    }
    const engine::SoundSource& source = *music_;
    if (source.clip.name != musicClip_ && source.isPlaying) return StartMusic(source);
    if (!source.isPlaying) {
        if (Mix_PlayingMusic()) Mix_HaltMusic();
        return;
    }
    // Muted music plays on silently, so unmuting resumes the track where it is.
    if (source.mute != musicMuted_) {
        musicMuted_ = source.mute;
        if (open_) Mix_VolumeMusic(musicMuted_ ? 0 : Volume(source.volume * 0.55f));
    }
}
