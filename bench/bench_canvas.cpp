// The battlefield's canvas painted by the processor: a crowd of enemy-sized sprites with their
// shadows and health bars over the ground, in a frame the window's size, on one thread and on
// the threads the window uses. The crowd stands where a big fight stands it, in a band a few
// rows tall across the field, so that the stripes of rows must share it out.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "app/sdl/BandWorkers.h"
#include "app/sdl/FieldCanvas.h"

namespace {

constexpr int kWidth = 540, kHeight = 960;

// A figure: a soft-edged oval, opaque inside, clear in the corners, as sprites are.
SDL_Surface* Figure(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* pixels = static_cast<Uint32*>(s->pixels);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f) / static_cast<float>(w) * 2 - 1;
            const float dy = (static_cast<float>(y) + 0.5f) / static_cast<float>(h) * 2 - 1;
            const float edge = std::clamp((1 - std::sqrt(dx * dx + dy * dy)) * 6, 0.0f, 1.0f);
            const auto a = static_cast<Uint32>(edge * 255);
            pixels[y * s->pitch / 4 + x] = a << 24 | (a * 200 / 255) << 16 | (a * 40 / 255) << 8 | (a * 30 / 255);
        }
    return s;
}

void Paint(benchmark::State& state, int helpers) {
    const int crowd = static_cast<int>(state.range(0));
    BandWorkers workers(helpers);
    FieldCanvas canvas(workers);
    SDL_Surface* figure = Figure(34, 34);
    SDL_Surface* shadow = Figure(32, 32);
    SdlSprites::Sprite enemy, dark;
    enemy.pixels = figure, enemy.width = 34, enemy.height = 34;
    dark.pixels = shadow, dark.width = 32, dark.height = 32;
    const std::vector<std::uint32_t> ground(static_cast<std::size_t>(kWidth) * kHeight, 0xFF3A5434u);
    std::vector<std::uint32_t> target(ground.size());
    std::vector<SDL_FRect> at;
    for (int i = 0; i < crowd; ++i) {
        const float u = std::fmod(static_cast<float>(i) * 0.618034f, 1.0f);
        const float v = std::fmod(static_cast<float>(i) * 0.381966f, 1.0f);
        at.push_back({40 + u * 440, 470 + v * 140, 28, 30});
    }
    for (auto _ : state) {
        canvas.Begin({0, 0}, kWidth, kHeight);
        canvas.Background(ground.data(), kWidth);
        for (const SDL_FRect& r : at) {
            canvas.Copy(dark, {r.x + r.w * 0.12f, r.y + r.h - r.w * 0.14f, r.w * 0.76f, r.w * 0.26f},
                        {255, 255, 255, 255});
            canvas.Copy(enemy, r, {255, 255, 255, 255});
            canvas.Fill({r.x, r.y - 6, 24, 4}, {25, 12, 12, 220});
            canvas.Fill({r.x + 1, r.y - 5, 20, 2}, {230, 60, 50, 255});
        }
        canvas.Paint(target.data(), kWidth);
        benchmark::DoNotOptimize(target.data());
    }
    state.counters["bands"] = workers.bands();
    SDL_FreeSurface(figure);
    SDL_FreeSurface(shadow);
}

void BM_CanvasOneThread(benchmark::State& state) { Paint(state, 0); }
void BM_CanvasBands(benchmark::State& state) { Paint(state, BandWorkers::SpareCores()); }

}  // namespace

BENCHMARK(BM_CanvasOneThread)->Arg(1000)->Arg(10000)->Arg(30000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CanvasBands)->Arg(1000)->Arg(10000)->Arg(30000)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
