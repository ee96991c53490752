// The desktop window under a virtual display: a script plays the start of a run and takes
// screenshots, and the pictures must show the game.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/RunHistory.h"
#include "scene/SceneNames.h"
#include "support/ProgramRun.h"
#include "support/TempDir.h"
#include "support/Xvfb.h"

namespace {

using test::RunProgram;

// Drives the real program in a window on a virtual X display and judges it from outside, by its
// exit status, its printed result lines and its screenshots. Each test builds a script as text,
// runs it, then pairs the printed rectangles with the names it asked for and loads the pictures
// from the same temporary directory. Window coordinates serve directly as pixel positions, so the
// pictures must have exactly this size before a pixel is looked up. The order of script commands
// matters throughout: an answer is recognised by its place among the others, and it describes the
// screen as it was at that moment.
constexpr int kWindowWidth = 540, kWindowHeight = 960;

// Pixels lie row after row with no padding, whatever the padding of the surface they came from. At
// does not check its arguments, so callers keep x below width and y below height; at width 540,
// the pixel x 10, y 2 has index 2 * 540 + 10 = 1090.
struct Picture {
    int width = 0, height = 0;
    std::vector<Uint32> pixels;  // 0xAARRGGBB
    Uint32 At(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
    }
};

// A file that can't be read or converted gives a picture of 0 by 0, which callers notice by
// comparing the size with the window's.
Picture Load(const std::filesystem::path& file) {
    Picture picture;
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) return picture;
    // One fixed pixel format makes the shifts in Red, Green and Blue right for whatever layout the
    // image was decoded to.
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    // Freed before the result of the conversion is tested, so the early return below leaks
    // nothing.
    SDL_FreeSurface(loaded);
    if (!surface) return picture;
    picture.width = surface->w;
    picture.height = surface->h;
    for (int y = 0; y < surface->h; ++y) {
        // Rows start pitch bytes apart, which can be more than four times the width, so the step
        // is made on a byte pointer before the cast. Only w pixels are then copied, which leaves
        // the padding behind.
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        picture.pixels.insert(picture.pixels.end(), row, row + surface->w);
    }
    SDL_FreeSurface(surface);
    return picture;
}

// The channels come back as int, so that a difference of two can go below zero. For 0xFF336699 the
// three give 51, 102 and 153; the alpha byte is ignored.
int Red(Uint32 p) { return static_cast<int>((p >> 16) & 0xFF); }
int Green(Uint32 p) { return static_cast<int>((p >> 8) & 0xFF); }
int Blue(Uint32 p) { return static_cast<int>(p & 0xFF); }

// The grass of the field: clearly more green than red or blue.
bool LooksLikeGround(Uint32 p) { return Green(p) > Red(p) + 25 && Green(p) > Blue(p) + 25; }

// The share, from 0 to 1, of pixels whose three channel differences add up to more than 30, so
// slight shading doesn't count. A pixel off by 10 in each channel sums to 30 and still counts as
// equal. Both pictures must have the same size and not be empty: b is read at a's indices, and a's
// pixel count is the divisor.
double ShareDiffering(const Picture& a, const Picture& b) {
    std::size_t differing = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) {
        const Uint32 p = a.pixels[i], q = b.pixels[i];
        if (std::abs(Red(p) - Red(q)) + std::abs(Green(p) - Green(q)) + std::abs(Blue(p) - Blue(q)) > 30) ++differing;
    }
    return static_cast<double>(differing) / static_cast<double>(a.pixels.size());
}

// A rectangle in whole window pixels, with y growing downwards. The right and bottom edges are
// exclusive for Overlaps: a box at x 0 with width 10 and one at x 10 only touch and don't overlap.
// Inside accepts shared edges, so a box lies inside itself.
struct Box {
    std::string name;
    int x = 0, y = 0, w = 0, h = 0;
    bool Overlaps(const Box& o) const { return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h; }
    bool Inside(const Box& o) const { return x >= o.x && y >= o.y && x + w <= o.x + o.w && y + h <= o.y + o.h; }
};

// The answers of `rect NAME` (four whole numbers) in the order the script asked, named.
std::map<std::string, Box> Rects(const std::vector<std::string>& results, const std::vector<std::string>& names) {
    // Names are matched by order alone, so a missing answer would shift the later ones. Callers
    // therefore compare the map's size with the number of names asked, which also requires the
    // names to be distinct, as a repeated one overwrites its entry.
    std::map<std::string, Box> boxes;
    std::size_t next = 0;
    for (const std::string& line : results) {
        std::istringstream in(line);
        Box b;
        std::string rest;
        // Just four integers with nothing after them count, which passes over the other answers in
        // the output. "10 20 30 4.5" reads 4 as the height, finds ".5" left over and is skipped;
        // the two numbers of a `project` answer fail at the third. The last test keeps names[next]
        // within range.
        if (!(in >> b.x >> b.y >> b.w >> b.h) || (in >> rest) || next >= names.size()) continue;
        b.name = names[next++];
        boxes[b.name] = b;
    }
    return boxes;
}

// The game's own assets with the first stage cut to one short wave, so that a script reaches the
// stage's end in a few seconds.
std::filesystem::path OneWaveStage(const std::filesystem::path& dir) {
    // The whole tree is copied because the program takes one assets directory, and the edit below
    // must not reach the source assets.
    const std::filesystem::path assets = dir / "assets";
    std::filesystem::copy(HERODEFENCE_SOURCE_ASSETS, assets, std::filesystem::copy_options::recursive);
    const std::filesystem::path waves = assets / "Configs" / "Waves" / "GameWavesConfig.json";
    nlohmann::json config = nlohmann::json::parse(std::ifstream(waves));
    auto& first = config["stages"][0]["waves"];
    // Keeps the wave at index 0 and drops the rest; the stage must have at least one wave for
    // begin() + 1 to be valid.
    first.erase(first.begin() + 1, first.end());
    first[0]["waveDuration"] = 3;
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // caller starts the program on it.
    std::ofstream(waves) << config.dump();
    return assets;
}

// Estimates how varied a picture is from every 97th pixel, about 5,345 samples of a 540 by 960
// window. As 97 doesn't divide the width, the samples move to other columns from row to row. The
// mask drops alpha and the low four bits of each channel, so near shades merge: 0x123456 and
// 0x1F3A5C both become 0x103050.
std::size_t DistinctColours(const Picture& p) {
    std::map<Uint32, int> seen;
    for (std::size_t i = 0; i < p.pixels.size(); i += 97) ++seen[p.pixels[i] & 0xF0F0F0];
    return seen.size();
}

// Two runs share one map of pictures: the first visits seven screens, the second adds three and
// reports where their parts lie. The last loop compares all ten with one another, so a click that
// failed to change the screen shows up as two pictures alike.
TEST(Window, AScriptPlaysARunAndItsScreenshotsShowTheGame) {
    // Must outlive both program runs, which draw on its display.
    const test::Xvfb xvfb;
    ASSERT_FALSE(xvfb.display().empty()) << "Xvfb could not start (scripts/install-deps.sh installs it)";
    const test::TempDir dir;
    const auto shot = [&](const char* name) { return (dir / name).string(); };
    // The `project` commands follow the wave's screenshot with no `advance` between them, so the
    // positions they print belong to the moment in wave.png. Moving them after the pause or
    // another advance would compare them with the wrong picture.
    test::WriteFile(dir / "play.txt",
                    "frames 10\n"
                    "screenshot " +
                        shot("menu.png") +
                        "\n"
                        "click MenuStartButton\n"
                        "advance 1.5\n"
                        "screenshot " +
                        shot("offer.png") +
                        "\n"
                        "debug start-wave\n"
                        "advance 7\n"
                        "screenshot " +
                        shot("wave.png") +
                        "\n"
                        "project Swordsman\nproject Archer\nproject Wizard\nproject Healer\nproject EnemyEasy\n"
                        "click PauseButton\n"
                        "advance 0.5\n"
                        "screenshot " +
                        shot("pause.png") +
                        "\n"
                        "click ContinueButton\n"
                        "debug damage-heroes 100000\n"
                        "advance 2\n"
                        "screenshot " +
                        shot("end.png") +
                        "\n"
                        "click EndGameButton\n"
                        "advance 1\n"
                        "click MenuExploreButton\n"
                        "advance 0.5\n"
                        "screenshot " +
                        shot("shop.png") +
                        "\n"
                        "click MenuMainButton\n"
                        "advance 0.5\n"
                        "click ChestOpenButton\n"
                        "advance 0.5\n"
                        "screenshot " +
                        shot("chest.png") +
                        "\n"
                        "quit\n");
    // SDL's dummy audio driver lets the window run on a machine with no sound device.
    const test::Outcome run = RunProgram(
        "--seed 5 --data-dir '" + (dir / "data").string() + "' --script '" + (dir / "play.txt").string() + "'",
        // The display and driver libraries keep a few allocations until exit that
        // the leak checker reports; our own code's leaks are checked by every other test.
        "env DISPLAY=" + xvfb.display() + " SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0");
    ASSERT_EQ(run.status, 0) << run.output;
    const std::vector<std::string> results = test::ResultLines(run.output);
    // HERODEFENCE_KEEP_SCREENSHOTS=DIR keeps the wave's picture: the game's published screenshot.
    if (const char* keep = std::getenv("HERODEFENCE_KEEP_SCREENSHOTS"); keep && *keep)
        std::filesystem::copy_file(dir / "wave.png", std::filesystem::path(keep) / "wave.png",
                                   std::filesystem::copy_options::overwrite_existing);

    // Every screenshot has the window's size and shows more than one flat colour.
    std::map<std::string, Picture> pictures;
    // Checks each picture and puts it into the shared map under its file name, the key by which
    // later checks find it. A single flat colour would give one distinct colour, far below the 40
    // that must be exceeded.
    const auto load = [&](std::initializer_list<const char*> names) {
        for (const char* name : names) {
            Picture p = Load(dir / name);
            ASSERT_EQ(p.width, kWindowWidth) << name;
            ASSERT_EQ(p.height, kWindowHeight) << name;
            EXPECT_GT(DistinctColours(p), 40u) << name;
            pictures[name] = std::move(p);
        }
    };
    load({"menu.png", "offer.png", "wave.png", "pause.png", "end.png", "shop.png", "chest.png"});

    // The heroes, and an enemy of the wave, stand where the camera puts them: not on bare ground.
    std::vector<std::string> positions;
    // Picks out the `project` answers: a leading digit, a space and no decimal point. A position
    // such as "-5 480", off the left edge, is left out here and makes the count below fall short
    // of five. The cast is there because isdigit is undefined for a negative char.
    for (const std::string& line : results)
        if (!line.empty() && std::isdigit(static_cast<unsigned char>(line.front())) &&
            line.find(' ') != std::string::npos && line.find('.') == std::string::npos)
            positions.push_back(line);
    // Four heroes and one enemy were asked for.
    ASSERT_EQ(positions.size(), 5u) << run.output;
    const Picture& wave = pictures["wave.png"];
    for (const std::string& position : positions) {
        std::istringstream in(position);
        int x = -1, y = -1;
        in >> x >> y;
        // Stops at a position outside the window, since At would otherwise read past the pixels.
        ASSERT_TRUE(x >= 0 && x < kWindowWidth && y >= 0 && y < kWindowHeight) << position;
        EXPECT_FALSE(LooksLikeGround(wave.At(x, y))) << "nobody is drawn at " << position;
    }

    // A second run, on a stage of one short wave: a talent tree, the run screen with its hero
    // cards, statistics and parameters panel, and the stage's end. Where each part lies is asked
    // of the window, and what must not overlap does not.
    const std::vector<std::string> heroes{"Swordsman", "Archer", "Wizard", "Healer"};
    // The names in the order of their `rect` commands, which is what Rects needs to label the
    // answers.
    std::vector<std::string> asked;
    std::string script = "frames 10\nclick MenuTalentsButton\nadvance 0.5\nscreenshot " + shot("talents.png") + "\n";
    // Adds the name and the command together. A `rect` written straight into the script would put
    // every later name on the wrong box.
    const auto rect = [&](const std::string& name) {
        asked.push_back(name);
        script += "rect " + name + "\n";
    };
    // Asked while the talents page is open, before the script moves on: each group of parts is
    // measured on the screen it belongs to.
    rect("TalentsPanel");
    for (const std::string& hero : heroes) rect("TalentHeroButton" + hero);
    script += "click MenuMainButton\nadvance 0.5\nclick MenuStartButton\nadvance 1.5\n";
    rect("UpgradeCardsPanelPagePanel");
    rect("RerollButton");
    rect("SkipButton");
    // The parameters page and the hero are chosen before the picture and the measurements, so both
    // describe the same state of the panel.
    script +=
        "debug start-wave\nadvance 1\nclick ParametersPageButton1\nclick ParametersHeroButtonArcher\nadvance 0.5\n"
        "screenshot " +
        shot("hud.png") + "\n";
    // Parts of the run screen that must each have their own place.
    std::vector<std::string> apart{"RunTopBar",
                                   "WaveProgressImage",
                                   "ExperienceText",
                                   "ExperienceBar",
                                   "AverageEnemyAttackDamageTextChip",
                                   "AverageEnemyHealthTextChip",
                                   "HeroParametersBack",
                                   "ParametersPanel",
                                   "HealthRedBar"};
    // With the four cards the list has 13 parts, which makes 78 pairs to compare.
    for (const std::string& hero : heroes) apart.push_back("HeroCard" + hero);
    for (const std::string& name : apart) rect(name);
    // The top bar's counters, their captions and the round buttons beside them.
    const std::vector<std::string> topBar{
        "SilverTextCaption",  "SilverText",   "InGameGoldTextCaption", "InGameGoldText", "InGameDiamondsTextCaption",
        "InGameDiamondsText", "MetersButton", "GameSpeedButton",       "PauseButton"};
    for (const std::string& name : topBar) rect(name);
    // Parts of the parameters panel, which must lie inside it.
    std::vector<std::string> inPanel{"ParametersPageButton0", "ParametersPageButton1", "ParametersPageButton2",
                                     "ParametersCardHealth", "ParametersCardDefensePercent"};
    for (const std::string& hero : heroes) inPanel.push_back("ParametersHeroButton" + hero);
    for (const std::string& name : inPanel) rect(name);
    // Enemies appear over time, so one blow would miss the later ones. Eight rounds a second apart
    // outlast the three-second wave and strike down whatever has appeared since the last round.
    for (int i = 0; i < 8; ++i) script += "advance 1\ndebug damage-enemies 100000\n";
    script += "screenshot " + shot("stage.png") + "\n";
    rect("StageCompletedPagePanel");
    rect(names::StageCompletedMenuButton);
    script += "quit\n";
    test::WriteFile(dir / "stage.txt", script);
    // A data directory of its own keeps what the first run saved from changing the start of this
    // one.
    const test::Outcome second =
        RunProgram("--seed 5 --data-dir '" + (dir / "data2").string() + "' --assets '" +
                       OneWaveStage(dir.path()).string() + "' --script '" + (dir / "stage.txt").string() + "'",
                   "env DISPLAY=" + xvfb.display() + " SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0");
    ASSERT_EQ(second.status, 0) << second.output;
    const std::map<std::string, Box> boxes = Rects(test::ResultLines(second.output), asked);
    // Equal counts mean that each name got its answer, so the lookups with at() below find their
    // boxes.
    ASSERT_EQ(boxes.size(), asked.size()) << second.output;
    const auto inside = [&](const std::string& part, const std::string& whole) {
        EXPECT_TRUE(boxes.at(part).Inside(boxes.at(whole))) << part << " reaches out of " << whole;
    };
    for (const std::string& hero : heroes) inside("TalentHeroButton" + hero, "TalentsPanel");
    inside("RerollButton", "UpgradeCardsPanelPagePanel");
    inside("SkipButton", "UpgradeCardsPanelPagePanel");
    // Starting b after a takes each pair once and never compares a part with itself. The two lists
    // are compared only within themselves, so a counter may lie on the top bar without failing.
    for (std::size_t a = 0; a < apart.size(); ++a)
        for (std::size_t b = a + 1; b < apart.size(); ++b)
            EXPECT_FALSE(boxes.at(apart[a]).Overlaps(boxes.at(apart[b])))
                << apart[a] << " and " << apart[b] << " overlap";
    for (const std::string& name : inPanel) inside(name, "ParametersPanel");
    for (std::size_t a = 0; a < topBar.size(); ++a)
        for (std::size_t b = a + 1; b < topBar.size(); ++b)
            EXPECT_FALSE(boxes.at(topBar[a]).Overlaps(boxes.at(topBar[b])))
                << topBar[a] << " and " << topBar[b] << " overlap";
    inside(names::StageCompletedMenuButton, "StageCompletedPagePanel");

    load({"talents.png", "hud.png", "stage.png"});
    // The panels are drawn where the window says they are: not the field's grass.
    const Picture& hud = pictures["hud.png"];
    // One pixel at the centre stands for the whole panel.
    for (const char* panel : {"ParametersPanel", "HeroParametersBack", "HeroCardArcher"}) {
        const Box& b = boxes.at(panel);
        EXPECT_FALSE(LooksLikeGround(hud.At(b.x + b.w / 2, b.y + b.h / 2))) << panel << " is not drawn";
    }
    // More than 2 % of the pixels must differ, which for 540 by 960 is more than 10,368. A small
    // change, such as a counter moving on, isn't enough.
    for (auto a = pictures.begin(); a != pictures.end(); ++a)
        for (auto b = std::next(a); b != pictures.end(); ++b)
            EXPECT_GT(ShareDiffering(a->second, b->second), 0.02)
                << a->first << " and " << b->first << " look the same";
}

// The hero meters' table on the run screen (Tab shows and hides it) and the menu's history page
// with its chart, from a history of five runs.
TEST(Window, TheMetersTableAndTheHistoryPageShowInTheWindow) {
    // One run covers both pages: the history is written to disk first, and the script then reads
    // its chart in the menu before it starts a fight for the meters.
    const test::Xvfb xvfb;
    ASSERT_FALSE(xvfb.display().empty()) << "Xvfb could not start (scripts/install-deps.sh installs it)";
    const test::TempDir dir;
    const auto shot = [&](const char* name) { return (dir / name).string(); };
    // The history is stored here before the program first starts, so the directory can't be left
    // for the program to create.
    std::filesystem::create_directories(dir / "data");
    // Out of order on purpose for the checks: sorted bars would fail the height test. The largest
    // value, 10, is the top of the chart's axis, so its bar fills the area.
    const std::vector<int> history{4, 8, 2, 6, 10};
    // The entries differ only in their waves and are appended oldest first, so their order in the
    // file is what the chart has to keep.
    for (const int waves : history) {
        RunHistory::Entry entry;
        entry.time = "2026-12-30 10:00:00";
        entry.run.wavesCompleted = waves;
        entry.run.endedBy = "the heroes fell";
        RunHistory::Append(dir / "data" / kRunHistoryFileName, entry);
    }
    std::vector<std::string> asked;
    std::string script = "frames 10\nclick MenuHistoryButton\nadvance 0.5\nscreenshot " + shot("history.png") + "\n";
    const auto rect = [&](const std::string& name) {
        asked.push_back(name);
        script += "rect " + name + "\n";
    };
    rect(names::HistoryWindow);
    rect("HistoryChartArea");
    for (std::size_t i = 0; i < history.size(); ++i) rect("HistoryBar" + std::to_string(i));
    // The pictures field.png and meters.png are separated by just the Tab key and two frames, so a
    // large difference between them comes from the table.
    script +=
        "get RunHistoryPage.titleText\nclick HistoryCloseButton\nadvance 0.5\nclick MenuStartButton\nadvance 1.5\n"
        "click SkipButton\nadvance 8\nscreenshot " +
        shot("field.png") + "\nkey Tab\nframes 2\nscreenshot " + shot("meters.png") + "\n";
    rect(names::HeroMetersPanel);
    rect("ParametersPanel");
    rect("HeroParametersBack");
    rect("TurretHealthBack");
    for (const char* hero : {"Swordsman", "Archer", "Wizard", "Healer"}) rect(std::string("HeroCard") + hero);
    // The order of these answers is relied on below: the table's row must come directly before the
    // Archer's meter, and the `shown` flag must be the last answer of the script.
    script +=
        "get HeroMetersPanel@HeroMetersPanel.row1\nget HeroMeters.Archer\nkey Tab\nframes 2\n"
        "get HeroMetersPanel@HeroMetersPanel.shown\nquit\n";
    test::WriteFile(dir / "meters.txt", script);
    const test::Outcome run = RunProgram(
        "--seed 5 --data-dir '" + (dir / "data").string() + "' --script '" + (dir / "meters.txt").string() + "'",
        "env DISPLAY=" + xvfb.display() + " SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0");
    ASSERT_EQ(run.status, 0) << run.output;
    const std::vector<std::string> results = test::ResultLines(run.output);
    const std::map<std::string, Box> boxes = Rects(results, asked);
    ASSERT_EQ(boxes.size(), asked.size()) << run.output;

    // The chart: a bar a run, standing on one line, as tall as its waves on the axis to 10.
    EXPECT_NE(std::find(results.begin(), results.end(), "Waves completed, last 5 runs"), results.end()) << run.output;
    const Box& area = boxes.at("HistoryChartArea");
    EXPECT_TRUE(area.Inside(boxes.at(names::HistoryWindow)));
    // Bar i belongs to history[i], so the loop checks size, footing and order together.
    for (std::size_t i = 0; i < history.size(); ++i) {
        const Box& bar = boxes.at("HistoryBar" + std::to_string(i));
        EXPECT_TRUE(bar.Inside(area)) << bar.name;
        // Since y grows downwards, y + h is the lower edge; equal lower edges mean that the bars
        // stand on the floor of the chart.
        EXPECT_NEAR(bar.y + bar.h, area.y + area.h, 1) << bar.name;
        // In an area 200 pixels high, a run of 4 waves needs a bar of 200 * 4 / 10 = 80 pixels,
        // give or take 2 for rounding to whole pixels.
        EXPECT_NEAR(bar.h, area.h * history[i] / 10.0, 2) << bar.name;
        // The first bar has no neighbour to its left.
        if (i > 0) {
            EXPECT_GT(bar.x, boxes.at("HistoryBar" + std::to_string(i - 1)).x) << "oldest first";
        }
    }

    // The meters: the table has its own place beside the run screen's panels and shows the meters.
    const Box& table = boxes.at(names::HeroMetersPanel);
    EXPECT_TRUE(table.Inside({"window", 0, 0, kWindowWidth, kWindowHeight}));
    for (const char* other :
         {"ParametersPanel", "HeroParametersBack", "TurretHealthBack", "HeroCardSwordsman", "HeroCardHealer"})
        EXPECT_FALSE(table.Overlaps(boxes.at(other))) << "the meters table and " << other << " overlap";
    // The meter is printed as a JSON object, recognised by its first key at the very start of the
    // line; rfind with position 0 looks nowhere else.
    const auto archer = std::find_if(results.begin(), results.end(), [](const std::string& line) {
        return line.rfind("{\"charmHitsAbsorbed\"", 0) == 0;
    });
    ASSERT_NE(archer, results.end()) << run.output;
    const nlohmann::json meter = nlohmann::json::parse(*archer);
    // The answer printed just before the meter is the table's row. The chart's title and
    // rectangles come earlier in the output, so there is a line to step back to.
    const std::string row = *(archer - 1);
    // The row's first word, up to the space, must be the damage rounded to a whole number, with
    // halves going up: a meter of 123.5 has to show as 124.
    EXPECT_EQ(row.substr(0, row.find(' ')), std::to_string(std::llround(meter.at("damageDealt").get<double>())))
        << "the Archer's row shows its damage: " << row;
    // Without this, a row and a meter that both stayed at 0 would agree and prove nothing.
    EXPECT_GT(meter.at("damageDealt").get<double>(), 0) << "the archer shot in eight seconds of a wave";
    EXPECT_EQ(results.back(), "false") << "Tab hides it again";

    std::map<std::string, Picture> pictures;
    for (const char* name : {"history.png", "field.png", "meters.png"}) {
        Picture p = Load(dir / name);
        ASSERT_EQ(p.width, kWindowWidth) << name;
        ASSERT_EQ(p.height, kWindowHeight) << name;
        EXPECT_GT(DistinctColours(p), 40u) << name;
        pictures[name] = std::move(p);
    }
    // Drawn where the window says: a bar's middle is the bars' gold, the table's is not the grass.
    const Box& tall = boxes.at("HistoryBar4");
    const Uint32 gold = pictures["history.png"].At(tall.x + tall.w / 2, tall.y + tall.h / 2);
    EXPECT_GT(Red(gold), 200) << std::hex << gold;
    // Tells gold from a merely bright pixel: white has a red of 255 and passes the line above, but
    // fails here because its blue is as high.
    EXPECT_GT(Red(gold), Blue(gold) + 80) << std::hex << gold;
    // Looks eight pixels in from the left edge, halfway down the table.
    EXPECT_FALSE(LooksLikeGround(pictures["meters.png"].At(table.x + 8, table.y + table.h / 2)));
    EXPECT_GT(ShareDiffering(pictures["field.png"], pictures["meters.png"]), 0.02) << "the table is drawn";
}

}  // namespace
