#pragma once
// The menu's history page: the chart of waves completed over the last 50 runs (a bar a run, the
// axis marks, a title) and a line on the latest run. The front end hands it the history; it lays
// the bars out in its chart area.
#include <array>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/WavesChart.h"

class RunHistoryPage final : public engine::Component {
public:
    static inline engine::Ref<RunHistoryPage> Instance;
    static constexpr int kTicks = 6;
    // The chart area inside the page: its size in the reference layout.
    static constexpr float kChartWidth = 800, kChartHeight = 520;

    engine::Ref<engine::ui::CanvasGroup> group;
    engine::Ref<engine::ui::Text> titleText;
    engine::Ref<engine::ui::Text> latestText;
    engine::Ref<engine::SceneObject> chartArea;
    std::array<engine::Ref<engine::ui::Image>, WavesChart::kRuns> bars;
    std::array<engine::Ref<engine::ui::Text>, kTicks> tickTexts;

    // The waves each run reached, oldest first, and a line on the latest run.
    void SetHistory(const std::vector<int>& waves, const std::string& latest);
    void Show(bool show);
    bool shown() const { return group && group->interactable; }
    const std::vector<int>& waves() const { return waves_; }

    void OnCreated() override;
    void Inspect(engine::Inspector& in) const override;

private:
    std::vector<int> waves_;
};
