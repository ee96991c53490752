// The meters' table writes its texts only when it is to be seen and only the cells whose value
// changed.
#include <gtest/gtest.h>

#include <string>

#include "analytics/HeroMeters.h"
#include "support/SceneFixture.h"
#include "ui/HeroMetersPanel.h"

namespace {

// Builds a table of one row per hero and one column per figure under a page that has a canvas
// group of its own, so the table and its page can be hidden separately.
class HeroMetersPanelTest : public test::SceneFixture {
protected:
    HeroMetersPanelTest() {
        engine::Scene::Construction batch(scene);
        meters = Create("HeroMeters").AddComponent<HeroMeters>();
        engine::SceneObject& page = Create("Page");
        pageGroup = page.AddComponent<engine::ui::CanvasGroup>();
        engine::SceneObject& table = Create("Table", &page);
        panel = table.AddComponent<HeroMetersPanel>();
        panel->meters = meters;
        panel->group = table.AddComponent<engine::ui::CanvasGroup>();
        for (std::size_t h = 0; h < HeroMetersPanel::kHeroes; ++h)
            for (std::size_t c = 0; c < HeroMetersPanel::kColumns; ++c) {
                auto& text =
                    Create("Cell" + std::to_string(h) + std::to_string(c), &table).AddComponent<engine::ui::Text>();
                // The panel writes numbers, so a cell that still reads "-" has never been written.
                text.text = "-";
                panel->cells[h][c] = text;
            }
    }
    std::string Cell(std::size_t hero, std::size_t column) const { return panel->cells[hero][column]->text; }
    // Raises the change counter together with the figure, so that a test cannot alter one and
    // forget the other.
    void Change(HeroType hero, double damage) {
        meters->heroes[static_cast<std::size_t>(hero)].directDamage += damage;
        ++meters->changes;
    }

    engine::Ref<HeroMeters> meters;
    engine::Ref<engine::ui::CanvasGroup> pageGroup;
    engine::Ref<HeroMetersPanel> panel;
};

TEST_F(HeroMetersPanelTest, AHiddenTableWritesNothingAndAShownOneOnlyWhatChanged) {
    panel->Show(false);
    Change(HeroType::Archer, 40.4);
    Frames(1);
    EXPECT_EQ(Cell(1, 0), "-") << "hidden: not written";
    // Toggle must write the table itself, as no frame runs before the next check. 40.4 is shown as
    // 40.
    panel->Toggle();
    EXPECT_TRUE(panel->shown());
    EXPECT_EQ(Cell(1, 0), "40") << "written as it is shown";
    // A hero without any damage gets a zero on the first writing instead of keeping the dash.
    EXPECT_EQ(Cell(3, 6), "0");

    panel->cells[1][6]->text = "mark";  // the Archer's kills, which do not change below
    Change(HeroType::Archer, 0.3);      // 40.7: the whole number changes
    Frames(1);
    EXPECT_EQ(Cell(1, 0), "41");
    EXPECT_EQ(Cell(1, 6), "mark") << "a cell whose value did not change is not written again";
    Change(HeroType::Archer, 0.1);  // 40.8 still shows 41
    // The counter rose but the text would be the same, so the mark has to survive the frame.
    panel->cells[1][0]->text = "mark";
    Frames(1);
    EXPECT_EQ(Cell(1, 0), "mark");

    // The game-end page's copy: shown with its page only.
    panel->page = pageGroup;
    // The table's own group is still shown here; the page's alpha alone must hold the writing
    // back.
    pageGroup->alpha = 0;
    Change(HeroType::Wizard, 12);
    Frames(1);
    EXPECT_EQ(Cell(2, 0), "0");
    // Nothing changes in the meters from here on. The 12 appears only if the panel still treats
    // the change made while hidden as unwritten.
    pageGroup->alpha = 1;
    Frames(1);
    EXPECT_EQ(Cell(2, 0), "12");
    panel->Toggle();
    EXPECT_FALSE(panel->shown());
}

}  // namespace
