#pragma once
#include <memory>
#include <string>
#include <vector>

#include "config/GameWavesConfig.h"
#include "engine/Component.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/StageStepPointScript.h"

// The menu's highest-wave bar: one point per wave of the current stage, the reached ones lit,
// and an infinity mark on the last stage, whose waves never end.
class HighestWavePanelScript final : public engine::Component {
public:
    engine::Ref<engine::ui::Text> highest_wave_text;
    engine::Ref<engine::ui::Image> present_infinity_image;
    std::string present_sprite, infinity_sprite;
    const engine::Template* wave_point_obj = nullptr;
    engine::Ref<engine::Transform> wave_points_holder;
    std::vector<engine::Ref<StageStepPointScript>> spawned_wave_points;
    int highest_wave_num = -1;
    int cur_stage = -1;
    std::shared_ptr<const GameWavesConfig> gameWavesConfig;

    void CheckIsHighestWaveChanged();

    void OnBeforeFirstFrame() override;
    void Inspect(engine::Inspector& in) const override;

private:
    void RebuildPoints(int waveCount);
};
