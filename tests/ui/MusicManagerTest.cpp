/*
 * Follows the music manager from launch through muting, track changes, duplicates and a lost sound
 * source. Launch stands for a start of the game, and the mute choice travels between two launches
 * through the preference store alone. Toggling flips the mute flag of the source and stores the
 * new state, while the play methods change the clip and start it only when it is not already the
 * one playing.
 */
#include <gtest/gtest.h>

#include "engine/Prefs.h"
#include "support/SceneFixture.h"
#include "ui/MusicManager.h"

namespace {

class MusicManagerTest : public test::SceneFixture {
protected:
    // One launch of the game: a fresh scene with the music manager, one frame in.
    engine::Ref<MusicManager> Launch(engine::Scene& s) {
        auto& music = s.CreateObject("MusicManager").AddComponent<MusicManager>();
        music.menuMusic = {"Sounds/MenuMusic"};
        music.gameplayMusic = {"Sounds/GameplayMusic"};
        // The tracks must be assigned before this frame, because the menu track starts in it.
        s.Frame(kFrame);
        return music;
    }
};

TEST_F(MusicManagerTest, WithNoStoredStateTheMusicPlaysAndOneToggleMutesTheNextLaunch) {
    engine::Ref<MusicManager> music = Launch(scene);
    EXPECT_EQ(log.Count("isMusicEnabled: True"), 1);
    engine::SoundSource& source = *music->audioSource;
    EXPECT_TRUE(source.loop);
    EXPECT_FALSE(source.playOnAwake);
    EXPECT_FALSE(source.mute);
    EXPECT_TRUE(source.isPlaying);
    EXPECT_EQ(source.clip.name, "Sounds/MenuMusic");

    music->ToggleMusic();
    // The stored number means muted: 1 silences the next launch and 0 lets it sound, so a store
    // without the key counts as enabled.
    EXPECT_EQ(engine::Prefs::GetInt(MusicManager::MusicStateKey), 1);
    EXPECT_TRUE(source.mute);
    EXPECT_TRUE(source.isPlaying) << "muted music keeps its place";

    // The next launch: the manager made again, with only the preference store kept.
    scene.Destroy(music->gameObject());
    // The frame completes the destruction before the second launch; a manager made while the first
    // still stands is a duplicate and goes away.
    Frames(1);
    engine::Ref<MusicManager> relaunched = Launch(scene);
    EXPECT_EQ(log.Count("isMusicEnabled: False"), 1);
    EXPECT_TRUE(relaunched->audioSource->mute);
    EXPECT_EQ(relaunched->audioSource->clip.name, "Sounds/MenuMusic");
    relaunched->ToggleMusic();
    EXPECT_EQ(engine::Prefs::GetInt(MusicManager::MusicStateKey), 0);
    EXPECT_FALSE(relaunched->audioSource->mute);
}

TEST_F(MusicManagerTest, ATrackAlreadyPlayingIsNotRestarted) {
    engine::Ref<MusicManager> music = Launch(scene);
    const engine::SoundSource& source = *music->audioSource;
    // The launch has already started the menu track once, so later counts are measured from this
    // value.
    const int menuStarts = source.playCount;
    music->PlayMenuMusic();
    EXPECT_EQ(source.playCount, menuStarts);
    music->PlayGameplayMusic();
    music->PlayGameplayMusic();
    EXPECT_EQ(source.playCount, menuStarts + 1);
    EXPECT_EQ(source.clip.name, "Sounds/GameplayMusic");
    // The clip stays the gameplay track after Stop, so the restart below depends on the playing
    // state and not on the clip alone.
    music->audioSource->Stop();
    music->PlayGameplayMusic();
    EXPECT_EQ(source.playCount, menuStarts + 2) << "a stopped track starts again";
}

TEST_F(MusicManagerTest, ASecondManagerGoesAwayAndTheFirstUsesTheSourceOnItsObject) {
    engine::SceneObject& o = Create("Music");
    // Added before the manager, which takes an existing source when it is created; the check needs
    // no frame in between.
    auto& existing = o.AddComponent<engine::SoundSource>();
    engine::Ref<MusicManager> music = o.AddComponent<MusicManager>();
    EXPECT_TRUE(music->audioSource.Is(&existing));
    Create("Duplicate").AddComponent<MusicManager>();
    Frames(1);
    EXPECT_EQ(scene.FindObject("Duplicate"), nullptr);
    EXPECT_TRUE(MusicManager::Instance.Is(music.Get()));
}

TEST_F(MusicManagerTest, ToggleFindsOrAddsASourceWhenItsOwnIsGone) {
    engine::Ref<MusicManager> music = Launch(scene);
    // Destroys the component and leaves its object, so the manager lives on with an empty
    // reference once the frame has run.
    scene.Destroy(*music->audioSource.Get());
    Frames(1);
    ASSERT_FALSE(music->audioSource);
    music->ToggleMusic();
    ASSERT_TRUE(music->audioSource);
    EXPECT_TRUE(music->audioSource->mute);
    EXPECT_EQ(engine::Prefs::GetInt(MusicManager::MusicStateKey), 1);
}

}  // namespace
