/*
 * Checks the two stage panels against stored progress: one shows the highest wave with a point for
 * each wave, the other the stage's number and name. The stage and its highest wave are read from
 * Prefs, and the stage list comes from the wave manager's configuration. The fixture creates the
 * managers first, then Build adds the panels and runs a frame. Invoking OnGameEnd makes both
 * panels read the stored values again, so the table test changes Prefs and fires that event for
 * each row.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "config/GameWavesConfig.h"
#include "core/GamePlayManager.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "scene/TemplateFactories.h"
#include "support/SceneFixture.h"
#include "ui/CurrentStagePanelScript.h"
#include "ui/HighestWavePanelScript.h"
#include "waves/WaveManager.h"

namespace {

// Three stages of 4, 2 and 3 waves; the panels take the configuration from the wave manager.
class StagePanelsTest : public test::SceneFixture {
protected:
    StagePanelsTest() {
        // The resource root and the template factories have to be in place before Build loads the
        // wave point template.
        engine::Resources::SetRoot(HERODEFENCE_SOURCE_ASSETS);
        RegisterTemplateFactories();
        auto config = std::make_shared<GameWavesConfig>();
        // The last stage has no name, which covers an empty name text, and it is also the one that
        // gets the infinity sprite.
        const std::pair<const char*, int> stages[] = {{"Forest Edge", 4}, {"Dry Gulch", 2}, {"", 3}};
        for (const auto& [name, waves] : stages) {
            Stage stage;
            stage.stageName = name;
            for (int i = 0; i < waves; ++i) stage.waves.push_back(std::make_shared<WaveConfig>());
            config->stages.push_back(stage);
        }
        flow = Create("GamePlayManager").AddComponent<GamePlayManager>();
        Create("WaveManager").AddComponent<WaveManager>().gameWavesConfig = config;
    }

    void Build() {
        auto& h = Create("HighestWavePanel").AddComponent<HighestWavePanelScript>();
        highest = h;
        h.highest_wave_text = Create("HighestWaveText").AddComponent<engine::ui::Text>();
        engine::SceneObject& holder = Create("Holder");
        // The two bar ends are children of the same holder as the points, so a new point has to be
        // inserted before the last child, not appended.
        Create("BarStart", &holder);
        h.present_infinity_image = Create("BarEnd", &holder).AddComponent<engine::ui::Image>();
        h.present_sprite = "UI/StagePresent";
        h.infinity_sprite = "UI/StageInfinity";
        h.wave_point_obj = engine::Resources::LoadTemplate("UI/WavePoint");
        h.wave_points_holder = holder.transform();
        auto& c = Create("CurrentStagePanel").AddComponent<CurrentStagePanelScript>();
        current = c;
        c.stageNumText = Create("StageNum").AddComponent<engine::ui::Text>();
        c.stageNameText = Create("StageName").AddComponent<engine::ui::Text>();
        Frames(1);
    }
    std::vector<std::string> HolderChildren() const {
        std::vector<std::string> names;
        // A destroyed object can stay in the child list until the frame ends, so such objects are
        // skipped by their flag.
        for (const engine::Transform* t : highest->wave_points_holder->children())
            if (!t->gameObject().IsBeingDestroyed()) names.push_back(t->gameObject().name());
        return names;
    }
    int LitPoints() const {
        int lit = 0;
        // A point counts as lit when its image carries its own active sprite.
        for (const auto& p : highest->spawned_wave_points) lit += p->_image->sprite == p->active ? 1 : 0;
        return lit;
    }

    engine::Ref<GamePlayManager> flow;
    engine::Ref<HighestWavePanelScript> highest;
    engine::Ref<CurrentStagePanelScript> current;
};

TEST_F(StagePanelsTest, AFreshStageShowsNoWaveReachedAndOnePointPerWaveBeforeTheBarsEnd) {
    Build();
    EXPECT_EQ(highest->highest_wave_text->text, "Highest Wave: 0/4");
    EXPECT_EQ(highest->cur_stage, 0);
    EXPECT_EQ(highest->highest_wave_num, 0);
    ASSERT_EQ(highest->spawned_wave_points.size(), 4u);
    EXPECT_EQ(LitPoints(), 0);
    for (const auto& p : highest->spawned_wave_points) EXPECT_EQ(p->_image->sprite, "UI/WavePointOff");
    const std::vector<std::string> order{"BarStart", "WavePoint", "WavePoint", "WavePoint", "WavePoint", "BarEnd"};
    EXPECT_EQ(HolderChildren(), order);
    EXPECT_EQ(highest->present_infinity_image->sprite, "UI/StagePresent");
    EXPECT_EQ(current->stageNumText->text, "STAGE: 1");
    EXPECT_EQ(current->stageNameText->text, "Forest Edge");
}

TEST_F(StagePanelsTest, TheGameEndRebuildsBothPanelsForTheStageNowStored) {
    const struct {
        int stage, highestWave;
        const char *text, *num, *name, *present;
        std::size_t points;
        int lit;
    } cases[] = {
        {0, 3, "Highest Wave: 3/4", "STAGE: 1", "Forest Edge", "UI/StagePresent", 4, 3},
        {1, 5, "Highest Wave: 5/2", "STAGE: 2", "Dry Gulch", "UI/StagePresent", 2, 2},
        {2, 1, "Highest Wave: 1/3", "STAGE: 3", "", "UI/StageInfinity", 3, 1},
        // A stored stage the configuration does not have reads as its last stage, the one a run plays.
        {7, 2, "Highest Wave: 1/3", "STAGE: 3", "", "UI/StageInfinity", 3, 1},
        {2147483647, 2, "Highest Wave: 1/3", "STAGE: 3", "", "UI/StageInfinity", 3, 1},
        {-1, 2, "Highest Wave: 3/4", "STAGE: 1", "Forest Edge", "UI/StagePresent", 4, 3},
    };
    Build();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stage);
        engine::Prefs::SetInt("stage", c.stage);
        // The key belongs to the stored stage, not to the one shown. For 7 the panel reads stage
        // 2's key, which still holds 1 from the third row, and for -1 it reads stage 0's key with
        // 3 from the first. The 2 written here must not appear, and the rows depend on their
        // order.
        engine::Prefs::SetInt(WaveManager::HighestWaveKey(c.stage), c.highestWave);
        flow->OnGameEnd.Invoke();
        EXPECT_EQ(highest->highest_wave_text->text, c.text);
        EXPECT_EQ(highest->spawned_wave_points.size(), c.points);
        // The text gives the stored wave as it is, but the lit points stop at the number of waves:
        // 5 of 2 lights 2.
        EXPECT_EQ(LitPoints(), c.lit);
        EXPECT_EQ(highest->present_infinity_image->sprite, c.present);
        EXPECT_EQ(current->stageNumText->text, c.num);
        EXPECT_EQ(current->stageNameText->text, c.name);
        Frames(1);
        // The frame lets the destroyed points leave the holder; the 2 added are BarStart and
        // BarEnd.
        EXPECT_EQ(HolderChildren().size(), c.points + 2) << "the old points are gone";
    }
}

}  // namespace
