// The window at every shape a player may give it and at every amount the counters reach: what
// the window says of its UI (`ui-report`) is checked element by element. Every element lies in
// the game's portrait frame, every text inside its own box, no text runs into another or into a
// button it does not belong to, and every text stands out from what is drawn behind it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/ProgramRun.h"
#include "support/TempDir.h"
#include "support/Xvfb.h"

namespace {

constexpr double kLeast = 4.5;      // the contrast every text keeps against what is behind it
constexpr double kTolerance = 1.0;  // window pixels of rounding
constexpr double kFaint = 0.35;     // a button this transparent shows what lies under it

struct Box {
    double x = 0, y = 0, w = 0, h = 0;
    static Box Of(const nlohmann::json& j) { return {j.at(0), j.at(1), j.at(2), j.at(3)}; }
    bool Inside(const Box& o, double slack = kTolerance) const {
        return x >= o.x - slack && y >= o.y - slack && x + w <= o.x + o.w + slack && y + h <= o.y + o.h + slack;
    }
    // The part both cover, when it is more than a pixel each way.
    bool Meets(const Box& o, Box& common) const {
        const double x0 = std::max(x, o.x), y0 = std::max(y, o.y);
        const double x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
        common = {x0, y0, x1 - x0, y1 - y0};
        return common.w > kTolerance && common.h > kTolerance;
    }
};

std::ostream& operator<<(std::ostream& out, const Box& b) {
    return out << "[" << b.x << ", " << b.y << ", " << b.w << ", " << b.h << "]";
}

struct Element {
    std::string name, text;
    int parent = -1;
    Box rect, box;
    bool button = false, flying = false, solid = false, shade = false, isText = false;
    double contrast = 0, alpha = 1;
};

std::vector<Element> Elements(const std::string& report) {
    std::vector<Element> out;
    for (const nlohmann::json& j : nlohmann::json::parse(report)) {
        Element e;
        e.name = j.at("name");
        e.parent = j.at("parent");
        e.rect = Box::Of(j.at("rect"));
        e.button = j.at("button");
        e.flying = j.at("flying");
        e.solid = j.at("solid");
        e.alpha = j.at("alpha");
        e.shade = j.at("shade");
        if (j.contains("text")) {
            e.isText = true;
            e.text = j.at("text");
            e.box = Box::Of(j.at("box"));
            e.contrast = j.at("contrast");
        }
        out.push_back(std::move(e));
    }
    return out;
}

// The problems a player would see on one screen, one a line; none when it reads cleanly.
std::vector<std::string> Problems(const std::vector<Element>& all) {
    std::vector<std::string> problems;
    const auto say = [&](const std::string& what) {
        if (std::find(problems.begin(), problems.end(), what) == problems.end()) problems.push_back(what);
    };
    const auto ancestorOf = [&](std::size_t a, std::size_t b) {
        for (int i = all[b].parent; i >= 0; i = all[static_cast<std::size_t>(i)].parent)
            if (static_cast<std::size_t>(i) == a) return true;
        return false;
    };
    // A part of element i that something solid drawn after it (not around it, not `other`) hides.
    const auto hidden = [&](std::size_t i, const Box& part, std::size_t other = SIZE_MAX) {
        for (std::size_t k = i + 1; k < all.size(); ++k)
            if (k != other && all[k].solid && !ancestorOf(k, i) && part.Inside(all[k].rect, 0.5)) return true;
        return false;
    };
    // What a page's shade dims is the page's background: it is not read while the page is open.
    const auto dimmed = [&](std::size_t i) {
        for (std::size_t k = i + 1; k < all.size(); ++k)
            if (all[k].shade && !ancestorOf(k, i) && all[i].rect.Inside(all[k].rect, 0.5)) return true;
        return false;
    };
    const Box frame = all.front().rect;  // the canvas: the game's frame in the window
    std::vector<std::size_t> texts;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const Element& e = all[i];
        if (e.parent < 0) continue;
        std::ostringstream where;
        if (!e.flying && !e.rect.Inside(frame)) {
            where << e.name << " " << e.rect << " lies outside the game's frame " << frame;
            say(where.str());
        }
        if (!e.isText || e.box.w <= 0) continue;
        if (hidden(i, e.box) || dimmed(i)) continue;  // under a page that covers or dims it
        texts.push_back(i);
        if (!e.box.Inside(e.rect)) {
            where << e.name << " '" << e.text << "' " << e.box << " runs out of its box " << e.rect;
            say(where.str());
        }
        if (e.contrast < kLeast) say(e.name + " '" + e.text + "' has a contrast of " + std::to_string(e.contrast));
    }
    for (std::size_t a = 0; a < texts.size(); ++a)
        for (std::size_t b = a + 1; b < texts.size(); ++b) {
            Box common;
            const Element &first = all[texts[a]], &second = all[texts[b]];
            if (first.box.Meets(second.box, common) && !hidden(texts[a], common))
                say(first.name + " '" + first.text + "' and " + second.name + " '" + second.text + "' overlap");
        }
    for (const std::size_t t : texts)
        for (std::size_t k = 0; k < all.size(); ++k) {
            Box common;
            // A text wholly on a button is that button's caption; one that reaches over its edge runs into it.
            if (!all[k].button || all[k].alpha < kFaint || dimmed(k) || k == t || ancestorOf(k, t) ||
                all[t].box.Inside(all[k].rect, 0) || !all[t].box.Meets(all[k].rect, common))
                continue;
            if (!hidden(std::min(k, t), common, std::max(k, t)))
                say(all[t].name + " '" + all[t].text + "' runs into the button " + all[k].name);
        }
    return problems;
}

// The checks themselves, on screens made up for them: each fault is found, a clean screen passes.
TEST(WindowLayout, TheChecksFindEachFault) {
    const auto screen = [](const std::string& elements) {
        return Elements(
            R"([{"name":"Canvas","parent":-1,"rect":[100,0,300,600],"button":false,"flying":false,"alpha":1,"shade":false,)"
            R"("solid":false},)" +
            elements + "]");
    };
    const std::string panel = R"({"name":"Panel","parent":0,"rect":[110,10,200,200],"button":false,)"
                              R"("flying":false,"alpha":1,"shade":false,"solid":true})";
    const auto text = [](const std::string& name, const std::string& rect, const std::string& box, double contrast,
                         int parent = 1) {
        return R"({"name":")" + name + R"(","parent":)" + std::to_string(parent) + R"(,"rect":)" + rect +
               R"(,"button":false,"flying":false,"alpha":1,"shade":false,"solid":false,"text":"t","box":)" + box +
               R"(,"contrast":)" + std::to_string(contrast) + "}";
    };
    const std::string clean = panel + "," + text("A", "[120,20,100,40]", "[130,25,80,30]", 7) + "," +
                              text("B", "[120,70,100,40]", "[130,75,80,30]", 5);
    EXPECT_TRUE(Problems(screen(clean)).empty()) << testing::PrintToString(Problems(screen(clean)));
    const struct {
        const char* fault;
        std::string elements;
        const char* found;
    } cases[] = {
        {"an element on the bars beside the frame",
         R"({"name":"Bar","parent":0,"rect":[20,10,60,60],"button":false,"flying":false,"alpha":1,"shade":false,"solid":true})",
         "outside the game's frame"},
        {"a text wider than its box", panel + "," + text("A", "[120,20,100,40]", "[115,25,120,30]", 7),
         "runs out of its box"},
        {"two texts on one place",
         panel + "," + text("A", "[120,20,100,40]", "[130,25,80,30]", 7) + "," +
             text("B", "[120,40,100,40]", "[130,45,80,30]", 7),
         "overlap"},
        {"a text too faint", panel + "," + text("A", "[120,20,100,40]", "[130,25,80,30]", 3.2), "contrast of 3.2"},
        {"a text over a button beside it",
         panel + "," + text("A", "[120,20,100,40]", "[130,25,80,30]", 7) + "," +
             R"({"name":"Go","parent":1,"rect":[200,30,80,60],"button":true,"flying":false,"alpha":1,"shade":false,"solid":true})",
         "runs into the button Go"},
    };
    for (const auto& c : cases) {
        const std::vector<std::string> found = Problems(screen(c.elements));
        ASSERT_EQ(found.size(), 1u) << c.fault << ": " << testing::PrintToString(found);
        EXPECT_NE(found.front().find(c.found), std::string::npos) << c.fault << ": " << found.front();
    }
    // A button all but transparent lets the text under it be read: a tab's caption under a dimmed
    // page button.
    const std::string faint =
        clean + "," +
        R"({"name":"Dim","parent":1,"rect":[120,20,100,40],"button":true,"flying":false,"alpha":0.1,"shade":false,"solid":false})";
    EXPECT_TRUE(Problems(screen(faint)).empty()) << testing::PrintToString(Problems(screen(faint)));
    // A page that covers the screen hides what is under it: those texts are not read.
    const std::string covered = clean + "," + text("C", "[120,20,100,40]", "[130,25,80,30]", 1.1) + "," +
                                R"({"name":"Page","parent":0,"rect":[100,0,300,600],"button":false,)"
                                R"("flying":false,"alpha":1,"shade":false,"solid":true})";
    EXPECT_TRUE(Problems(screen(covered)).empty()) << testing::PrintToString(Problems(screen(covered)));
}

// The game's assets with the silver a run starts with (a whole amount) set, so that the run's
// counter shows as many digits from the start.
std::filesystem::path AssetsStartingWith(const std::filesystem::path& dir, long silver) {
    const std::filesystem::path assets = dir / "assets";
    std::filesystem::copy(HERODEFENCE_SOURCE_ASSETS, assets, std::filesystem::copy_options::recursive);
    const std::filesystem::path other = assets / "Configs" / "ConfigurableSettings" / "OtherConfigurableSettings.json";
    nlohmann::json settings = nlohmann::json::parse(std::ifstream(other));
    settings["SilverOnGameStart"] = silver;
    std::ofstream(other) << settings.dump();
    return assets;
}

TEST(WindowLayout, EveryScreenReadsCleanlyAtEveryShapeAndAmount) {
    const test::Xvfb xvfb;
    ASSERT_FALSE(xvfb.display().empty()) << "Xvfb could not start (scripts/install-deps.sh installs it)";
    // Portrait (the reference and twice it), landscape, square and very tall.
    const std::vector<std::pair<int, int>> shapes{{540, 960}, {1080, 1920}, {960, 540}, {900, 900}, {400, 1400}};
    // The amounts every counter is read at: none, just under a thousand, five digits, seven.
    const struct {
        const char* name;
        double amount;
    } amounts[] = {{"0", 0}, {"999.9", 999.9}, {"12345.6", 12345.6}, {"1234567", 1234567}};
    for (const auto& a : amounts) {
        const test::TempDir dir;
        std::vector<std::string> screens;  // the name of each report, in order
        std::string script = "frames 10\n";
        if (a.amount > 0) script += "debug add-gold " + std::string(a.name) + "\ndebug add-diamonds " + a.name + "\n";
        script += "advance 1.5\n";  // the coins have landed
        const auto look = [&](const std::string& screen) {
            for (const auto& [w, h] : shapes) {
                const std::string shape = std::to_string(w) + "x" + std::to_string(h);
                script += "window-size " + std::to_string(w) + " " + std::to_string(h) + "\nframes 2\n";
                script += "screenshot " + (dir / (screen + "-" + shape + ".png")).string() + "\nui-report\n";
                screens.push_back(screen + " at " + shape + " with " + a.name);
            }
            script += "window-size 540 960\nframes 2\n";
        };
        look("menu");
        script += "click ChestOpenButton\nadvance 0.5\n";
        look("chest");
        script += "click ChestCloseButton\nadvance 0.5\nclick MenuExploreButton\nadvance 0.5\n";
        look("shop");
        script += "click MenuTalentsButton\nadvance 0.5\n";
        look("talents");
        script += "click MenuMainButton\nadvance 0.5\nclick MenuHistoryButton\nadvance 0.5\n";
        look("history");
        script += "click HistoryCloseButton\nadvance 0.5\nclick MenuStartButton\nadvance 1.5\n";
        look("offer");
        script += "debug start-wave\nadvance 6\n";
        look("run");
        script += "click ParametersPageButton1\nclick ParametersHeroButtonHealer\nadvance 0.5\n";
        look("defence-page");
        script += "key Tab\nframes 2\n";
        look("meters");
        script += "key Tab\nframes 2\nclick PauseButton\nadvance 0.5\n";
        look("pause");
        script += "click ContinueButton\ndebug damage-heroes 100000\nadvance 2\n";
        look("end");
        script += "quit\n";
        test::WriteFile(dir / "look.txt", script);
        const test::Outcome run =
            test::RunProgram("--seed 5 --data-dir '" + (dir / "data").string() + "' --assets '" +
                                 AssetsStartingWith(dir.path(), std::lround(std::floor(a.amount))).string() +
                                 "' --script '" + (dir / "look.txt").string() + "'",
                             "env DISPLAY=" + xvfb.display() + " SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0");
        ASSERT_EQ(run.status, 0) << run.output.substr(
            run.output.rfind("[error]") == std::string::npos ? 0 : run.output.rfind("[error]"));
        std::vector<std::string> reports;
        for (const std::string& line : test::ResultLines(run.output))
            if (line.rfind("[{", 0) == 0) reports.push_back(line);
        ASSERT_EQ(reports.size(), screens.size()) << a.name;
        for (std::size_t i = 0; i < reports.size(); ++i) {
            const std::vector<Element> elements = Elements(reports[i]);
            ASSERT_GT(elements.size(), 20u) << screens[i];
            for (const std::string& problem : Problems(elements)) ADD_FAILURE() << screens[i] << ": " << problem;
        }
    }
}

}  // namespace
