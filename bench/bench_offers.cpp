// The card offer's reroll check, run every physics step whether the offer is shown or not: its
// cost per call and the allocations it makes with the balance still (none: no text is formatted
// when nothing changed) and with the balance moving every step (the price text stays; only the
// colour and the button follow).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <new>

#include "AllocationCounter.h"
#include "config/WaveConfig.h"
#include "core/SilverGoldManager.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "upgrades/UpdateCardsPanelManager.h"
#include "waves/WaveManager.h"

namespace {
using bench::gAllocations;
}  // namespace

namespace {

struct Offer {
    Offer() {
        engine::Scene::Construction batch(scene);
        wallet = scene.CreateObject("SilverGoldManager").AddComponent<SilverGoldManager>();
        waves = scene.CreateObject("WaveManager").AddComponent<WaveManager>();
        auto wave = std::make_shared<WaveConfig>();
        wave->rerolls = {{15}, {30}};
        waves->curWaveConfig = wave;
        auto& o = scene.CreateObject("UpdateCardsPanelManager");
        panel = o.AddComponent<UpdateCardsPanelManager>();
        panel->_wave_manager = waves;
        panel->rerollButton = scene.CreateObject("RerollButton").AddComponent<engine::ui::Button>();
        panel->rerollPriceText = scene.CreateObject("RerollPrice").AddComponent<engine::ui::Text>();
    }
    engine::Scene scene;
    engine::Ref<SilverGoldManager> wallet;
    engine::Ref<WaveManager> waves;
    engine::Ref<UpdateCardsPanelManager> panel;
};

void BM_RerollCheck(benchmark::State& state) {
    Offer offer;
    const bool moving = state.range(0) != 0;
    offer.panel->CheckRerollAvailability();  // the first look formats the price once
    const std::size_t before = gAllocations;
    float silver = 0;
    for (auto _ : state) {
        if (moving) offer.wallet->CurrentSilverNumber = (silver += 7) > 40 ? (silver = 0) : silver;
        offer.panel->CheckRerollAvailability();
        benchmark::DoNotOptimize(offer.panel->isRerollAvailable);
    }
    state.counters["allocs_per_call"] =
        static_cast<double>(gAllocations - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RerollCheck)->ArgName("moving_balance")->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
