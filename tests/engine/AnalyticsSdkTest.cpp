/*
 * Checks that event reporting survives a full disk: failed writes are dropped with a single
 * warning, and later events are written again once writing works. The fixture points the data path
 * at a temporary directory and resets the static SDK state around each test.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/AnalyticsSdk.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Storage.h"
#include "support/TempDir.h"

namespace {

using engine::AnalyticsSdk;
using engine::Storage;

class AnalyticsSdkTest : public ::testing::Test {
protected:
    AnalyticsSdkTest() {
        AnalyticsSdk::Reset();
        engine::Application::persistentDataPath = dir.path();
    }
    ~AnalyticsSdkTest() override {
        // The injected failure and the data path are static, so they are undone here, before the
        // temporary directory member is destroyed.
        Storage::FailNextWrite(Storage::FailAt::Nothing);
        engine::Application::persistentDataPath.clear();
        AnalyticsSdk::Reset();
    }
    test::TempDir dir;
    engine::LogCapture log;
};

TEST_F(AnalyticsSdkTest, EventsThatCannotBeWrittenAreReportedOnceAndTheGameGoesOn) {
    AnalyticsSdk::ReportEvent("round_start", {{"0", "None"}});
    // With -1 the failure lasts until Nothing is set, so all five events below fail.
    Storage::FailNextWrite(Storage::FailAt::Write, -1);  // the disk is full
    for (int i = 0; i < 5; ++i) AnalyticsSdk::ReportEvent("wave_passed", {{"1", "None"}});
    ASSERT_EQ(log.Lines().size(), 1u) << testing::PrintToString(log.Texts());
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Warning);
    EXPECT_NE(log.Lines()[0].text.find("Analytics events could not be written to the data directory: "),
              std::string::npos);
    EXPECT_NE(log.Lines()[0].text.find("No space left on device"), std::string::npos) << log.Lines()[0].text;

    Storage::FailNextWrite(Storage::FailAt::Nothing);
    AnalyticsSdk::ReportEvent("round_end", {{"0", "None"}});
    const std::string lines = Storage::ReadAll(dir / "analytics.jsonl");
    // Only round_start and round_end reached the file, yet the reported count is 7, because the
    // five lost events are counted too.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 2) << lines;
    EXPECT_NE(lines.find("\"event\":\"round_end\""), std::string::npos);
    EXPECT_EQ(AnalyticsSdk::ReportedCount(), 7);
}

}  // namespace
