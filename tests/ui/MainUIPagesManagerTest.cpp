/*
 * Drives the top-level page manager through its two layers, a menu page shown at start and a
 * gameplay page hidden, and checks what a switch does to the fades, the music and the frame rate.
 * The fixture builds the music manager before the page manager and runs one frame, so the menu
 * track is already playing when a test body begins. Each switch test calls SwitchPage and reads
 * the canvas groups after FinishFades, since alphas are still moving before that.
 */
#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/Sound.h"
#include "ui/MainUIPagesManager.h"
#include "ui/MusicManager.h"
#include "ui/PagesFixture.h"

namespace {

class MainUIPagesManagerTest : public test::PagesFixture {
protected:
    MainUIPagesManagerTest() {
        auto& music = Create("MusicManager").AddComponent<MusicManager>();
        music.menuMusic = {"Sounds/MenuMusic"};
        music.gameplayMusic = {"Sounds/GameplayMusic"};
        audio = music.audioSource;
        // Set to something other than 60 before the manager exists, so the 60 in the first test
        // can come only from its creation.
        engine::Application::targetFrameRate = 30;
        manager = AddPagesManager<MainUIPagesManager>("MainUIPagesManager");
        manager->pages.push_back(AddPage<MainUIPageScript>("Menu", MainUIPageTypes::Menu, true));
        manager->pages.push_back(AddPage<MainUIPageScript>("GamePlay", MainUIPageTypes::GamePlay, false));
        scene.Frame(kStep);  // the menu music starts
    }
    // The frame rate is static and outlives the fixture, so it is put back for whichever test runs
    // next.
    ~MainUIPagesManagerTest() override { engine::Application::targetFrameRate = -1; }

    engine::Ref<MainUIPagesManager> manager;
    engine::Ref<engine::SoundSource> audio;
};

TEST_F(MainUIPagesManagerTest, CreationSetsTheTargetFrameRateEvenForADuplicate) {
    EXPECT_EQ(engine::Application::targetFrameRate, 60);
    engine::Application::targetFrameRate = 30;
    Create("Duplicate").AddComponent<MainUIPagesManager>();
    EXPECT_EQ(engine::Application::targetFrameRate, 60);
}

TEST_F(MainUIPagesManagerTest, SwitchingLayersFadesThemAndChangesTheMusic) {
    manager->SwitchPage(MainUIPageTypes::GamePlay);
    EXPECT_EQ(manager->cur_menu_page_type, MainUIPageTypes::GamePlay);
    EXPECT_EQ(audio->clip.name, "Sounds/GameplayMusic");
    EXPECT_TRUE(audio->isPlaying);
    FinishFades();
    EXPECT_TRUE(Shown("GamePlay"));
    EXPECT_TRUE(Hidden("Menu"));

    manager->SwitchPage(MainUIPageTypes::Menu);
    EXPECT_EQ(manager->cur_menu_page_type, MainUIPageTypes::Menu);
    EXPECT_EQ(audio->clip.name, "Sounds/MenuMusic");
    FinishFades();
    EXPECT_TRUE(Shown("Menu"));
    EXPECT_TRUE(Hidden("GamePlay"));
}

TEST_F(MainUIPagesManagerTest, SwitchingToTheCurrentLayerChangesNothing) {
    // Half-way alpha is neither shown nor hidden, so a fade started by mistake would move it to 0
    // or 1 and be noticed.
    Group("Menu").alpha = 0.5f;
    audio->Stop();
    audio->clip = {};
    manager->SwitchPage(MainUIPageTypes::Menu);
    FinishFades();
    EXPECT_EQ(Group("Menu").alpha, 0.5f);
    EXPECT_FALSE(audio->isPlaying);
    EXPECT_EQ(audio->clip.name, "");
}

}  // namespace
