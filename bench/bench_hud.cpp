// The HUD's per-step cost: the statistics panel's seven texts and four hero cards, refreshed as
// the game does it (texts formatted only when their values change) against formatting every
// text on every refresh, with the allocations each refresh makes.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "core/SilverGoldManager.h"
#include "engine/Format.h"
#include "engine/Scene.h"
#include "heroes/AttackManagerBase.h"
#include "heroes/HeroHealthManagerBase.h"
#include "heroes/HeroScript.h"
#include "heroes/HeroesManager.h"
#include "ui/HeroCardPanelManager.h"
#include "ui/LiveGamePlayStatisticsManager.h"

namespace {
using bench::gAllocations;
}  // namespace

namespace {

// The roster of four heroes, the wallet, the statistics panel and one card per hero.
struct Hud {
    Hud() {
        roster = scene.CreateObject("HeroesManager").AddComponent<HeroesManager>();
        wallet = scene.CreateObject("SilverGoldManager").AddComponent<SilverGoldManager>();
        auto& s = scene.CreateObject("Statistics").AddComponent<LiveGamePlayStatisticsManager>();
        statistics = s;
        s.TurretAttackDamageText = Text("Attack");
        s.TurretHealthText = Text("Health");
        s.TurretRegenerationText = Text("Regen");
        s.SilverModifierText = Text("Silver");
        s.CurWaveText = Text("Wave");
        for (const HeroType type : {HeroType::Swordsman, HeroType::Archer, HeroType::Wizard, HeroType::Healer}) {
            engine::SceneObject& o = scene.CreateObject("Hero");
            HeroScript& hero = o.AddComponent<HeroScript>();
            hero.heroType = type;
            hero._atack_manager = o.AddComponent<AttackManagerBase>();
            auto& health = o.AddComponent<HeroHealthManagerBase>();
            hero._health_manager = health;
            roster->heroes.emplace_back(hero);
            auto& card = scene.CreateObject("Card").AddComponent<HeroCardPanelManager>();
            card.heroScript = hero;
            card.heroHealthBase = health;
            card.healthNumberText = Text("CardHealth");
            card.healthFillImage = scene.CreateObject("Fill").AddComponent<engine::ui::Image>();
            cards.emplace_back(card);
        }
        scene.Frame(0.02f);
        for (const auto& hero : roster->heroes) hero->GetHeroHealthManager()->Initialize(1250.5f, 2.5f, 10, *hero);
        wallet->SilverModifier = 1.25f;
    }
    engine::Ref<engine::ui::Text> Text(const char* name) {
        return scene.CreateObject(name).AddComponent<engine::ui::Text>();
    }

    engine::Scene scene;
    engine::Ref<HeroesManager> roster;
    engine::Ref<SilverGoldManager> wallet;
    engine::Ref<LiveGamePlayStatisticsManager> statistics;
    std::vector<engine::Ref<HeroCardPanelManager>> cards;
};

void Report(benchmark::State& state, std::size_t allocationsBefore) {
    state.counters["allocs_per_refresh"] =
        static_cast<double>(gAllocations - allocationsBefore) / static_cast<double>(state.iterations());
}

// Nothing changes between refreshes: the common case between hits.
void BM_HudRefreshStill(benchmark::State& state) {
    Hud hud;
    const std::size_t before = gAllocations;
    for (auto _ : state) {
        hud.statistics->UpdateParameters();
        for (const auto& card : hud.cards) card->OnLateFrame();
    }
    Report(state, before);
}
BENCHMARK(BM_HudRefreshStill);

// One value changes on every refresh, so one text is formatted each time.
void BM_HudRefreshOneChange(benchmark::State& state) {
    Hud hud;
    int step = 0;
    const std::size_t before = gAllocations;
    for (auto _ : state) {
        hud.wallet->SilverModifier = 1.0f + static_cast<float>(++step % 100) * 0.01f;
        hud.statistics->UpdateParameters();
        for (const auto& card : hud.cards) card->OnLateFrame();
    }
    Report(state, before);
}
BENCHMARK(BM_HudRefreshOneChange);

// The baseline: every text formatted and written on every refresh.
void BM_HudFormatEveryText(benchmark::State& state) {
    Hud hud;
    const std::size_t before = gAllocations;
    auto& s = *hud.statistics;
    for (auto _ : state) {
        const HeroScript& hero = *hud.roster->heroes[0];
        const auto& health = *hero.GetHeroHealthManager();
        s.TurretAttackDamageText->text = engine::Format("{0:F2}", hero.GetHeroAttackManager()->GetAttackDamage());
        s.TurretHealthText->text = engine::Format("{0:F1}/{1:F1}", health.GetCurHealth(), health.Health());
        s.TurretRegenerationText->text = engine::Format("+{0:F2}", health.GetCurHealthRegeneration());
        s.SilverModifierText->text = engine::Format("x {0:F2}", hud.wallet->SilverModifier);
        for (const auto& card : hud.cards)
            card->healthNumberText->text =
                engine::Format("{0:F1}/{1}", card->heroHealthBase->GetCurHealth(), card->heroHealthBase->Health());
    }
    Report(state, before);
}
BENCHMARK(BM_HudFormatEveryText);

}  // namespace

BENCHMARK_MAIN();
