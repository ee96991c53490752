#pragma once
// A table of the run's hero meters: a row a hero (damage dealt, of it splash and icy rain,
// healing, charm hits, damage taken, kills). Its texts are written only when the meters changed,
// so a still panel formats nothing. The HUD's copy is shown and hidden by its button (and Tab in
// the window); the game-end page's copy shows with its page.
#include <array>
#include <cstdint>
#include <limits>

#include "engine/Component.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

class HeroMeters;

class HeroMetersPanel final : public engine::Component {
public:
    static constexpr int kHeroes = 4;
    static constexpr int kColumns = 7;  // after the hero's name
    static constexpr const char* kColumnNames[kColumns] = {"Damage", "Splash", "Icy rain", "Healing",
                                                           "Charm",  "Taken",  "Kills"};

    engine::Ref<HeroMeters> meters;
    engine::Ref<engine::ui::CanvasGroup> group;
    // The page it stands on, when it shows only with its page (the game-end page's copy).
    engine::Ref<engine::ui::CanvasGroup> page;
    // cells[hero][column]
    std::array<std::array<engine::Ref<engine::ui::Text>, kColumns>, kHeroes> cells;

    bool shown() const { return group && group->interactable; }
    void Show(bool show);
    void Toggle() { Show(!shown()); }
    // Writes the texts now if the meters changed since they were last written and the table is
    // to be seen.
    void Refresh();

    void OnLateFrame() override { Refresh(); }
    void Inspect(engine::Inspector& in) const override;

private:
    std::uint64_t shownChanges_ = ~0ull;
    // What each cell shows; none yet at first, so the first refresh writes them all.
    std::array<std::array<long long, kColumns>, kHeroes> shownValues_ = [] {
        std::array<std::array<long long, kColumns>, kHeroes> none{};
        for (auto& row : none) row.fill(std::numeric_limits<long long>::min());
        return none;
    }();
};
