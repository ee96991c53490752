/*
 * Feeds text commands to a driver that steps a scene, and checks the output, the frames run and
 * the preferences left on disk. The fixture holds the scene, a store in a temporary folder and the
 * output stream; these outlive a single driver, while a new driver counts its lines from 1 again.
 * Single lines go through RunLine, and whole scripts through the driver's Run, which also quits
 * the game at the end. Reading the output empties it, so a check on the text belongs right after
 * the command it is about.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/headless/HeadlessDriver.h"
#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/Console.h"
#include "engine/PreferenceStore.h"
#include "engine/Storage.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "support/SceneFixture.h"
#include "support/TempDir.h"

namespace {

// A component with one field of each kind the driver prints.
class Tower : public engine::Component {
public:
    int level = 3;
    // 0.1 has no exact binary form; widened to double it would show as 0.10000000149. The display
    // form has to give back the short "0.1".
    float range = 0.1f;
    float damage = 12.0f;
    std::string title = "<color=#FFFFFF>Tower</color>";
    bool ready = true;
    std::vector<int> levels{1, 2};
    std::map<std::string, int> costs{{"gold", 5}};
    // Left out of Inspect, since only the tests read it: it counts how often the scene was told
    // that the game quits.
    int quitCount = 0;

    // The names given here are the ones a get command asks for after the dot; a member that is not
    // listed cannot be read that way.
    void Inspect(engine::Inspector& in) const override {
        in.Field("level", level);
        in.Field("range", range);
        in.Field("damage", damage);
        in.Field("title", title);
        in.Field("ready", ready);
        in.Field("levels", levels);
        in.Field("costs", costs);
    }
    void OnQuitting() override { ++quitCount; }
};

class HeadlessDriverTest : public test::SceneFixture {
protected:
    // Makes this test's store the one behind engine::Prefs, so the game's code and the driver work
    // on the temporary file.
    HeadlessDriverTest() : prefs(dir / "prefs.json") { engine::Prefs::Use(prefs); }
    // The failure is set on the Storage class and not on an object, so a test that ends early
    // would pass it on to the next one. This body runs before the members are destroyed, so the
    // store goes down with writes working again.
    ~HeadlessDriverTest() override { engine::Storage::FailNextWrite(engine::Storage::FailAt::Nothing); }

    // Replaces the driver, and with it the line count and the quit and failure state; the scene,
    // the preferences and text not yet read stay as they are.
    HeadlessDriver& Driver(int fps = 60) {
        driver = std::make_unique<HeadlessDriver>(scene, out, HeadlessDriver::Options{fps});
        return *driver;
    }
    // Makes a driver at 60 frames per second if there is none yet; later calls go to the same one,
    // so its line numbers run on.
    bool Run(const std::string& line) { return (driver ? *driver : Driver()).RunLine(line); }
    // The output since the last call.
    std::string Output() {
        std::string text = out.str();
        out.str("");
        return text;
    }

    // Must stay above prefs: members are built in the order of declaration, and the store's path
    // is made from this folder.
    test::TempDir dir;
    engine::PreferenceStore prefs;
    std::ostringstream out;
    std::unique_ptr<HeadlessDriver> driver;
};

TEST_F(HeadlessDriverTest, UnknownCommandFailsWithItsLineNumber) {
    EXPECT_TRUE(Run("# a comment"));
    EXPECT_TRUE(Run(""));
    EXPECT_FALSE(Run("fly away"));
    // The comment and the empty line do nothing but are counted, so the number matches the line in
    // a script.
    EXPECT_EQ(Output(), "[error] line 3: fly: unknown command\n");
    EXPECT_TRUE(driver->failed());
}

TEST_F(HeadlessDriverTest, MalformedArgumentsFailWithTheExpectedForm) {
    // The messages with "expected" show the command's form and then what was wrong with the
    // argument. In "caf\xe9" the byte E9 opens a UTF-8 sequence that is never continued, and it is
    // named at offset 3, after the three letters.
    const struct {
        const char* line;
        const char* message;
    } cases[] = {
        {"advance", "advance: expected 'advance SECONDS': missing argument"},
        {"advance soon", "advance: expected 'advance SECONDS': 'soon' is not a number of seconds, 0 or more"},
        {"advance -1", "advance: expected 'advance SECONDS': '-1' is not a number of seconds, 0 or more"},
        {"advance inf", "advance: expected 'advance SECONDS': 'inf' is not a number of seconds, 0 or more"},
        {"advance 1e300", "advance: expected 'advance SECONDS': '1e300' is too long"},
        {"advance 1 2", "advance: expected 'advance SECONDS': unexpected '2'"},
        {"frames 1.5", "frames: expected 'frames N': '1.5' is not a whole number, 0 or more"},
        {"frames -3", "frames: expected 'frames N': '-3' is not a whole number, 0 or more"},
        {"click", "click: expected 'click NAME': missing argument"},
        {"get Tower",
         "get: expected 'get Class.field' or 'get Class@ObjectName.field': 'Tower' names no class and field"},
        {"get Tower@.level",
         "get: expected 'get Class.field' or 'get Class@ObjectName.field': no object name after '@'"},
        {"set-pref stage int", "set-pref: expected 'set-pref KEY int|float|string VALUE': missing argument"},
        {"set-pref stage int three", "set-pref: expected 'set-pref KEY int|float|string VALUE': 'three' is not an int"},
        {"set-pref stage int 99999999999",
         "set-pref: expected 'set-pref KEY int|float|string VALUE': '99999999999' is not an int"},
        {"set-pref gold float 1e40", "set-pref: expected 'set-pref KEY int|float|string VALUE': '1e40' is not a float"},
        {"set-pref stage bool 1",
         "set-pref: expected 'set-pref KEY int|float|string VALUE': 'bool' is not int, float or string"},
        {"clock tomorrow", "clock: expected 'clock +SECONDS': 'tomorrow' is not a number of seconds"},
        {"clock nan", "clock: expected 'clock +SECONDS': 'nan' is not a number of seconds"},
        {"clock 9e9", "clock: '9e9' moves the clock outside the years it can hold (1970 to 2262)"},
        {"clock -9e9", "clock: '-9e9' moves the clock outside the years it can hold (1970 to 2262)"},
        {"clock 1e300", "clock: '1e300' moves the clock outside the years it can hold (1970 to 2262)"},
        {"set-pref stage string caf\xe9",
         "set-pref: the text is not valid UTF-8 (byte 0xE9 at offset 3); nothing was stored"},
        {"set-pref caf\xe9 int 1", "set-pref: the key is not valid UTF-8 (byte 0xE9 at offset 3); nothing was stored"},
        {"set-pref stage int +-1", "set-pref: expected 'set-pref KEY int|float|string VALUE': '+-1' is not an int"},
        {"state now", "state: expected 'state': unexpected 'now'"},
        {"quit now", "quit: expected 'quit': unexpected 'now'"},
        {"debug", "debug: expected 'debug NAME ARGS...': missing debug option"},
    };
    for (const auto& c : cases) {
        // A driver for each case, so the expected line number is 1 throughout.
        Driver();
        EXPECT_FALSE(Run(c.line)) << c.line;
        EXPECT_EQ(Output(), std::string("[error] line 1: ") + c.message + "\n") << c.line;
    }
    // After all the refused lines nothing may have happened: no frame, no stored key, no quit.
    EXPECT_EQ(scene.time().frameCount, 0u);
    EXPECT_FALSE(prefs.HasKey("stage"));
    EXPECT_FALSE(driver->quitRequested());
    // 9e9 seconds are about 285 years, so if a refused move had been carried out the year would
    // begin with 23 or 17 and not with 20.
    EXPECT_EQ(engine::Clock::ToLocalString(engine::Clock::Now()).substr(0, 2), "20") << "the clock did not move";
}

// Frames are seconds times the frame rate: 2 seconds at 50 give 100. The 0.6 of a frame in
// "advance 0.01" at 60 still runs one whole frame, while 0 runs none.
TEST_F(HeadlessDriverTest, AdvanceRunsWholeFramesOfTheFrameRate) {
    const struct {
        int fps;
        const char* line;
        std::uint64_t frames;
    } cases[] = {
        {60, "advance 1", 60}, {50, "advance 2", 100}, {60, "advance 0.01", 1},
        {60, "advance 0", 0},  {60, "frames 7", 7},    {60, "frames +2 # two more", 2},
    };
    for (const auto& c : cases) {
        // The scene goes on from case to case, so each case measures from where the last one
        // ended.
        const std::uint64_t before = scene.time().frameCount;
        const double timeBefore = scene.time().time;
        Driver(c.fps);
        EXPECT_TRUE(Run(c.line)) << Output();
        EXPECT_EQ(scene.time().frameCount - before, c.frames) << c.line;
        // The time expected is that of the frames run, not the time asked for: 1/60 for "advance
        // 0.01". The tolerance takes up the rounding of many small steps.
        EXPECT_NEAR(scene.time().time - timeBefore, static_cast<double>(c.frames) / c.fps, 1e-4) << c.line;
    }
    EXPECT_EQ(Output(), "");
}

class HeadlessClickTest : public HeadlessDriverTest {
protected:
    HeadlessClickTest() {
        engine::SceneObject& page = Create("Page");
        pageGroup = &page.AddComponent<engine::ui::CanvasGroup>();
        engine::SceneObject& start = Create("StartButton", &page);
        startButton = &start.AddComponent<engine::ui::Button>();
        startButton->onClick.Subscribe([this] { ++clicks; });
        // An object without a button, for the message that tells a wrong kind of object from a
        // name that does not exist.
        Create("Plain", &page);
    }

public:
    // Public because the prepare functions reach these through a HeadlessClickTest reference; a
    // test class derived from it may use protected members only through its own type.
    engine::ui::CanvasGroup* pageGroup = nullptr;
    engine::ui::Button* startButton = nullptr;
    int clicks = 0;
};

TEST_F(HeadlessClickTest, ClickRaisesTheButtonsClick) {
    EXPECT_TRUE(Run("click StartButton"));
    EXPECT_TRUE(Run("click StartButton"));
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(Output(), "");
}

TEST_F(HeadlessClickTest, ClickFailsSayingWhy) {
    const struct {
        const char* name;
        // A plain function pointer, so the lambdas in the table can capture nothing and are handed
        // the fixture instead.
        void (*prepare)(HeadlessClickTest&);
        const char* message;
    } cases[] = {
        {"Nowhere", [](HeadlessClickTest&) {}, "no button named Nowhere"},
        {"Plain", [](HeadlessClickTest&) {}, "no button named Plain (the object has no button)"},
        {"StartButton", [](HeadlessClickTest& t) { t.startButton->gameObject().SetActive(false); },
         "StartButton cannot be clicked: it is inactive"},
        {"StartButton", [](HeadlessClickTest& t) { t.startButton->interactable = false; },
         "StartButton cannot be clicked: it is not interactable"},
        {"StartButton", [](HeadlessClickTest& t) { t.pageGroup->interactable = false; },
         "StartButton cannot be clicked: it is behind the non-interactable canvas group of 'Page'"},
    };
    for (const auto& c : cases) {
        // Cases disable the same two objects, so each starts from a clickable button; otherwise
        // the first obstacle would hide the reason the next case is about.
        startButton->gameObject().SetActive(true);
        startButton->interactable = true;
        pageGroup->interactable = true;
        c.prepare(*this);
        Driver();
        EXPECT_FALSE(Run(std::string("click ") + c.name));
        EXPECT_EQ(Output(), std::string("[error] line 1: click: ") + c.message + "\n");
    }
    EXPECT_EQ(clicks, 0);
}

TEST_F(HeadlessClickTest, AnActiveButtonIsPreferredToAnInactiveOneOfTheSameName) {
    engine::SceneObject& hidden = Create("Twin");
    // Adds 100 where the active twin adds 1, so the sum tells who was clicked: 100 for the hidden
    // one, 101 for both. The hidden twin is created first, so taking the first match by name would
    // fail.
    hidden.AddComponent<engine::ui::Button>().onClick.Subscribe([this] { clicks += 100; });
    hidden.SetActive(false);
    Create("Twin").AddComponent<engine::ui::Button>().onClick.Subscribe([this] { ++clicks; });
    EXPECT_TRUE(Run("click Twin"));
    EXPECT_EQ(clicks, 1);
}

class HeadlessGetTest : public HeadlessDriverTest {
protected:
    // Two towers with levels 3 and 7: a path without an object name is expected to give the 3 of
    // the one created first, and "@Gate" the 7.
    HeadlessGetTest() {
        Create("Keep").AddComponent<Tower>();
        Create("Gate").AddComponent<Tower>().level = 7;
    }
};

TEST_F(HeadlessGetTest, PrintsFieldsInTheirDisplayForm) {
    const struct {
        const char* path;
        const char* value;
    } cases[] = {
        {"Tower.level", "3"},
        {"Tower@Gate.level", "7"},
        {"Tower.range", "0.1"},
        {"Tower.damage", "12"},
        {"Tower.title", "<color=#FFFFFF>Tower</color>"},
        {"Tower.ready", "true"},
        {"Tower.levels", "[1,2]"},
        {"Tower.costs", "{\"gold\":5}"},
        {"Button@Gate.clickable", "true"},
    };
    // The Gate made by the fixture has a tower but no button, so "Button@Gate" has to look past
    // the first object of that name, while "Tower@Gate" must still find its tower.
    Create("Gate").AddComponent<engine::ui::Button>();  // a second object named Gate, with a button
    for (const auto& c : cases) {
        EXPECT_TRUE(Run(std::string("get ") + c.path)) << c.path;
        EXPECT_EQ(Output(), std::string("= ") + c.value + "\n") << c.path;
    }
}

TEST_F(HeadlessGetTest, UnknownClassObjectOrFieldFails) {
    const struct {
        const char* path;
        const char* message;
    } cases[] = {
        {"Wall.level", "no component of class Wall in the scene"},
        {"Tower.height", "Tower has no field height"},
        {"Tower@Moat.level", "no object named Moat"},
        {"Button@Keep.clickable", "the object Keep has no component of class Button"},
    };
    for (const auto& c : cases) {
        Driver();
        EXPECT_FALSE(Run(std::string("get ") + c.path));
        EXPECT_EQ(Output(), std::string("[error] line 1: get: ") + c.message + "\n");
    }
}

TEST_F(HeadlessDriverTest, SetPrefWritesTheStoreAndPrefsPrintsIt) {
    EXPECT_TRUE(Run("set-pref stage int 3"));
    EXPECT_TRUE(Run("set-pref GoldNumber float 12.5"));
    // A string value is the rest of the line with its spaces; the comment after it and the blanks
    // before the # are cut off.
    EXPECT_TRUE(Run("set-pref LastCollectionTime string 2026-12-29 23:30:00   # when the chest was emptied"));
    // This # stands inside a word, so it does not begin a comment and the value keeps it.
    EXPECT_TRUE(Run("set-pref Colour string <color=#FFFFFF>"));
    EXPECT_TRUE(Run("prefs"));
    EXPECT_EQ(Output(),
              "= {\"Colour\":\"<color=#FFFFFF>\",\"GoldNumber\":12.5,\"LastCollectionTime\":\"2026-12-29 "
              "23:30:00\",\"stage\":3}\n");

    // Written at once, not at the next coalesced save.
    const engine::PreferenceStore reread(dir / "prefs.json");
    EXPECT_EQ(reread.GetInt("stage"), 3);
    EXPECT_FLOAT_EQ(reread.GetFloat("GoldNumber"), 12.5f);
    EXPECT_EQ(reread.GetString("LastCollectionTime"), "2026-12-29 23:30:00");
}

TEST_F(HeadlessDriverTest, ClockMovesTheLocalTimeAndPrintsIt) {
    engine::Clock::TimePoint start;
    ASSERT_TRUE(engine::Clock::ParseLocalString("2026-12-29 23:30:00", start));
    // Sets a known time just before midnight, so the first move also has to change the date.
    engine::Clock::Set(start);
    EXPECT_TRUE(Run("clock +3600"));
    EXPECT_EQ(Output(), "= 2026-12-30 00:30:00\n");
    EXPECT_TRUE(Run("clock -60"));
    EXPECT_EQ(Output(), "= 2026-12-30 00:29:00\n");
    // 3600 forward and 60 back make 3540. The comparison is exact, so a clock that was set must
    // not run on by itself between the commands.
    EXPECT_EQ(engine::Clock::Now(), start + std::chrono::seconds(3540));
}

TEST_F(HeadlessDriverTest, DebugAndGameCommandsRunThroughTheConsole) {
    std::vector<std::string> received;
    engine::Console::RegisterCommand(
        "debug add-gold",
        [&](const std::vector<std::string>& args) {
            // An invalid_argument is reported as a wrong form, with the usage text registered
            // below in front of the message; the runtime_error of skip-wave is printed with its
            // message alone.
            if (args.size() != 1) throw std::invalid_argument("one amount");
            received = args;
            return std::string("gold 105");
        },
        "debug add-gold N");
    engine::Console::RegisterCommand("skip-wave", [](const std::vector<std::string>&) -> std::string {
        throw std::runtime_error("no wave is running");
    });

    EXPECT_TRUE(Run("debug add-gold 5"));
    // The command receives just what follows its two-word name.
    EXPECT_EQ(received, std::vector<std::string>{"5"});
    EXPECT_EQ(Output(), "= gold 105\n");

    EXPECT_FALSE(Run("debug add-gold"));
    EXPECT_EQ(Output(), "[error] line 2: debug: expected 'debug add-gold N': one amount\n");
    // An option that is not registered is answered with the known ones, named without the "debug"
    // they were registered under.
    EXPECT_FALSE(Run("debug add-silver 5"));
    EXPECT_EQ(Output(), "[error] line 3: debug: unknown debug option add-silver (known: add-gold)\n");
    EXPECT_FALSE(Run("skip-wave"));
    EXPECT_EQ(Output(), "[error] line 4: skip-wave: no wave is running\n");
}

TEST_F(HeadlessDriverTest, StatePrintsTheRegisteredSectionsOnOneLine) {
    // The section is given as a function that returns its value; the result is printed as compact
    // JSON on a single line.
    engine::Console::RegisterState("heroes", [] { return nlohmann::json::array({"Archer", "Healer"}); });
    engine::Console::RegisterState("wave", [] { return nlohmann::json{{"number", 2}}; });
    EXPECT_TRUE(Run("state"));
    EXPECT_EQ(Output(), "= {\"heroes\":[\"Archer\",\"Healer\"],\"wave\":{\"number\":2}}\n");
}

TEST_F(HeadlessDriverTest, RunStopsAtTheFirstFailureAndStillQuits) {
    Tower& tower = Create("Keep").AddComponent<Tower>();
    std::istringstream script("frames 1\nset-pref stage int 2\nbogus\nframes 5\n");
    EXPECT_EQ(Driver().Run(script), 1);
    // One frame from the first line; the "frames 5" after the bad command must not run.
    EXPECT_EQ(scene.time().frameCount, 1u);
    // A failed run still tells the scene that the game quits, and does so once.
    EXPECT_EQ(tower.quitCount, 1);
    EXPECT_EQ(Output(), "[error] line 3: bogus: unknown command\n");
    EXPECT_EQ(engine::PreferenceStore(dir / "prefs.json").GetInt("stage"), 2);
}

TEST_F(HeadlessDriverTest, QuitStopsReadingAndEndOfInputQuitsToo) {
    Tower& tower = Create("Keep").AddComponent<Tower>();
    {
        std::istringstream script("frames 2\nquit\nframes 3\n");
        EXPECT_EQ(Driver().Run(script), 0);
        // Tells the two ways to end apart: true after a quit command, false below, where the input
        // just runs out. Both return 0.
        EXPECT_TRUE(driver->quitRequested());
        EXPECT_EQ(scene.time().frameCount, 2u);
        EXPECT_EQ(tower.quitCount, 1);
        EXPECT_TRUE(engine::Application::isQuitting);
        // Run read two lines of its script before it stopped, so this one is counted as the third.
        EXPECT_FALSE(driver->RunLine("frames 1"));
        EXPECT_EQ(Output(), "[error] line 3: frames: the game has already quit\n");
    }
    {
        std::istringstream script("frames 1\n\n# done\n");
        EXPECT_EQ(Driver().Run(script), 0);
        EXPECT_FALSE(driver->quitRequested());
        // The tower belongs to the scene and outlives the first driver, so the second quit brings
        // its count to 2.
        EXPECT_EQ(tower.quitCount, 2);
        EXPECT_EQ(Output(), "");
    }
}

// A sequence that breaks one frame after it starts, as a wave reading a stage the content lacks
// would.
class Faulty : public engine::Component {
public:
    void OnBeforeFirstFrame() override { StartSequence(Break()); }
    engine::Sequence Break() {
        // Puts the throw into a later frame, when the engine resumes the sequence and no call of
        // the component is left to catch it.
        co_await engine::NextFrame();
        throw std::out_of_range("vector::_M_range_check");
    }
};

TEST_F(HeadlessDriverTest, AnErrorEscapingASequenceFailsTheCommandAndTheRun) {
    Create("Broken").AddComponent<Faulty>();
    std::istringstream script("frames 1\nframes 3\nframes 5\n");
    EXPECT_EQ(Driver().Run(script), 1);
    // 1 + 3: the failing command still runs its three frames, and the last line of the script is
    // not started.
    EXPECT_EQ(scene.time().frameCount, 4u) << "the run stops at the command that hit it";
    const std::string output = Output();
    EXPECT_NE(output.find("[error] line 2: frames: the game hit an error: Sequence ended by an error: "
                          "vector::_M_range_check\n"),
              std::string::npos)
        << output;
}

TEST_F(HeadlessDriverTest, SavesThatDoNotReachTheDiskFailTheCommandsAndTheRun) {
    EXPECT_TRUE(Run("set-pref stage int 1"));
    engine::Storage::FailNextWrite(engine::Storage::FailAt::Write, -1);  // the disk is full from here on
    // The value changes in memory although the command fails: prefs shows 2 afterwards, while the
    // file keeps the 1 written before.
    EXPECT_FALSE(Run("set-pref stage int 2"));
    EXPECT_NE(Output().find("[error] line 2: set-pref: the preferences could not be saved: cannot write "),
              std::string::npos);
    EXPECT_TRUE(Run("prefs"));
    EXPECT_EQ(Output(), "= {\"stage\":2}\n") << "the player's data in memory is kept";
    // Quitting has to write the value still unsaved, so it fails for the same reason.
    EXPECT_FALSE(Run("quit"));
    EXPECT_NE(Output().find("[error] line 4: quit: the preferences could not be saved"), std::string::npos);
    EXPECT_EQ(engine::PreferenceStore(dir / "prefs.json").GetInt("stage"), 1) << "the old file is whole";
    engine::Storage::FailNextWrite(engine::Storage::FailAt::Nothing);

    // The end of a script fails the same way.
    Driver();
    EXPECT_TRUE(Run("set-pref stage int 3"));
    // Fails at a later step than before, when the written data is synced; the file must again keep
    // its old content, here the 3.
    engine::Storage::FailNextWrite(engine::Storage::FailAt::Sync, -1);
    prefs.SetInt("stage", 4);  // changed by the game, waiting for the next save
    std::istringstream rest("frames 1\n");
    EXPECT_EQ(driver->Run(rest), 1);
    // No line number in this message: the failure belongs to the end of the script and not to a
    // command.
    EXPECT_NE(Output().find("[error] the preferences could not be saved: cannot write "), std::string::npos);
    engine::Storage::FailNextWrite(engine::Storage::FailAt::Nothing);
    EXPECT_EQ(engine::PreferenceStore(dir / "prefs.json").GetInt("stage"), 3);
}

TEST_F(HeadlessDriverTest, AStopSignalEndsTheRunAndWritesTheSaveStillWaiting) {
    EXPECT_TRUE(Run("set-pref stage int 1"));
    prefs.Tick(0);
    prefs.SetInt("stage", 2);
    prefs.Save();  // inside the quarter second after the last write: it waits
    // Without a save still waiting, the last check would pass whether or not the stop writes
    // anything, so the test ends here if the store is not dirty.
    ASSERT_TRUE(prefs.dirty());
    // Called directly in place of a real signal. The request is made before Run starts, so Run has
    // to look for it before it carries out the first line.
    HeadlessDriver::RequestStop(SIGTERM);
    std::istringstream script("frames 1\n");
    const int status = driver->Run(script);
    // The request is static and outlasts the driver; left in place, it would stop the runs of
    // later tests.
    HeadlessDriver::RequestStop(0);
    // The shell's convention for a program ended by a signal: 128 + 15 = 143 for SIGTERM.
    EXPECT_EQ(status, 128 + SIGTERM);
    EXPECT_EQ(scene.time().frameCount, 0u) << "no command ran after the signal";
    EXPECT_EQ(engine::PreferenceStore(dir / "prefs.json").GetInt("stage"), 2);
}

}  // namespace
