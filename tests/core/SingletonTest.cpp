/*
 * Tests the Singleton base class, whose Instance() returns the registered manager, else one found
 * in the scene, else a newly created one. A manager registers when its creation hook runs and its
 * object becomes persistent, while a duplicate loses its object at the end of the frame.
 * Destroying the instance frees the place for another, but after the application quits Instance()
 * stays empty and creates nothing. The registered instance and the quitting flag are kept per
 * manager class, which is why the quitting case has a class of its own.
 */
#include <gtest/gtest.h>

#include "core/Singleton.h"
#include "support/SceneFixture.h"

namespace {

class ProbePanelManager final : public Singleton<ProbePanelManager> {};
// Only the quitting case uses this one: once quitting, its static flag stays set for good, so the
// case clears it first to run again under --gtest_repeat.
class QuittingPanelManager final : public Singleton<QuittingPanelManager> {
public:
    static void ForgetQuitting() { _isApplicationQuitting = false; }
};

using SingletonTest = test::SceneFixture;

TEST_F(SingletonTest, AManagerInTheSceneRegistersItselfWhenCreated) {
    auto& manager = Create("Panels").AddComponent<ProbePanelManager>();
    // Taken after the manager exists, so an unchanged count proves that Instance() did not create
    // another object.
    const auto objects = scene.ObjectCount();
    EXPECT_TRUE(ProbePanelManager::Instance().Is(&manager));
    EXPECT_TRUE(manager.gameObject().persistent());
    EXPECT_EQ(scene.ObjectCount(), objects);
}

TEST_F(SingletonTest, AManagerNotYetCreatedIsFoundInTheScene) {
    engine::Ref<ProbePanelManager> found;
    engine::SceneObject* holder = nullptr;
    {
        // Inside a batch the component is in the scene before its creation hook runs.
        engine::Scene::Construction batch(scene);
        holder = &Create("Panels");
        auto& manager = holder->AddComponent<ProbePanelManager>();
        // The manager has not registered itself yet, so this answer comes from searching the
        // scene.
        found = ProbePanelManager::Instance();
        EXPECT_TRUE(found.Is(&manager));
    }
    // By now the hook has run on a manager that Instance() had already handed out; it must not
    // take itself for a duplicate and destroy its object.
    scene.Frame(kFrame);
    EXPECT_TRUE(found);
    EXPECT_TRUE(ProbePanelManager::Instance() == found);
    EXPECT_EQ(scene.FindObject("ProbePanelManager (Singleton)"), nullptr);
}

TEST_F(SingletonTest, WithNoneInTheSceneExactlyOneIsCreated) {
    const auto objects = scene.ObjectCount();
    const engine::Ref<ProbePanelManager> first = ProbePanelManager::Instance();
    const engine::Ref<ProbePanelManager> second = ProbePanelManager::Instance();
    ASSERT_TRUE(first);
    EXPECT_TRUE(first == second);
    // Two calls add one object in total: the first creates it and the second finds it registered.
    EXPECT_EQ(scene.ObjectCount(), objects + 1);
    EXPECT_EQ(first->gameObject().name(), "ProbePanelManager (Singleton)");
    EXPECT_TRUE(first->gameObject().persistent());
    scene.Frame(kFrame);
    EXPECT_TRUE(first);
}

TEST_F(SingletonTest, ADuplicateDestroysItsOwnObject) {
    auto& first = Create("Panels").AddComponent<ProbePanelManager>();
    auto& duplicate = Create("MorePanels").AddComponent<ProbePanelManager>();
    const engine::Ref<ProbePanelManager> duplicateRef(duplicate);
    // A rejected duplicate is not made persistent, even in the time before the frame removes it.
    EXPECT_FALSE(duplicate.gameObject().persistent());
    scene.Frame(kFrame);
    EXPECT_FALSE(duplicateRef);
    EXPECT_EQ(scene.FindObject("MorePanels"), nullptr);
    EXPECT_TRUE(ProbePanelManager::Instance().Is(&first));
}

TEST_F(SingletonTest, ADestroyedInstanceReadsAsNoneAndANewOneTakesItsPlace) {
    auto& first = Create("Panels").AddComponent<ProbePanelManager>();
    const engine::Ref<ProbePanelManager> firstRef(first);
    scene.Destroy(first.gameObject());
    // The frame completes the destruction; a manager added while the old one still held the place
    // would be a duplicate.
    scene.Frame(kFrame);
    EXPECT_FALSE(firstRef);

    auto& next = Create("NewPanels").AddComponent<ProbePanelManager>();
    scene.Frame(kFrame);
    EXPECT_TRUE(ProbePanelManager::Instance().Is(&next));
    EXPECT_NE(scene.FindObject("NewPanels"), nullptr);
}

TEST_F(SingletonTest, AfterQuittingInstanceAnswersNothingEveryTime) {
    QuittingPanelManager::ForgetQuitting();
    Create("Panels").AddComponent<QuittingPanelManager>();
    // Proves that a live instance is registered, so the empty answers below come from quitting and
    // not from a missing manager.
    ASSERT_TRUE(QuittingPanelManager::Instance());
    scene.Quit();
    const auto objects = scene.ObjectCount();
    // The warning is expected on each call, not just the first, hence the count of 3.
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(QuittingPanelManager::Instance());
    EXPECT_EQ(log.Count("[Singleton] Instance of QuittingPanelManager is being accessed after the application is "
                        "quitting. Returning null."),
              3);
    EXPECT_EQ(scene.ObjectCount(), objects);
    // The flag belongs to the one manager class.
    EXPECT_TRUE(ProbePanelManager::Instance());
}

}  // namespace
