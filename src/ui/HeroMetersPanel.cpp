/*
 * Writes the hero meters into a grid of text cells as whole numbers. Refresh runs late in each
 * frame and when the table is shown. It checks the meters' change counter first and each cell's
 * last value second.
 */
#include "ui/HeroMetersPanel.h"

#include <cmath>
#include <string>

#include "analytics/HeroMeters.h"
#include "engine/Inspector.h"

void HeroMetersPanel::Show(bool show) {
    if (!group) return;
    group->alpha = show ? 1.0f : 0.0f;
    group->interactable = show;
    group->blocksRaycasts = false;  // a table: presses go through to the field
    // Must follow the lines above: Refresh returns early while the group is not interactable.
    if (show) Refresh();
}

void HeroMetersPanel::Refresh() {
    // Returning here leaves shownChanges_ alone, so changes made while the table is hidden are
    // written once it shows.
    if (!meters || meters->changes == shownChanges_ || !shown() || (page && !(page->alpha > 0))) return;
    shownChanges_ = meters->changes;
    for (std::size_t h = 0; h < kHeroes; ++h) {
        const HeroMeter& m = meters->heroes[h];
        // The order must match kColumnNames, since a value's position picks its cell.
        const long long values[kColumns] = {std::llround(m.DamageDealt()),
                                            std::llround(m.splashDamage),
                                            std::llround(m.icyRainDamage),
                                            std::llround(m.healingDone),
                                            m.charmHitsAbsorbed,
                                            std::llround(m.damageTaken),
                                            m.kills};
        // Only the cells whose whole number changed are written: a hit changes one or two.
        for (std::size_t c = 0; c < kColumns; ++c) {
            if (values[c] == shownValues_[h][c] || !cells[h][c]) continue;
            shownValues_[h][c] = values[c];
            engine::ui::SetText(cells[h][c], std::to_string(values[c]));
        }
    }
}

void HeroMetersPanel::Inspect(engine::Inspector& in) const {
    in.Field("shown", shown());
    for (int h = 0; h < kHeroes; ++h) {
        std::string row;
        for (int c = 0; c < kColumns; ++c) {
            const auto& cell = cells[static_cast<std::size_t>(h)][static_cast<std::size_t>(c)];
            if (c) row += ' ';
            // An empty cell reads as a dash, which keeps later columns in their places.
            row += cell ? std::string_view(cell->text) : std::string_view("-");
        }
        in.Field("row" + std::to_string(h), row);
    }
}
