// At every run start the permanent levels reach the heroes (with their talent bonuses) and the
// wallet, in the whole game scene.
#include <gtest/gtest.h>

#include <string>

#include "core/GamePlayManager.h"
#include "core/SilverGoldManager.h"
#include "engine/Application.h"
#include "engine/Console.h"
#include "engine/Inspector.h"
#include "engine/Resources.h"
#include "heroes/ArcherAttackManager.h"
#include "progression/TalentsManager.h"
#include "scene/BuildMainScene.h"
#include "support/ProgramRun.h"
#include "support/SceneFixture.h"
#include "support/TempDir.h"
#include "upgrades/ConstantUpgradeManager.h"

namespace {

class RunStartHandOverTest : public test::SceneFixture {
protected:
    // The data path and the save file are in place before BuildMainScene, so the managers created
    // with the scene can find the stored levels. The keys in the JSON are enum numbers: currency 0
    // is at level 1, currency 1 at level 2, and parameter 1 of hero 1 at level 3.
    RunStartHandOverTest() {
        engine::Application::persistentDataPath = dir.path();
        // Silver x1.1, gold x1.16 and the archer's damage at level 3 (10.9).
        test::WriteFile(dir / "UpgradeParameters.json", R"({
            "CurrencyParameters": {"Keys": [0, 1], "Values": [1, 2]},
            "StandartHeroParameters": {"OuterKeys": [1], "InnerDictionaries": [{"Keys": [1], "Values": [3]}]},
            "SpecialHeroParameters": {"OuterKeys": [], "InnerDictionaries": []}})");
        engine::Resources::SetRoot(HERODEFENCE_SOURCE_ASSETS);
        BuildMainScene(scene);
        Frames(1);
    }
    ~RunStartHandOverTest() override {
        engine::Console::Clear();
        engine::Application::persistentDataPath.clear();
    }

    // Looks the value up by its inspector name, so the string must match the name under which
    // ArcherAttackManager reports it.
    static float ArcherDamage() {
        engine::FieldInspector in("AttackDamage");
        const auto* archer = engine::Scene::Current()->FindFirst<ArcherAttackManager>(true);
        archer->Inspect(in);
        return in.result.get<float>();
    }

    // As a member it exists before the constructor body writes into it, and its folder outlives
    // the destructor body, which clears the path first.
    test::TempDir dir;
};

TEST_F(RunStartHandOverTest, HeroesAndWalletTakeTheStoredLevelsWithTheTalentBonuses) {
    TalentsManager::Instance->AddExtraValueToParameter(HeroType::Archer, StandartChangableParameters::AttackDamage,
                                                       0.1f);
    // The two bonuses add up before they multiply: 0.1 + 0.05 gives a factor of 1.15, so 10.9
    // becomes 12.535. Multiplying 1.1 by 1.05 would give 1.155 and fail the check.
    TalentsManager::Instance->AddExtraValueToParameter(HeroType::Archer, StandartChangableParameters::AttackDamage,
                                                       0.05f);
    GamePlayManager::Instance->StartGame();
    Frames(1);
    EXPECT_FLOAT_EQ(ArcherDamage(), 10.9f * 1.15f);
    EXPECT_FLOAT_EQ(SilverGoldManager::Instance->SilverModifier, 1.1f);
    EXPECT_FLOAT_EQ(SilverGoldManager::Instance->GoldModifier, 1.16f);
    // The save file has no entry for this parameter, and the wallet ends up with 0.
    EXPECT_FLOAT_EQ(SilverGoldManager::Instance->SilverPerWave, 0);

    // A level bought between runs counts from the next run start on.
    GamePlayManager::Instance->EndGame();
    Frames(2);
    ConstantUpgradeManager::Instance->UpgradeStandartParameterLVL(HeroType::Archer,
                                                                  StandartChangableParameters::AttackDamage, 4);
    ConstantUpgradeManager::Instance->UpgradeParameterLVL(CurrencyChangableParameters::SilverPerWave, 2);
    GamePlayManager::Instance->StartGame();
    Frames(1);
    // The bonus applies to the new base of 11.8, giving 13.57. It is neither lost at the run's end
    // nor multiplied onto the 12.535 of the run before.
    EXPECT_FLOAT_EQ(ArcherDamage(), 11.8f * 1.15f);
    EXPECT_FLOAT_EQ(SilverGoldManager::Instance->SilverPerWave, 10);
}

TEST_F(RunStartHandOverTest, ADisabledManagerHandsNothingOver) {
    ConstantUpgradeManager::Instance->SetEnabled(false);
    GamePlayManager::Instance->StartGame();
    Frames(1);
    // Gold level 2 is stored, yet the wallet shows 0 and not 1.16, because the hand-over did not
    // happen.
    EXPECT_FLOAT_EQ(SilverGoldManager::Instance->GoldModifier, 0);
    // Enabled again while the run is still on; the value is checked only after a new StartGame,
    // which is the call that hands the levels over.
    ConstantUpgradeManager::Instance->SetEnabled(true);
    GamePlayManager::Instance->EndGame();
    Frames(2);
    GamePlayManager::Instance->StartGame();
    Frames(1);
    EXPECT_FLOAT_EQ(SilverGoldManager::Instance->GoldModifier, 1.16f);
}

}  // namespace
