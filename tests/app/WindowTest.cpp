// The desktop window under a virtual display: a script plays the start of a run and takes
// screenshots, and the pictures must show the game.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "support/ProgramRun.h"
#include "support/TempDir.h"
#include "support/Xvfb.h"

namespace {

using test::RunProgram;

constexpr int kWindowWidth = 540, kWindowHeight = 960;

struct Picture {
    int width = 0, height = 0;
    std::vector<Uint32> pixels;  // 0xAARRGGBB
    Uint32 At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)]; }
};

Picture Load(const std::filesystem::path& file) {
    Picture picture;
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) return picture;
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!surface) return picture;
    picture.width = surface->w;
    picture.height = surface->h;
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        picture.pixels.insert(picture.pixels.end(), row, row + surface->w);
    }
    SDL_FreeSurface(surface);
    return picture;
}

int Red(Uint32 p) { return static_cast<int>((p >> 16) & 0xFF); }
int Green(Uint32 p) { return static_cast<int>((p >> 8) & 0xFF); }
int Blue(Uint32 p) { return static_cast<int>(p & 0xFF); }

// The grass of the field: clearly more green than red or blue.
bool LooksLikeGround(Uint32 p) { return Green(p) > Red(p) + 25 && Green(p) > Blue(p) + 25; }

double ShareDiffering(const Picture& a, const Picture& b) {
    std::size_t differing = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) {
        const Uint32 p = a.pixels[i], q = b.pixels[i];
        if (std::abs(Red(p) - Red(q)) + std::abs(Green(p) - Green(q)) + std::abs(Blue(p) - Blue(q)) > 30) ++differing;
    }
    return static_cast<double>(differing) / static_cast<double>(a.pixels.size());
}

std::size_t DistinctColours(const Picture& p) {
    std::map<Uint32, int> seen;
    for (std::size_t i = 0; i < p.pixels.size(); i += 97) ++seen[p.pixels[i] & 0xF0F0F0];
    return seen.size();
}

TEST(Window, AScriptPlaysARunAndItsScreenshotsShowTheGame) {
    const test::Xvfb xvfb;
    ASSERT_FALSE(xvfb.display().empty()) << "Xvfb could not start (scripts/install-deps.sh installs it)";
    const test::TempDir dir;
    const auto shot = [&](const char* name) { return (dir / name).string(); };
    test::WriteFile(dir / "play.txt",
                    "frames 10\n"
                    "screenshot " + shot("menu.png") + "\n"
                    "click MenuStartButton\n"
                    "advance 1.5\n"
                    "screenshot " + shot("offer.png") + "\n"
                    "debug start-wave\n"
                    "advance 7\n"
                    "screenshot " + shot("wave.png") + "\n"
                    "project Swordsman\nproject Archer\nproject Wizard\nproject Healer\nproject EnemyEasy\n"
                    "click PauseButton\n"
                    "advance 0.5\n"
                    "screenshot " + shot("pause.png") + "\n"
                    "click ContinueButton\n"
                    "debug damage-heroes 100000\n"
                    "advance 2\n"
                    "screenshot " + shot("end.png") + "\n"
                    "click EndGameButton\n"
                    "advance 1\n"
                    "click MenuExploreButton\n"
                    "advance 0.5\n"
                    "screenshot " + shot("shop.png") + "\n"
                    "click MenuMainButton\n"
                    "advance 0.5\n"
                    "click ChestOpenButton\n"
                    "advance 0.5\n"
                    "screenshot " + shot("chest.png") + "\n"
                    "quit\n");
    const test::Outcome run =
        RunProgram("--seed 5 --data-dir '" + (dir / "data").string() + "' --script '" + (dir / "play.txt").string() + "'",
                   // The display and driver libraries keep a few allocations until exit that
                   // the leak checker reports; our own code's leaks are checked by every other test.
                   "env DISPLAY=" + xvfb.display() + " SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0");
    ASSERT_EQ(run.status, 0) << run.output;
    const std::vector<std::string> results = test::ResultLines(run.output);

    // Every screenshot has the window's size and shows more than one flat colour.
    std::map<std::string, Picture> pictures;
    for (const char* name : {"menu.png", "offer.png", "wave.png", "pause.png", "end.png", "shop.png", "chest.png"}) {
        Picture p = Load(dir / name);
        ASSERT_EQ(p.width, kWindowWidth) << name;
        ASSERT_EQ(p.height, kWindowHeight) << name;
        EXPECT_GT(DistinctColours(p), 40u) << name;
        pictures[name] = std::move(p);
    }
    for (auto a = pictures.begin(); a != pictures.end(); ++a)
        for (auto b = std::next(a); b != pictures.end(); ++b)
            EXPECT_GT(ShareDiffering(a->second, b->second), 0.02) << a->first << " and " << b->first << " look the same";

    // The heroes, and an enemy of the wave, stand where the camera puts them: not on bare ground.
    std::vector<std::string> positions;
    for (const std::string& line : results)
        if (!line.empty() && std::isdigit(static_cast<unsigned char>(line.front())) && line.find(' ') != std::string::npos &&
            line.find('.') == std::string::npos)
            positions.push_back(line);
    ASSERT_EQ(positions.size(), 5u) << run.output;
    const Picture& wave = pictures["wave.png"];
    for (const std::string& position : positions) {
        std::istringstream in(position);
        int x = -1, y = -1;
        in >> x >> y;
        ASSERT_TRUE(x >= 0 && x < kWindowWidth && y >= 0 && y < kWindowHeight) << position;
        EXPECT_FALSE(LooksLikeGround(wave.At(x, y))) << "nobody is drawn at " << position;
    }
}

}  // namespace
