// A player's machine loses power or the game is killed while it saves: the file must always be
// the old save or a newer one, never torn, and interrupted saves must not pile up.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>
#include <thread>

#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "support/TempDir.h"

namespace {

using engine::PreferenceStore;

// Saves are synced to the disk and take milliseconds each, so several children save side by
// side (each into its own folder) and are killed together: hundreds of kills in a few seconds.
constexpr int kChildren = 8;
constexpr int kRounds = 32;
const char* const kKeys[] = {"stage", "CurrentExperience", "RoundStartCount"};
constexpr std::size_t kPadding = 8 * 1024;

// The child: saves ever newer values, all keys of a save alike, as fast as it can.
[[noreturn]] void SaveForever(const std::filesystem::path& file) {
    PreferenceStore store(file);
    int n = store.GetInt("stage");
    const std::string padding(kPadding, 'x');
    for (;;) {
        ++n;
        for (const char* key : kKeys) store.SetInt(key, n);
        store.SetFloat("GoldNumber", static_cast<float>(n));
        store.SetString("padding", padding + std::to_string(n));
        store.Flush();
    }
}

int TemporaryFiles(const std::filesystem::path& dir) {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        count += entry.path().filename().string().find(".tmp-") != std::string::npos;
    return count;
}

TEST(PreferenceStoreKill, KilledSavesLeaveTheOldOrANewerFileAndNoTemporaryFiles) {
    const test::TempDir dir;
    std::filesystem::path folders[kChildren];
    int last[kChildren] = {};
    for (int c = 0; c < kChildren; ++c) std::filesystem::create_directory(folders[c] = dir / std::to_string(c));
    std::mt19937 random(20261230);
    std::uniform_int_distribution<int> delayMicroseconds(0, 40000);
    int interrupted = 0, progress = 0;
    for (int round = 0; round < kRounds; ++round) {
        pid_t children[kChildren];
        for (int c = 0; c < kChildren; ++c) {
            children[c] = ::fork();
            ASSERT_GE(children[c], 0);
            if (children[c] == 0) SaveForever(folders[c] / "prefs.json");
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        for (const pid_t child : children) ::kill(child, SIGKILL);
        for (const pid_t child : children) {
            int status = 0;
            ::waitpid(child, &status, 0);
            ASSERT_TRUE(WIFSIGNALED(status)) << "a child ended on its own";
        }
        for (int c = 0; c < kChildren; ++c) {
            interrupted += TemporaryFiles(folders[c]) > 0;
            // The next start.
            engine::LogCapture log;
            PreferenceStore store(folders[c] / "prefs.json");
            ASSERT_TRUE(store.quarantined().empty()) << "round " << round << ": the file did not parse";
            ASSERT_TRUE(store.readError().empty()) << store.readError();
            const int n = store.GetInt("stage");
            ASSERT_GE(n, last[c]) << "round " << round << ": an older save came back";
            for (const char* key : kKeys) ASSERT_EQ(store.GetInt(key), n) << key << ": keys of different saves";
            ASSERT_EQ(store.GetFloat("GoldNumber"), static_cast<float>(n));
            if (n > 0) {
                ASSERT_EQ(store.GetString("padding").size(), kPadding + std::to_string(n).size());
            }
            ASSERT_EQ(TemporaryFiles(folders[c]), 0)
                << "round " << round << ": a temporary file is left after the start";
            progress += n - last[c];
            last[c] = n;
        }
    }
    // Not checks on the store: they show that saves got done and that kills landed inside saves.
    EXPECT_GT(progress, 0) << "no child ever finished a save";
    EXPECT_GT(interrupted, 0) << "no kill ever interrupted a save";
    std::cout << "[          ] " << kChildren * kRounds << " kills, " << progress << " saves, " << interrupted
              << " interrupted\n";
}

}  // namespace
