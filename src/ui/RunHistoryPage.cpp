/*
 * Lays a run history out as a bar chart. WavesChart supplies the title, the axis marks and each
 * bar's share of the height; SetHistory turns them into texts and rectangles, reusing a fixed set
 * of bars.
 */
#include "ui/RunHistoryPage.h"

#include <algorithm>

#include "core/PlainSingleton.h"
#include "engine/Inspector.h"
#include "engine/SceneObject.h"
#include "engine/ui/RectTransform.h"

void RunHistoryPage::OnCreated() { RegisterPlainInstance(Instance, *this); }

void RunHistoryPage::SetHistory(const std::vector<int>& waves, const std::string& latest) {
    const WavesChart chart(waves);
    waves_ = chart.waves();
    engine::ui::SetText(titleText, chart.Title());
    engine::ui::SetText(latestText, latest);
    const std::vector<int> ticks = chart.Ticks();
    // Ticks() must give at least kTicks values, since each tick text reads its own index.
    for (std::size_t i = 0; i < tickTexts.size(); ++i) engine::ui::SetText(tickTexts[i], std::to_string(ticks[i]));

    // As many places as runs, at least ten: a short history does not draw a few very wide bars.
    const std::size_t runs = waves_.size();
    // With ten least places, 4 runs get slots of 800 / 10 = 80, and 50 runs get 16.
    const float slot = kChartWidth / static_cast<float>(std::max(runs, WavesChart::kLeastPlaces));
    for (std::size_t i = 0; i < bars.size(); ++i) {
        const engine::Ref<engine::ui::Image>& bar = bars[i];
        if (!bar) continue;
        const bool used = i < runs;
        // Switches off bars left over from a longer history.
        bar->gameObject().SetActive(used);
        if (!used) continue;
        auto* rect = bar->gameObject().GetComponent<engine::ui::RectTransform>();
        if (!rect) rect = &bar->gameObject().AddComponent<engine::ui::RectTransform>();
        // From the chart area's lower-left corner, x right and y down in the layout.
        const float height = std::max(2.0f, kChartHeight * chart.Share(i));
        // With y down, {0, 1} is the lower-left corner, so bars stand on the bottom edge and grow
        // upward.
        rect->anchorMin = rect->anchorMax = rect->pivot = {0, 1};
        rect->sizeDelta = {slot * 0.7f, height};
        // A bar fills 70% of its slot, and the 0.15 centres it: with slots of 80, bar 2 starts at
        // 172 and is 56 wide.
        rect->anchoredPosition = {slot * (static_cast<float>(i) + 0.15f), 0};
    }
}

void RunHistoryPage::Show(bool show) {
    if (!group) return;
    group->alpha = show ? 1.0f : 0.0f;
    // shown() reads this flag, not the alpha.
    group->interactable = show;
    group->blocksRaycasts = show;
}

void RunHistoryPage::Inspect(engine::Inspector& in) const {
    in.Field("shown", shown());
    in.Field("waves", waves_);
    in.Field("titleText", titleText);
    in.Field("latestText", latestText);
}
