#include "engine/PreferenceStore.h"

#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <string>

#include "engine/Log.h"
#include "engine/Storage.h"
#include "support/TempDir.h"

namespace {

using engine::PreferenceStore;

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

class PreferenceStoreTest : public ::testing::Test {
protected:
    test::TempDir dir;
    std::filesystem::path file = dir / "prefs.json";
    engine::LogCapture log;
};

TEST_F(PreferenceStoreTest, KeysNeverWrittenOrOfAnotherTypeReadAsDefaults) {
    PreferenceStore store(file);
    EXPECT_EQ(store.GetInt("missing"), 0);
    EXPECT_EQ(store.GetFloat("missing"), 0.0f);
    EXPECT_EQ(store.GetString("missing"), "");
    EXPECT_EQ(store.GetInt("missing", 5), 5);
    store.SetString("name", "Hero");
    store.SetInt("gold", 3);
    store.SetFloat("ratio", 0.5f);
    EXPECT_EQ(store.GetInt("name"), 0);
    EXPECT_EQ(store.GetFloat("name"), 0.0f);
    EXPECT_EQ(store.GetString("gold"), "");
    EXPECT_EQ(store.GetInt("ratio", 7), 7) << "a fraction is no whole number";
    EXPECT_EQ(store.GetFloat("gold"), 3.0f) << "a whole number is a number of any kind";
    EXPECT_FALSE(store.HasKey("missing"));
    EXPECT_TRUE(store.HasKey("name"));
}

TEST_F(PreferenceStoreTest, EveryTypeRoundTripsThroughTheFile) {
    {
        PreferenceStore store(file);
        store.SetInt("level", 12);
        store.SetInt("negative", -4);
        store.SetFloat("volume", 10.0f);
        store.SetFloat("ratio", 0.1f);
        store.SetFloat("big", 1e20f);
        store.SetString("text", "Привет, \"hero\"");
        store.Flush();
    }
    PreferenceStore reread(file);
    EXPECT_EQ(reread.GetInt("level"), 12);
    EXPECT_EQ(reread.GetInt("negative"), -4);
    EXPECT_EQ(reread.GetFloat("volume"), 10.0f);
    EXPECT_TRUE(reread.ToJson()["volume"].is_number_float()) << "a float stays a float";
    EXPECT_EQ(reread.GetFloat("ratio"), 0.1f);
    EXPECT_EQ(reread.GetFloat("big"), 1e20f);
    EXPECT_EQ(reread.GetString("text"), "Привет, \"hero\"");
    EXPECT_TRUE(reread.quarantined().empty());
}

TEST_F(PreferenceStoreTest, NonFiniteFloatIsRefusedSoTheFileStaysReadable) {
    {
        PreferenceStore store(file);
        store.SetFloat("speed", 2.0f);
        store.SetFloat("speed", std::numeric_limits<float>::quiet_NaN());
        store.SetFloat("far", std::numeric_limits<float>::infinity());
        store.Flush();
    }
    PreferenceStore reread(file);
    EXPECT_TRUE(reread.quarantined().empty());
    EXPECT_EQ(reread.GetFloat("speed"), 2.0f);
    EXPECT_FALSE(reread.HasKey("far"));
    EXPECT_TRUE(log.ContainsSubstring("Preference speed not set"));
}

TEST_F(PreferenceStoreTest, NothingIsWrittenWhenNothingChanged) {
    PreferenceStore store(file);
    store.Save();
    store.Flush();
    EXPECT_EQ(store.writeCount(), 0);
    EXPECT_FALSE(std::filesystem::exists(file));

    store.SetInt("a", 1);
    store.Flush();
    EXPECT_EQ(store.writeCount(), 1);
    store.SetInt("a", 1);  // the same value again
    store.Tick(10.0);
    store.Save();
    store.Flush();
    EXPECT_EQ(store.writeCount(), 1);
}

TEST_F(PreferenceStoreTest, SavesAreCoalescedToOneWritePerQuarterSecond) {
    PreferenceStore store(file);
    store.Tick(1.0);
    store.SetInt("n", 1);
    store.Save();
    EXPECT_EQ(store.writeCount(), 1);  // the first save goes out at once

    // A save asked for every frame for a while: writes stay 0.25 s apart.
    double last = 1.0;
    int writesBefore = store.writeCount();
    for (int frame = 1; frame <= 60; ++frame) {
        const double now = 1.0 + frame / 60.0;
        store.Tick(now);
        store.SetInt("n", frame + 1);
        store.Save();
        if (store.writeCount() != writesBefore) {
            EXPECT_GE(now - last, PreferenceStore::kMinSaveSpacing - 1e-9);
            last = now;
            writesBefore = store.writeCount();
        }
    }
    EXPECT_EQ(store.writeCount(), 5);  // at 1.0, 1.25, 1.5, 1.75, 2.0

    // The change of the last frame had to wait; a later tick carries it out.
    EXPECT_TRUE(store.dirty());
    store.Tick(2.2);
    EXPECT_EQ(store.writeCount(), 5);
    store.Tick(2.25);
    EXPECT_EQ(store.writeCount(), 6);
    EXPECT_FALSE(store.dirty());
    EXPECT_EQ(PreferenceStore(file).GetInt("n"), 61);
}

TEST_F(PreferenceStoreTest, ChangesWithoutASaveRequestWaitForFlush) {
    PreferenceStore store(file);
    store.SetInt("n", 1);
    store.Tick(5.0);
    EXPECT_EQ(store.writeCount(), 0);
    store.Flush();
    EXPECT_EQ(store.writeCount(), 1);
}

TEST_F(PreferenceStoreTest, UnreadableFileIsKeptAsideReportedAndTheStoreStartsEmpty) {
    const std::string cases[] = {"{\"gold\": 12, \"name\": \"He", "garbage \x01\x02", "[1, 2, 3]",
                                 "{\"gold\": 1, \"name\": \"caf\xe9\"}", "{\"gold\": NaN}", ""};
    for (const std::string& bytes : cases) {
        WriteFile(file, bytes);
        log.Clear();
        PreferenceStore store(file);
        EXPECT_FALSE(store.HasKey("gold")) << bytes;
        ASSERT_FALSE(store.quarantined().empty()) << bytes;
        EXPECT_NE(store.quarantined().string().find("prefs.json.corrupt-"), std::string::npos);
        EXPECT_FALSE(std::filesystem::exists(file));
        EXPECT_EQ(engine::Storage::ReadAll(store.quarantined()), bytes);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
        EXPECT_NE(log.Lines()[0].text.find(file.string()), std::string::npos) << log.Lines()[0].text;

        // Saving afterwards writes a new file and leaves the kept-aside one alone.
        store.SetInt("gold", 1);
        store.Flush();
        EXPECT_EQ(engine::Storage::ReadAll(store.quarantined()), bytes);
    }
    // Two unreadable files in the same second are both kept.
    std::size_t kept = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        kept += entry.path().filename().string().find(".corrupt-") != std::string::npos;
    EXPECT_EQ(kept, std::size(cases));
}

TEST_F(PreferenceStoreTest, FailedSaveIsLoggedAndRetriedLater) {
    PreferenceStore store(file);
    store.SetInt("n", 1);
    store.Flush();
    store.SetInt("n", 2);
    engine::Storage::FailNextWrite(engine::Storage::FailAt::Sync);
    store.Tick(1.0);
    store.Save();
    EXPECT_TRUE(store.dirty());
    EXPECT_TRUE(log.ContainsSubstring("Preferences could not be saved"));
    EXPECT_EQ(PreferenceStore(file).GetInt("n"), 1);
    store.Tick(1.1);  // not hammered every frame
    EXPECT_EQ(store.writeCount(), 1);
    store.Tick(1.3);
    EXPECT_EQ(store.writeCount(), 2);
    EXPECT_EQ(PreferenceStore(file).GetInt("n"), 2);
}

}  // namespace
