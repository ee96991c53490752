/*
 * Checks the two coin effects: one flies items from a spawn area to a counter, the other lets them
 * drop and shrink. Both spawn their items as children of the effect's own object, so the tests
 * count and follow them through its transform. Items exist as soon as the play call returns, move
 * while frames run, and are destroyed when their tween ends.
 */
#include <gtest/gtest.h>

#include "engine/Resources.h"
#include "scene/TemplateFactories.h"
#include "support/SceneFixture.h"
#include "ui/UICoinsFlyEffect.h"

namespace {

// A spawn area of 100 x 40 offset at (-50, -20) around (500, 300), and a counter at (900, 1800).
class UICoinsFlyEffectTest : public test::SceneFixture {
protected:
    UICoinsFlyEffectTest() {
        engine::Resources::SetRoot(HERODEFENCE_SOURCE_ASSETS);
        // Registered before the coin template is loaded in the lines below; the first test asserts
        // that the load gave a template.
        RegisterTemplateFactories();
        engine::SceneObject& counter = Create("Counter");
        counter.transform().SetLocalPosition({900, 1800, 0});
        engine::SceneObject& area = Create("Area");
        area.transform().SetLocalPosition({500, 300, 0});
        auto& rect = area.AddComponent<engine::ui::RectTransform>();
        rect.sizeDelta = {100, 40};  // about its centre: -50..50 by -20..20
        effect = area.AddComponent<UICoinsFlyEffect>();
        effect->coinPrefab = engine::Resources::LoadTemplate("Popups/Coin");
        effect->spawnArea = rect;
        effect->targetPosition = counter.transform();
    }
    int Items() const { return static_cast<int>(effect->transform().children().size()); }

    engine::Ref<UICoinsFlyEffect> effect;
};

TEST_F(UICoinsFlyEffectTest, BothEffectsSpawnTheAmountCappedAtThreeHundred) {
    ASSERT_NE(effect->coinPrefab, nullptr);
    // Above 300 the count is cut, so 1000 gives 300, while 300 itself passes unchanged. Zero and
    // negative amounts spawn nothing.
    const struct { int amount, items; } cases[] = {{1000, 300}, {300, 300}, {1, 1}, {0, 0}, {-4, 0}};
    for (const bool scatter : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << (scatter ? "scatter " : "crystal ") << c.amount);
            if (scatter)
                effect->PlayScatterEffect(c.amount);
            else
                effect->PlayCrystalEffect(c.amount);
            EXPECT_EQ(Items(), c.items);
            // Longer than either effect lasts, so each case starts with no items left from the one
            // before.
            scene.RunFor(2.0f);
            EXPECT_EQ(Items(), 0) << "items are destroyed when their tween ends";
        }
    }
}

TEST_F(UICoinsFlyEffectTest, CrystalItemsAppearInTheAreaAndReachTheCounterInOneSecond) {
    effect->PlayCrystalEffect(50);
    // No frame has run yet, so these are the spawn points: 500 plus or minus 50 across and 300
    // plus or minus 20 up.
    for (const engine::Transform* item : effect->transform().children()) {
        const engine::Vector3 p = item->position();
        EXPECT_GE(p.x, 450);
        EXPECT_LE(p.x, 550);
        EXPECT_GE(p.y, 280);
        EXPECT_LE(p.y, 320);
        EXPECT_EQ(p.z, 0);
    }
    const engine::Transform* first = effect->transform().children().front();
    // The reference turns empty when the item is destroyed; the raw transform pointer would dangle
    // by then, so it is not used after this line.
    const engine::Ref<engine::SceneObject> item = first->gameObject();
    scene.RunFor(0.5f);
    ASSERT_TRUE(item);
    // Ease-in: half the time covers a quarter of the way.
    const float along = (item->transform().position().y - 300) / (1800 - 300);
    // Starting anywhere from 280 to 320 shifts this fraction by little more than 0.01, so the
    // limit sits clear of the expected 0.25 and still rejects steady motion, which would give 0.5.
    EXPECT_LT(along, 0.35f);
    // Brings the total to 1.1 s, just past the one-second flight.
    scene.RunFor(0.6f);
    EXPECT_FALSE(item);
}

TEST_F(UICoinsFlyEffectTest, ScatterItemsFallAndShrinkAwayOverTheScatterDuration) {
    effect->scatterDistance = 200;
    effect->scatterDuration = 1.5f;
    effect->PlayScatterEffect(20);
    // References and start points are collected before time runs, because the child list loses its
    // items as they end.
    std::vector<engine::Ref<engine::SceneObject>> items;
    std::vector<engine::Vector3> starts;
    for (engine::Transform* t : effect->transform().children()) {
        items.emplace_back(t->gameObject());
        starts.push_back(t->position());
    }
    // Just short of the 1.5 s duration, so the items still exist but are nearly through their fall
    // and shrinking; the 0.1 s below carries them past the end.
    scene.RunFor(1.45f);
    for (std::size_t i = 0; i < items.size(); ++i) {
        ASSERT_TRUE(items[i]);
        const engine::Vector3 p = items[i]->transform().position();
        const float fell = starts[i].y - p.y;
        EXPECT_GT(fell, 90);
        EXPECT_LE(fell, 200);
        EXPECT_LE(std::abs(p.x - starts[i].x), 50);
        EXPECT_LT(items[i]->transform().localScale.x, 0.2f);
    }
    scene.RunFor(0.1f);
    for (const auto& item : items) EXPECT_FALSE(item);
}

}  // namespace
