/*
 * Takes one scene object through adding and removing components and checks after each step that
 * those left keep the order they were added in. Each case adds numbered components and one of
 * another type, then destroys some by number with a frame run after each. A list held by the test
 * body collects a number from each component's destructor, so that what the object still holds can
 * be set against what has gone. The object itself goes last and must take the rest along in order.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/Scene.h"
#include "support/SceneFixture.h"

namespace {

using engine::Component;

// Knows its number and notes the end of its life, so that a test can tell which components an
// object still holds, in which order, and that each went exactly once.
struct Numbered final : Component {
    // The list belongs to the caller and is written to from the destructor, so it has to outlive
    // the component.
    Numbered(int n, std::vector<int>& gone) : number(n), gone_(&gone) {}
    ~Numbered() override { gone_->push_back(number); }
    int number;

private:
    std::vector<int>* gone_;
};
struct Other final : Component {};

struct Case {
    const char* name;
    int count;                // numbered components on one object, one more after them: four are held inside it
    std::vector<int> remove;  // destroyed one by one, in this order, a frame apart
};

// GoogleTest finds this by argument-dependent lookup and prints a failing case by its name instead
// of as raw bytes.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class ComponentListTest : public test::SceneFixture, public ::testing::WithParamInterface<Case> {
protected:
    static std::vector<int> NumbersOf(const engine::SceneObject& o) {
        std::vector<int> out;
        // Walks the object's own list rather than GetComponents, so the stored order itself is
        // tested; the cast passes over the Other.
        for (const auto& c : o.components())
            if (const auto* n = dynamic_cast<const Numbered*>(c.get())) out.push_back(n->number);
        return out;
    }
};

TEST_P(ComponentListTest, ComponentsStayInOrderAndEachGoesOnce) {
    const Case& param = GetParam();
    std::vector<int> gone;
    engine::SceneObject& o = Create("holder");
    std::vector<int> left;
    for (int i = 0; i < param.count; ++i) {
        o.AddComponent<Numbered>(i, gone);
        left.push_back(i);
    }
    o.AddComponent<Other>();
    Frames(1);
    ASSERT_EQ(NumbersOf(o), left);
    ASSERT_EQ(o.components().size(), static_cast<std::size_t>(param.count) + 1);

    for (const int n : param.remove) {
        for (Numbered* c : o.GetComponents<Numbered>())
            if (c->number == n) scene.Destroy(*c);
        Frames(1);
        // The expected list shrinks by value: with 0, 1, 2 and a removal of 1, it is 0, 2, and the
        // object must show the same.
        std::erase(left, n);
        EXPECT_EQ(NumbersOf(o), left) << "after removing " << n;
        EXPECT_EQ(gone.back(), n);
        EXPECT_EQ(o.components()[o.components().size() - 1].get(), o.GetComponent<Other>())
            << "the last added stays last";
    }
    EXPECT_EQ(gone.size(), param.remove.size());
    std::vector<int> fromGet;
    for (const Numbered* c : o.GetComponents<Numbered>()) fromGet.push_back(c->number);
    EXPECT_EQ(fromGet, left);

    gone.clear();
    // The destructors write to the local list, so the object has to go before the test body
    // returns.
    scene.Destroy(o);
    Frames(1);
    EXPECT_EQ(gone, left) << "the object's end takes the rest, each once, in the order they were added";
}

INSTANTIATE_TEST_SUITE_P(Counts, ComponentListTest,
                         ::testing::Values(Case{"OneRemoved", 1, {0}}, Case{"ThreeHeldInside", 3, {1}},
                                           Case{"FourTheLastOfThemRemoved", 3, {2, 0}},
                                           Case{"FiveOneOnTheHeap", 4, {0, 3}},
                                           Case{"NineOnTheHeapBackToFewer", 8, {7, 0, 3, 4, 1, 6}},
                                           Case{"NoneRemoved", 12, {}}),
                         [](const ::testing::TestParamInfo<Case>& c) { return std::string(c.param.name); });

}  // namespace
