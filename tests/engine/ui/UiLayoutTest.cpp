/*
 * Checks how a canvas is turned into a flat list of nodes with rectangles in window pixels, and
 * how presses find their button in it. A test builds elements under the canvas, sets their
 * placement, then calls Build with a window size and asks the layout for rectangles, draw order,
 * subtree ends or the button under a point. Placements are given in reference pixels of a 1080 x
 * 1920 canvas with y counted downwards, while transforms count y upwards. A layout shows the scene
 * as it was at Build, so the tests build again after a change.
 */
#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"
#include "support/SceneFixture.h"

namespace {

namespace ui = engine::ui;

void ExpectRect(const engine::Rect& actual, const engine::Rect& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
    EXPECT_NEAR(actual.width, expected.width, 0.01f) << what;
    EXPECT_NEAR(actual.height, expected.height, 0.01f) << what;
}

class UiLayoutTest : public test::SceneFixture {
protected:
    // Created before the constructor body runs, which then gives it its Canvas component.
    engine::SceneObject& canvas = Create("Canvas");
    UiLayoutTest() { canvas.AddComponent<ui::Canvas>(); }

    engine::SceneObject& Element(const std::string& name, engine::SceneObject& parent) {
        engine::SceneObject& o = Create(name, &parent);
        o.AddComponent<ui::RectTransform>();
        return o;
    }
    ui::RectTransform& Placement(engine::SceneObject& o) { return *o.GetComponent<ui::RectTransform>(); }
    // Pins the button's top-left corner at where, in reference pixels from the canvas's top-left
    // corner. The handler keeps a reference to clicks, so the counter must live as long as the
    // button can be clicked.
    ui::Button& AddButton(const std::string& name, engine::SceneObject& parent, engine::Rect where, int& clicks) {
        engine::SceneObject& o = Element(name, parent);
        Placement(o).Pin({0, 0}, {where.width, where.height}, {where.x, where.y});
        auto& button = o.AddComponent<ui::Button>();
        button.onClick.Subscribe([&clicks] { ++clicks; });
        return button;
    }
    const engine::Rect& RectOf(const ui::UiLayout& layout, const engine::SceneObject& o) {
        const ui::UiNode* node = layout.Find(o);
        EXPECT_NE(node, nullptr) << o.name();
        // An element that is not in the layout fails the test above but still needs something to
        // refer to, so an empty rectangle is returned instead of following a null pointer.
        // Otherwise the reference points into the layout and is good only while that lives.
        static const engine::Rect kNone{};
        return node ? node->rect : kNone;
    }
};

TEST_F(UiLayoutTest, AnchorsAndPivotPlaceElementsAtEveryWindowSize) {
    engine::SceneObject& corner = Element("corner", canvas);  // 200 x 100, 20 in from the top-right corner
    Placement(corner).Pin({1, 0}, {200, 100}, {-20, 20});
    engine::SceneObject& panel = Element("panel", canvas);  // the whole canvas but 40 all round
    Placement(panel).Stretch(40, 40, 40, 40);
    engine::SceneObject& badge = Element("badge", panel);  // its lower-left corner at the panel's centre
    ui::RectTransform& b = Placement(badge);
    // Both anchors in one point fix the element to the panel's centre, and the pivot (0, 1) puts
    // its lower-left corner there. In the first case the centre is (270, 480), so a 50 x 25 badge
    // has its top at 455.
    b.anchorMin = b.anchorMax = {0.5f, 0.5f};
    b.pivot = {0, 1};
    b.sizeDelta = {100, 50};
    engine::SceneObject& strip = Element("strip", panel);  // the panel's bottom tenth, 10 high above it
    ui::RectTransform& s = Placement(strip);
    // Anchors from 0.9 to 1 span the bottom tenth, and sizeDelta adds 10 to that height. With the
    // pivot at the bottom edge the addition grows upwards. In the first case: 92 + 5 = 97 high,
    // with its top at 940 - 97 = 843.
    s.anchorMin = {0, 0.9f};
    s.anchorMax = {1, 1};
    s.pivot = {0.5f, 1};
    s.sizeDelta = {0, 10};

    // The scale is the smaller of width / 1080 and height / 1920. For 1280 x 960 that is the
    // smaller of 1.19 and 0.5, which leaves a canvas 2560 reference pixels wide.
    const struct {
        float width, height;
        float scale;
        engine::Rect corner, panel, badge, strip;
    } cases[] = {
        // The reference shape: 1080 x 1920 at half size.
        {540, 960, 0.5f, {430, 10, 100, 50}, {20, 20, 500, 920}, {270, 455, 50, 25}, {20, 843, 500, 97}},
        // Wider than the reference: the height decides, the canvas gets 2560 reference pixels of width.
        {1280, 960, 0.5f, {1170, 10, 100, 50}, {20, 20, 1240, 920}, {640, 455, 50, 25}, {20, 843, 1240, 97}},
        // Taller: the width decides.
        {1080, 2400, 1, {860, 20, 200, 100}, {40, 40, 1000, 2320}, {540, 1150, 100, 50}, {40, 2118, 1000, 242}},
    };
    for (const auto& c : cases) {
        ui::UiLayout layout;
        // The elements stay as they are between the cases; the window size alone changes the
        // rectangles.
        layout.Build(scene, c.width, c.height);
        const std::string size = std::to_string(c.width) + "x" + std::to_string(c.height);
        EXPECT_FLOAT_EQ(layout.scale(), c.scale) << size;
        ExpectRect(RectOf(layout, corner), c.corner, size + " corner");
        ExpectRect(RectOf(layout, panel), c.panel, size + " panel");
        ExpectRect(RectOf(layout, badge), c.badge, size + " badge");
        ExpectRect(RectOf(layout, strip), c.strip, size + " strip");
    }
}

TEST_F(UiLayoutTest, DrawsParentsBeforeChildrenInSiblingOrderAndSkipsWhatIsNotShown) {
    engine::SceneObject& a = Element("a", canvas);
    Element("a1", a);
    Element("b", canvas);
    Element("hidden", canvas).SetActive(false);
    engine::SceneObject& faded = Element("faded", canvas);
    // An alpha of 0 takes the element out of the list together with what is under it, as being
    // inactive does.
    faded.AddComponent<ui::CanvasGroup>().alpha = 0;
    Element("underFaded", faded);
    engine::SceneObject& a2 = Element("a2", a);
    a2.transform().SetSiblingIndex(0);  // moved in front of a1: drawn first

    ui::UiLayout layout;
    layout.Build(scene, 540, 960);
    std::vector<std::string> order;
    for (const ui::UiNode& node : layout.nodes()) order.push_back(node.object->name());
    // The canvas is a node itself and comes first. A whole branch is finished before the next
    // sibling starts, so a2 and a1 come before b.
    EXPECT_EQ(order, (std::vector<std::string>{"Canvas", "a", "a2", "a1", "b"}));
}

TEST_F(UiLayoutTest, ASubtreeEndsBeforeTheNextNodeOutsideIt) {
    engine::SceneObject& panel = Element("panel", canvas);
    engine::SceneObject& row = Element("row", panel);
    Element("cell", row);
    Element("caption", panel);
    engine::SceneObject& page = Element("page", canvas);
    engine::SceneObject& hidden = Element("hidden", canvas);
    hidden.SetActive(false);

    ui::UiLayout layout;
    layout.Build(scene, 540, 960);
    // Turns an index into a name, since SubtreeEnd gives the position just after the last
    // descendant, which may be one past the end of the list.
    const auto name = [&](std::size_t i) {
        return i < layout.nodes().size() ? layout.nodes()[i].object->name() : "end";
    };
    EXPECT_EQ(name(layout.SubtreeEnd(panel)), "page");  // past the grandchild and the later child
    EXPECT_EQ(name(layout.SubtreeEnd(row)), "caption");
    EXPECT_EQ(name(layout.SubtreeEnd(page)), "end");
    // 0 cannot be mistaken for a real answer: a subtree holds at least its own root, so its end is
    // 1 or more.
    EXPECT_EQ(layout.SubtreeEnd(hidden), 0u);  // not on screen
    EXPECT_EQ(name(layout.SubtreeEnd(canvas)), "end");
}

TEST_F(UiLayoutTest, SliderFillStretchesToTheValue) {
    engine::SceneObject& bar = Element("bar", canvas);
    Placement(bar).Pin({0, 0}, {400, 20});
    auto& slider = bar.AddComponent<ui::Slider>();
    engine::SceneObject& fill = Element("fill", bar);
    Placement(fill).Stretch();
    // From here on the slider decides how far the fill reaches across the bar; the Stretch above
    // makes it cover the whole bar to begin with.
    slider.fillRect = Placement(fill);
    // 7 lies beyond the slider's range and must fill the bar and no more: 400 wide, as for 1. A
    // value of 0.25 gives 100. The window has the reference size, so the widths need no scaling.
    for (const float value : {0.0f, 0.25f, 1.0f, 7.0f}) {
        slider.value = value;
        ui::UiLayout layout;
        layout.Build(scene, 1080, 1920);
        EXPECT_FLOAT_EQ(RectOf(layout, fill).width, 400 * std::min(value, 1.0f)) << value;
    }
}

TEST_F(UiLayoutTest, APressGoesToTheTopmostClickableButtonUnlessSomethingAboveStopsIt) {
    int below = 0, above = 0;
    ui::Button& lower = AddButton("lower", canvas, {100, 100, 400, 200}, below);
    // Overlaps the lower button from x = 300 to 500. The point (350, 150) used below lies on both,
    // (150, 150) on the lower one alone.
    ui::Button& upper = AddButton("upper", canvas, {300, 100, 400, 200}, above);
    engine::SceneObject& page = Element("page", canvas);  // drawn over both buttons
    Placement(page).Pin({0, 0}, {1080, 400});
    auto& group = page.AddComponent<ui::CanvasGroup>();
    // Made last and so drawn over the page and both buttons. Whether it stops a press depends on
    // its image's raycastTarget.
    engine::SceneObject& cover = Element("cover", canvas);
    Placement(cover).Pin({0, 0}, {1080, 400});
    auto& image = cover.AddComponent<ui::Image>();

    const struct {
        const char* name;
        float x, y;  // reference pixels, the window being the reference size
        bool groupShown, groupBlocks, upperInteractable, imageCatches;
        ui::Button* expected;
    } cases[] = {
        {"only the lower one is there", 150, 150, false, true, true, false, &lower},
        {"where they overlap the later one is on top", 350, 150, false, true, true, false, &upper},
        {"nothing under the point", 900, 350, false, true, true, false, nullptr},
        {"a shown page that blocks presses stops them", 350, 150, true, true, true, false, nullptr},
        {"a page that lets presses through does not", 350, 150, true, false, true, false, &upper},
        {"a page faded out entirely is not there", 350, 150, false, true, true, false, &upper},
        {"a button that cannot be clicked takes the press and does nothing", 350, 150, false, true, false, false,
         nullptr},
        {"an image that catches presses stops them", 150, 150, false, true, true, true, nullptr},
    };
    for (const auto& c : cases) {
        // The page is shown or hidden through its alpha, so a blocking group that is fully faded
        // must not stop a press.
        group.alpha = c.groupShown ? 1.0f : 0.0f;
        group.blocksRaycasts = c.groupBlocks;
        upper.interactable = c.upperInteractable;
        image.raycastTarget = c.imageCatches;
        ui::UiLayout layout;
        layout.Build(scene, 1080, 1920);
        // The button that cannot be clicked gives null and not the lower button: a press does not
        // fall through to what lies behind it.
        EXPECT_EQ(layout.ButtonAt(c.x, c.y), c.expected) << c.name;
    }
}

TEST_F(UiLayoutTest, PressesAreReadInWindowPixels) {
    int clicks = 0;
    ui::Button& button = AddButton("button", canvas, {100, 100, 200, 100}, clicks);
    ui::UiLayout layout;
    layout.Build(scene, 540, 960);  // half the reference
    // The point (60, 60) in the window is (120, 120) in reference pixels, inside the button, which
    // spans 100 to 300 across and 100 to 200 down.
    EXPECT_EQ(layout.ButtonAt(60, 60), &button);
    EXPECT_EQ(layout.ButtonAt(160, 60), nullptr);  // 320 in reference pixels: past its right edge
}

// Anchored elements publish where they are through their transforms (y counted upwards), and an
// element placed by its transform is drawn there, so that a tween from one to the other is seen
// travelling between them on screen.
TEST_F(UiLayoutTest, TransformsFollowTheLayoutAndItemsPlacedByTheirTransformStandWhereItIs) {
    engine::SceneObject& counter = Element("counter", canvas);
    Placement(counter).Pin({0, 0}, {200, 100}, {100, 50});  // pivot at the top-left corner
    engine::SceneObject& coin = Element("coin", canvas);
    // Turns the direction round for this element: its rectangle is taken from the transform
    // instead of from anchors.
    Placement(coin).placedByTransform = true;
    Placement(coin).sizeDelta = {40, 40};
    // Written as 1920 minus the distance from the top, because transforms count y upwards: this is
    // 1000 below the top edge.
    coin.transform().SetPosition({500, 1920 - 1000, 0});
    coin.transform().localScale = {0.5f, 0.5f, 1};

    ui::UiLayout layout;
    layout.Build(scene, 540, 960);  // half the reference: transforms stay in reference pixels
    // Read after Build, which is what writes an anchored element's place into its transform.
    const engine::Vector3 at = counter.transform().position();
    EXPECT_FLOAT_EQ(at.x, 100);
    EXPECT_FLOAT_EQ(at.y, 1920 - 50);
    // The scale of 0.5 makes the 40 wide coin 20 wide, so its left edge lies 10 before its centre
    // at 500. Halving for the window gives 245, and a width of 10.
    ExpectRect(RectOf(layout, coin), {(500 - 10) * 0.5f, (1000 - 10) * 0.5f, 10, 10}, "the coin at its transform");

    coin.transform().SetPosition(counter.transform().position());
    // Moving the transform does not change a layout already built, so it is built again before the
    // rectangle is read.
    layout.Build(scene, 540, 960);
    ExpectRect(RectOf(layout, coin), {(100 - 10) * 0.5f, (50 - 10) * 0.5f, 10, 10}, "the coin on the counter");
}

}  // namespace
