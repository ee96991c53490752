#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "analytics/AM_Analytics.h"
#include "analytics/Analytics.h"
#include "analytics/AppMetricaActivator.h"
#include "analytics/FB_Analytics.h"
#include "engine/AnalyticsSdk.h"
#include "engine/Application.h"
#include "engine/SocialSdk.h"
#include "support/SceneFixture.h"
#include "support/TempDir.h"

namespace {

// Events land in a fresh data directory; the SDKs start from scratch.
class AnalyticsTest : public test::SceneFixture {
protected:
    // Clears the key variable as well, so a key set in the developer's own shell cannot change a
    // result. The temporary directory is a member and therefore already exists when the body runs.
    AnalyticsTest() {
        savedDataPath_ = engine::Application::persistentDataPath;
        engine::Application::persistentDataPath = dir.path();
        engine::AnalyticsSdk::Reset();
        engine::SocialSdk::Reset();
        ::unsetenv(AppMetricaActivator::kKeyVariable);
    }
    ~AnalyticsTest() override {
        // The path is process-wide state, so it is put back before the temporary directory is
        // destroyed and later tests never point into it.
        engine::Application::persistentDataPath = savedDataPath_;
        engine::AnalyticsSdk::Reset();
        engine::SocialSdk::Reset();
        ::unsetenv(AppMetricaActivator::kKeyVariable);
    }

    // "event payload" for every line of analytics.jsonl, the payload as written.
    std::vector<std::string> Events() const {
        // A file that was never written gives an empty list, while a malformed line or a missing
        // field throws and fails the test. dump() writes compact JSON, which is why the expected
        // payloads hold no spaces.
        std::vector<std::string> events;
        std::ifstream in(dir / "analytics.jsonl");
        for (std::string line; std::getline(in, line);) {
            const auto record = nlohmann::json::parse(line);
            events.push_back(record.at("event").get<std::string>() + " " + record.at("payload").dump());
        }
        return events;
    }

    void WriteSettings(const std::string& text) const {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // anything reads it.
        std::ofstream(dir / AppMetricaActivator::kSettingsFile) << text;
    }

    test::TempDir dir;

private:
    std::filesystem::path savedDataPath_;
};

// One reporting call with the event name and payload it must produce. `name` also becomes the
// test's suffix, so it must be unique and made of letters, digits or underscores.
struct EventCase {
    const char* name;
    std::function<void()> report;
    const char* event;
    const char* payload;
};

// GoogleTest finds this overload by argument type and prints the case name instead of the struct's
// raw bytes.
void PrintTo(const EventCase& c, std::ostream* out) { *out << c.name; }

class AnalyticsEvents : public AnalyticsTest, public ::testing::WithParamInterface<EventCase> {};

// Comparing against a whole one-element list catches a missing event, a duplicate and a wrong
// payload in one check. The log must then hold the same name and payload.
TEST_P(AnalyticsEvents, SendsOneMemberPayloadAndEchoesIt) {
    const EventCase& c = GetParam();
    c.report();
    EXPECT_EQ(Events(), std::vector<std::string>{std::string(c.event) + " " + c.payload});
    EXPECT_TRUE(log.Contains(std::string("<color=green>[Analytics] >> ") + c.event + " : " + c.payload + "</color>"));
}

// A call with a single value puts it in the member name with "None" beside it, so round 3 gives
// {"3":"None"}. Upgrades pair the parameter with its level written as a string. The three kinds of
// upgrade share one event name, and so do the three kinds of purchase.
INSTANTIATE_TEST_SUITE_P(
    Analytics, AnalyticsEvents,
    ::testing::Values(
        EventCase{"RoundStart", [] { AM_Analytics::OnRoundStart(3); }, "round_start", R"({"3":"None"})"},
        EventCase{"WavePassed", [] { AM_Analytics::OnWavePassed(12); }, "wave_passed", R"({"12":"None"})"},
        EventCase{"CurrencyUpgrade",
                  [] { AM_Analytics::OnCurrencyCardUpgrade(CurrencyChangableParameters::GoldModifier, 3); }, "upgrade",
                  R"({"GoldModifier":"3"})"},
        EventCase{"StandartUpgrade",
                  [] { AM_Analytics::OnStandartCardUpgrade(StandartChangableParameters::AttackDamage, 1); }, "upgrade",
                  R"({"AttackDamage":"1"})"},
        EventCase{"SpecialUpgrade",
                  [] { AM_Analytics::OnSpecialCardUpgrade(SpecialChangableParameters::ProtectiveCharm, 7); }, "upgrade",
                  R"({"ProtectiveCharm":"7"})"},
        EventCase{"CurrencyCardBought",
                  [] { AM_Analytics::OnInGameCurrencyCardBought(CurrencyChangableParameters::GoldPerWave); },
                  "card_bought", R"({"GoldPerWave":"None"})"},
        EventCase{"StandartCardBought",
                  [] { AM_Analytics::OnInGameStandartCardBought(StandartChangableParameters::CritChance); },
                  "card_bought", R"({"CritChance":"None"})"},
        EventCase{"SpecialCardBought",
                  [] { AM_Analytics::OnInGameSpecialCardBought(SpecialChangableParameters::DoubleShot); },
                  "card_bought", R"({"DoubleShot":"None"})"},
        EventCase{"RoundPlaytime", [] { AM_Analytics::OnRoundPlaytime(50); }, "round_playtime", R"({"50":"None"})"}),
    [](const auto& c) { return std::string(c.param.name); });

TEST(AM_AnalyticsRoundTime, RoundsUpToWholeTens) {
    // A span of 41.2 becomes 50, an exact 40 stays 40, and 0.1 already counts as 10. The last two
    // rows end before they start: they expect what rounding -0.1 tens up to 0, and dropping the
    // sign of -3 tens, would give.
    const struct {
        float start, end;
        int expected;
    } cases[] = {{0, 41.2f, 50}, {0, 40, 40}, {0, 0, 0}, {0, 0.1f, 10}, {100, 150, 50}, {5, 4, 0}, {50, 20, 30}};
    for (const auto& c : cases)
        EXPECT_EQ(AM_Analytics::RoundTime(c.start, c.end), c.expected) << c.start << " " << c.end;
}

TEST_F(AnalyticsTest, RoundStartCountIsKeptInThePreferences) {
    EXPECT_EQ(AM_Analytics::RoundStartCount(), 0);
    AM_Analytics::SetRoundStartCount(4);
    // Reading the raw preference pins the key's name, since renaming it would lose the counts
    // players already have stored.
    EXPECT_EQ(engine::Prefs::GetInt("RoundStartCount"), 4);
    EXPECT_EQ(AM_Analytics::RoundStartCount(), 4);
}

// One arrangement of key sources and its expected outcome. The two sources may be null, but
// `message` is dereferenced by the test and must at least be an empty string.
struct KeyCase {
    const char* name;
    const char* environment;   // nullptr: not set
    const char* settingsFile;  // nullptr: no file
    bool activated;
    const char* message;  // a substring of the one log line, empty for none
};

void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }

class ApplicationKey : public AnalyticsTest, public ::testing::WithParamInterface<KeyCase> {};

// The settings-file cases spell out this same text, and the log check searches for its pieces, so
// all of them have to change together.
constexpr const char* kGoodKey = "0f8fad5b-d9cb-469f-a165-70867728950e";

TEST_P(ApplicationKey, ActivatesOnlyWithAUuidFromTheSettings) {
    const KeyCase& c = GetParam();
    // Both sources must be in place before Activate is called, because the test calls it only
    // once.
    if (c.environment) ::setenv(AppMetricaActivator::kKeyVariable, c.environment, 1);
    if (c.settingsFile) WriteSettings(c.settingsFile);
    EXPECT_EQ(AppMetricaActivator::Activate(), c.activated);
    EXPECT_EQ(engine::AnalyticsSdk::IsActivated(), c.activated);
    // An empty message skips this check. On failure the whole log is printed, which shows the
    // wording that was actually used.
    if (*c.message) {
        EXPECT_TRUE(log.ContainsSubstring(c.message)) << testing::PrintToString(log.Texts());
    }
    // The key is a secret of the application: never in the log.
    const std::string key = kGoodKey;
    // Slides an 8-character window over the key: 36 characters give 29 windows, starting at 0
    // through 28. This also catches a message that quotes only part of a damaged file.
    for (const std::string& line : log.Texts()) {
        // Nor any piece of it: a damaged file's message says where and what, not what was read.
        for (std::size_t at = 0; at + 8 <= key.size(); ++at)
            EXPECT_EQ(line.find(key.substr(at, 8)), std::string::npos) << line;
        // The malformed values must stay out of the log too. An empty one is skipped because
        // searching for an empty string always succeeds and would fail the check.
        if (c.environment && *c.environment) {
            EXPECT_EQ(line.find(c.environment), std::string::npos) << line;
        }
    }
}

// The malformed keys each break one rule: 35 characters, a letter outside hex, or a dash one place
// late at the right length. The columns follow from the 20 characters before the key: left
// unclosed, it ends at 56 and the input's end is column 57; a stray character after the closing
// quote is at 58. The nested case carries the key inside the brackets, so the log check covers
// that message as well.
INSTANTIATE_TEST_SUITE_P(
    Analytics, ApplicationKey,
    ::testing::Values(
        KeyCase{"FromTheEnvironment", kGoodKey, nullptr, true, ""},
        KeyCase{"FromTheSettingsFile", nullptr, R"({"applicationKey": "0f8fad5b-d9cb-469f-a165-70867728950e"})", true,
                ""},
        KeyCase{"EnvironmentBeforeFile", kGoodKey, R"({"applicationKey": "not-a-key"})", true, ""},
        KeyCase{"Unset", nullptr, nullptr, false, "no application key is set"},
        KeyCase{"ShortKey", "0f8fad5b-d9cb-469f-a165-70867728950", nullptr, false,
                "the environment variable HERODEFENCE_ANALYTICS_KEY is not a 36-character UUID"},
        KeyCase{"NotHex", "0f8fad5b-d9cb-469f-a165-70867728950g", nullptr, false, "is not a 36-character UUID"},
        KeyCase{"MisplacedDash", "0f8fad5bd-9cb-469f-a165-70867728950e", nullptr, false, "is not a 36-character UUID"},
        KeyCase{"BadKeyInFile", nullptr, R"({"applicationKey": "abc"})", false,
                "AnalyticsSettings.json (field applicationKey) is not a 36-character UUID"},
        KeyCase{"FileWithoutKey", nullptr, R"({"key": 1})", false, "holds no applicationKey string"},
        KeyCase{"DamagedFile", nullptr, "{", false, "AnalyticsSettings.json could not be read"},
        KeyCase{"KeyWithoutItsClosingQuote", nullptr, R"({"applicationKey": "0f8fad5b-d9cb-469f-a165-70867728950e)",
                false, "AnalyticsSettings.json could not be read (line 1, column 57: "},
        KeyCase{"BadEscapeInTheKey", nullptr, R"({"applicationKey": "0f8fad5b-d9cb\x-469f-a165-70867728950e"})", false,
                "AnalyticsSettings.json could not be read (line 1, column 35: "},
        KeyCase{"StrayCharacterAfterTheKey", nullptr, R"({"applicationKey": "0f8fad5b-d9cb-469f-a165-70867728950e"x})",
                false, "AnalyticsSettings.json could not be read (line 1, column 58: "},
        KeyCase{"KeyOnALineOfItsOwnCutShort", nullptr, "{\n  \"applicationKey\":\n    \"0f8fad5b-d9cb-469f-a165-7",
                false, "AnalyticsSettings.json could not be read (line 3, column 31: "},
        KeyCase{
            "NestedTooDeep", nullptr,
            R"({"applicationKey": [[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["0f8fad5b-d9cb-469f-a165-70867728950e"]]]})",
            false, "nest deeper than 256 levels"}),
    [](const auto& c) { return std::string(c.param.name); });

TEST_F(AnalyticsTest, SocialSdkActivatesOnStartAndOnEveryReturnToFocus) {
    auto& fb = Create("FB_Analytics").AddComponent<FB_Analytics>();
    Frames(1);
    EXPECT_TRUE(engine::SocialSdk::IsInitialized());
    EXPECT_EQ(engine::SocialSdk::ActivationCount(), 1);
    // Losing focus must not count as an activation; only the return to it raises the count to 2.
    fb.OnFocusChanged(false);
    EXPECT_EQ(engine::SocialSdk::ActivationCount(), 1);
    fb.OnFocusChanged(true);
    EXPECT_EQ(engine::SocialSdk::ActivationCount(), 2);
}

TEST_F(AnalyticsTest, SocialSdkOutOfReachIsReportedAndTriedAgainOnFocus) {
    // Set before the component exists, because its first attempt to initialise falls within the
    // frame that follows.
    engine::SocialSdk::SetUnavailable(true);
    auto& fb = Create("FB_Analytics").AddComponent<FB_Analytics>();
    Frames(1);
    EXPECT_EQ(log.Count("Failed to Initialize the Facebook SDK"), 1);
    EXPECT_EQ(engine::SocialSdk::ActivationCount(), 0);
    engine::SocialSdk::SetUnavailable(false);
    // Regaining focus is the retry: the same component must now activate without being created
    // again.
    fb.OnFocusChanged(true);
    EXPECT_EQ(engine::SocialSdk::ActivationCount(), 1);
}

// Checks that the first holder remains the instance and that the second one's object is gone after
// a frame, so `second` must not be used after that point. Survival across scenes is tested through
// the persistent flag; no scene is loaded here.
TEST_F(AnalyticsTest, HolderStaysOneAndSurvivesSceneChanges) {
    auto& first = Create("Analytics").AddComponent<Tessel::Analytics::Analytics>();
    auto& second = Create("AnalyticsCopy");
    second.AddComponent<Tessel::Analytics::Analytics>();
    Frames(1);
    EXPECT_TRUE(Tessel::Analytics::Analytics::Instance.Is(&first));
    EXPECT_TRUE(first.gameObject().persistent());
    EXPECT_EQ(scene.FindObject("AnalyticsCopy"), nullptr);
}

}  // namespace
