/*
 * Checks how manager classes that share a static Instance deal with a second object of their own
 * kind. The typed cases run the same scenario for each manager in the list: the first one created
 * keeps Instance, a later one loses its whole scene object when the frame ends, and a destroyed
 * one frees the place for a newcomer. The remaining cases check that a rejected duplicate skips
 * its start-up work, and compare the two registration helpers directly on a bare probe component.
 */
#include <gtest/gtest.h>

#include "core/GamePlayManager.h"
#include "core/PlainSingleton.h"
#include "core/SilverGoldManager.h"
#include "engine/Resources.h"
#include "support/SceneFixture.h"
#include "ui/GamePlayPagesManager.h"
#include "ui/MainUIPagesManager.h"
#include "ui/MusicManager.h"
#include "ui/UIManager.h"
#include "waves/WaveManager.h"

namespace {

template <class Manager>
class PlainSingletonTest : public test::SceneFixture {
protected:
    // Set before a test body adds a manager, since GamePlayManager is expected to hold its
    // settings as soon as AddComponent returns.
    PlainSingletonTest() { engine::Resources::SetRoot(HERODEFENCE_SOURCE_ASSETS); }
};

using Managers = ::testing::Types<GamePlayManager, WaveManager, SilverGoldManager, UIManager, MainUIPagesManager,
                                  GamePlayPagesManager, MusicManager>;
TYPED_TEST_SUITE(PlainSingletonTest, Managers);

TYPED_TEST(PlainSingletonTest, TheSecondOfTwoDestroysItsOwnObjectAtTheEndOfTheFrame) {
    // The fixture is a dependent base here, so its members need this-> and the member template
    // needs the template keyword.
    auto& first = this->Create("First").template AddComponent<TypeParam>();
    auto& second = this->Create("Second").template AddComponent<TypeParam>();
    // The handle can still be asked after the object is gone; the plain reference must not be used
    // past the frame.
    const engine::Ref<TypeParam> secondRef(second);
    EXPECT_TRUE(TypeParam::Instance.Is(&first));
    EXPECT_TRUE(secondRef);  // gone only when the frame ends

    this->scene.Frame(this->kFrame);
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(this->scene.FindObject("Second"), nullptr);
    EXPECT_NE(this->scene.FindObject("First"), nullptr);
    EXPECT_TRUE(TypeParam::Instance.Is(&first));
}

TYPED_TEST(PlainSingletonTest, ADestroyedInstanceReadsAsNoneAndANewcomerRegisters) {
    auto& first = this->Create("First").template AddComponent<TypeParam>();
    this->scene.Destroy(first.gameObject());
    this->scene.Frame(this->kFrame);
    EXPECT_FALSE(TypeParam::Instance);

    auto& next = this->Create("Next").template AddComponent<TypeParam>();
    this->scene.Frame(this->kFrame);
    EXPECT_TRUE(TypeParam::Instance.Is(&next));
}

using PlainSingletonStartUp = test::SceneFixture;

TEST_F(PlainSingletonStartUp, ADuplicateSkipsItsManagersStartUpWork) {
    engine::Resources::SetRoot(HERODEFENCE_SOURCE_ASSETS);
    // A nonzero stored balance tells the two wallets apart: one that ran its start-up reads 5, one
    // that skipped it stays at 0.
    engine::Prefs::SetFloat("GoldNumber", 5);
    const auto& flow = Create("Flow").AddComponent<GamePlayManager>();
    const auto& flowDuplicate = Create("FlowDuplicate").AddComponent<GamePlayManager>();
    const auto& wallet = Create("Wallet").AddComponent<SilverGoldManager>();
    const auto& walletDuplicate = Create("WalletDuplicate").AddComponent<SilverGoldManager>();
    // No frame has run yet, so the duplicates still exist and their fields can be read.
    EXPECT_NE(flow.other_config_settings, nullptr);
    EXPECT_EQ(flowDuplicate.other_config_settings, nullptr);
    EXPECT_FLOAT_EQ(wallet.GoldNumber, 5);
    EXPECT_FLOAT_EQ(walletDuplicate.GoldNumber, 0);
}

// The stricter form: any registered instance, even the caller itself, turns the caller away.
class Probe final : public engine::Component {
public:
    static inline engine::Ref<Probe> Instance;
};

TEST_F(PlainSingletonStartUp, RegistrationAsksForADifferentOrForAnyInstance) {
    const struct {
        const char* name;
        bool (*registration)(engine::Ref<Probe>&, Probe&);
        // Whether registering the current instance a second time succeeds and leaves it alive.
        bool keepsARepeat;
    } cases[] = {{"different", &RegisterPlainInstance<Probe>, true}, {"any", &RegisterFirstInstance<Probe>, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Probe::Instance = nullptr;
        auto& first = Create("First").AddComponent<Probe>();
        auto& second = Create("Second").AddComponent<Probe>();
        const engine::Ref<Probe> firstRef(first), secondRef(second);
        EXPECT_TRUE(c.registration(Probe::Instance, first));
        EXPECT_FALSE(c.registration(Probe::Instance, second));
        // Instance already holds first here. The "different" form accepts it again; the "any" form
        // refuses it and dooms its object, so neither probe outlives the frame.
        EXPECT_EQ(c.registration(Probe::Instance, first), c.keepsARepeat);
        scene.Frame(kFrame);
        EXPECT_FALSE(secondRef);
        EXPECT_EQ(static_cast<bool>(firstRef), c.keepsARepeat);
        EXPECT_EQ(static_cast<bool>(Probe::Instance), c.keepsARepeat);
        // In the "any" row first already dangles, so the handle is tested before the reference is
        // used.
        if (firstRef) scene.Destroy(first.gameObject());
        scene.Frame(kFrame);
    }
}

}  // namespace
