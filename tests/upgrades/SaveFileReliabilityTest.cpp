// The save file under a crash in the middle of a save and in a folder the game may not write to.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "config/Enumerations.h"
#include "engine/Enum.h"
#include "engine/Storage.h"
#include "upgrades/UpgradesFixture.h"

namespace {

class SaveFileReliabilityTest : public test::UpgradesFixture {
protected:
    // Every parameter of every kind at the same level `level`.
    static void SetEveryLevel(ConstantUpgradeManager& manager, int level) {
        for (const auto parameter : engine::EnumValues<CurrencyChangableParameters>())
            if (parameter != CurrencyChangableParameters::None)
                manager.CurCurrencyConstParameterLevels.Set(parameter, level);
        for (const auto hero : engine::EnumValues<HeroType>()) {
            for (const auto parameter : engine::EnumValues<StandartChangableParameters>())
                if (parameter != StandartChangableParameters::None)
                    manager.CurStandartHeroesConstParameterLevels[hero].Set(parameter, level);
            for (const auto parameter : {CharacteristicOf(hero), SkillOf(hero)})
                manager.CurSpecialHeroesConstParameterLevels[hero].Set(parameter, level);
        }
    }

    // The one level every parameter holds, or -1 when the maps are not one whole state.
    static int CommonLevel(const ConstantUpgradeManager& manager) {
        int level = -1;
        std::size_t count = 0;
        const auto take = [&](int v) {
            ++count;
            if (level == -1) level = v;
            return v == level;
        };
        bool same = true;
        for (const auto& [parameter, v] : manager.CurCurrencyConstParameterLevels) same = take(v) && same;
        for (const auto& [hero, map] : manager.CurStandartHeroesConstParameterLevels)
            for (const auto& [parameter, v] : map) same = take(v) && same;
        for (const auto& [hero, map] : manager.CurSpecialHeroesConstParameterLevels)
            for (const auto& [parameter, v] : map) same = take(v) && same;
        constexpr std::size_t kEveryParameter = 4 + 4 * 7 + 4 * 2;
        return same && count == kEveryParameter ? level : -1;
    }
};

// A save killed at any moment leaves the file of the last save before or of the one under way,
// never a torn one.
TEST_F(SaveFileReliabilityTest, ASaveKilledAtAnyMomentLeavesAWholeOldOrNewFile) {
    ConstantUpgradeManager* manager = &AddPermanent();
    SetEveryLevel(*manager, 0);
    manager->SaveParametersToJson();
    std::mt19937 random(7);
    std::uniform_int_distribution<int> delayMicroseconds(0, 3000);
    int lastLevel = 0;
    int killedWhileWriting = 0;
    constexpr int kKills = 300;
    for (int kill = 1; kill <= kKills; ++kill) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Saves states kill * 100000 + 1, + 2, ... until killed (or, as a guard, for 20 s).
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            for (int level = kill * 100000 + 1; std::chrono::steady_clock::now() < until; ++level) {
                SetEveryLevel(*manager, level);
                manager->SaveParametersToJson();
            }
            ::_exit(0);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
            if (entry.path().filename().string().find(".tmp-" + std::to_string(child) + "-") != std::string::npos) {
                ++killedWhileWriting;
                break;
            }

        log.Clear();
        manager = &Restart(*manager);
        ASSERT_TRUE(log.Contains("Parameters loaded successfully."))
            << "after kill " << kill << ": " << testing::PrintToString(log.Texts());
        const int level = CommonLevel(*manager);
        ASSERT_NE(level, -1) << "after kill " << kill << " the file holds no single whole state";
        ASSERT_TRUE(level == lastLevel || level / 100000 == kill) << level << " after " << lastLevel;
        lastLevel = level;
    }
    // A temporary file of the killed process tells that the kill came in the middle of a save.
    EXPECT_GT(killedWhileWriting, 0) << "no kill came in the middle of a save; the test showed nothing";
}

// The folder is made read-only. Root may write anywhere, so the purchase is made in a child
// process that gives up root first; it reports the level it holds and its log lines.
TEST_F(SaveFileReliabilityTest, AFolderThatCannotBeWrittenKeepsTheOldFileAndTheNewLevelInMemory) {
    auto& manager = AddPermanent();
    manager.UpgradeParameterLVL(CurrencyChangableParameters::GoldModifier, 1);
    const std::string before = engine::Storage::ReadAll(SaveFile());
    ASSERT_EQ(::chmod(dir.path().c_str(), 0555), 0);

    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipeEnds[0]);
        constexpr uid_t kNobody = 65534;
        if (::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) ::_exit(2);
        log.Clear();
        manager.UpgradeParameterLVL(CurrencyChangableParameters::GoldModifier, 2);
        std::string report = std::to_string(manager.GetParameterCurLevel(CurrencyChangableParameters::GoldModifier));
        for (const auto& line : log.Texts()) report += "\n" + line;
        const bool written = ::write(pipeEnds[1], report.data(), report.size()) == static_cast<ssize_t>(report.size());
        ::_exit(written ? 0 : 3);
    }
    ::close(pipeEnds[1]);
    std::string report;
    char buffer[4096];
    for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        report.append(buffer, static_cast<std::size_t>(n));
    ::close(pipeEnds[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ::chmod(dir.path().c_str(), 0700);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child could not report: " << status;

    EXPECT_EQ(report.substr(0, report.find('\n')), "2") << "the level bought stays in memory";
    EXPECT_NE(report.find("\nError saving parameters: cannot write " + SaveFile().string()), std::string::npos)
        << report;
    EXPECT_EQ(report.find("Parameters saved to"), std::string::npos) << report;
    EXPECT_EQ(engine::Storage::ReadAll(SaveFile()), before);
}

}  // namespace
