#include "ui/HeroMetersPanel.h"

#include <cmath>
#include <string>

#include "analytics/HeroMeters.h"
#include "engine/Inspector.h"

namespace {
std::string Whole(double v) { return std::to_string(std::llround(v)); }
}  // namespace

void HeroMetersPanel::Show(bool show) {
    if (!group) return;
    group->alpha = show ? 1.0f : 0.0f;
    group->interactable = show;
    group->blocksRaycasts = false;  // a table: presses go through to the field
    if (show) Refresh();
}

void HeroMetersPanel::Refresh() {
    if (!meters || meters->changes == shownChanges_ || !shown() || (page && !(page->alpha > 0))) return;
    shownChanges_ = meters->changes;
    for (int h = 0; h < kHeroes; ++h) {
        const HeroMeter& m = meters->heroes[static_cast<std::size_t>(h)];
        const std::string values[kColumns] = {Whole(m.DamageDealt()),
                                              Whole(m.splashDamage),
                                              Whole(m.icyRainDamage),
                                              Whole(m.healingDone),
                                              std::to_string(m.charmHitsAbsorbed),
                                              Whole(m.damageTaken),
                                              std::to_string(m.kills)};
        for (int c = 0; c < kColumns; ++c)
            if (const auto& cell = cells[static_cast<std::size_t>(h)][static_cast<std::size_t>(c)])
                engine::ui::SetText(cell, values[c]);
    }
}

void HeroMetersPanel::Inspect(engine::Inspector& in) const {
    in.Field("shown", shown());
    for (int h = 0; h < kHeroes; ++h) {
        std::string row;
        for (int c = 0; c < kColumns; ++c) {
            const auto& cell = cells[static_cast<std::size_t>(h)][static_cast<std::size_t>(c)];
            row += (c ? " " : "") + (cell ? cell->text : std::string("-"));
        }
        in.Field("row" + std::to_string(h), row);
    }
}
