/*
 * Draws the bar of reached waves for the stage held in the saved preferences.
 * CheckIsHighestWaveChanged does the whole update, before the first frame and on each game-end
 * event: it reads the stage and its best wave, writes the text, has RebuildPoints replace the
 * points, lights the reached ones and picks the end image.
 */
#include "ui/HighestWavePanelScript.h"

#include <algorithm>

#include "core/GamePlayManager.h"
#include "engine/Format.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "ui/StageRecords.h"
#include "waves/WaveManager.h"

void HighestWavePanelScript::OnBeforeFirstFrame() {
    if (WaveManager::Instance) gameWavesConfig = WaveManager::Instance->gameWavesConfig;
    CheckIsHighestWaveChanged();
    // Never unsubscribed: the panel lives as long as the scene.
    if (GamePlayManager::Instance)
        GamePlayManager::Instance->OnGameEnd.Subscribe([self = engine::Ref<HighestWavePanelScript>(*this)] {
            if (self) self->CheckIsHighestWaveChanged();
        });
}

void HighestWavePanelScript::CheckIsHighestWaveChanged() {
    const int stage = WaveManager::PlayedStage(engine::Prefs::GetInt(kStageKey, 0), gameWavesConfig.get());
    highest_wave_num = engine::Prefs::GetInt(WaveManager::HighestWaveKey(stage), 0);
    cur_stage = stage;
    const Stage* record = StageRecord(gameWavesConfig.get(), stage);
    // A stage without a record counts as 0 waves and gets no points.
    const int waveCount = record ? static_cast<int>(record->waves.size()) : 0;
    engine::ui::SetText(highest_wave_text, engine::Format("Highest Wave: {0}/{1}", highest_wave_num, waveCount));

    RebuildPoints(waveCount);
    // The best wave can be higher than the number of points: a best of 14 with 10 points lights
    // 10, and the index stays in range.
    const int lit = std::min(highest_wave_num, static_cast<int>(spawned_wave_points.size()));
    for (int i = 0; i < lit; ++i)
        if (const auto& point = spawned_wave_points[static_cast<std::size_t>(i)]) point->ActivatePoint(true);

    // The size becomes an int before the subtraction, so an empty list gives -1 and not a huge
    // unsigned number.
    const bool lastStage = gameWavesConfig && stage == static_cast<int>(gameWavesConfig->stages.size()) - 1;
    if (present_infinity_image) present_infinity_image->sprite = lastStage ? infinity_sprite : present_sprite;
}

void HighestWavePanelScript::RebuildPoints(int waveCount) {
    // The old points go first, even when the template or holder is missing, so the list never
    // keeps points of an earlier stage.
    for (const auto& point : spawned_wave_points)
        if (point) scene().Destroy(point->gameObject());
    spawned_wave_points.clear();
    if (!wave_point_obj || !wave_points_holder) return;
    engine::Transform& holder = *wave_points_holder;
    for (int i = 0; i < waveCount; ++i) {
        // With two points and the end cap in the holder, the new child is the fourth, and 4 - 2
        // puts it at index 2, between them.
        const engine::Ref<engine::SceneObject> made =
            scene().Instantiate(*wave_point_obj, holder.position(), engine::Quaternion::Identity(), &holder);
        // A failed copy is skipped, so the list can be shorter than waveCount; the caller
        // therefore goes by the list's size.
        if (!made) continue;
        // Just before the holder's last child (the bar's end cap).
        made->transform().SetSiblingIndex(static_cast<int>(holder.children().size()) - 2);
        StageStepPointScript* point = made->GetComponent<StageStepPointScript>();
        if (!point) point = &made->AddComponent<StageStepPointScript>();
        spawned_wave_points.emplace_back(*point);
    }
}

void HighestWavePanelScript::Inspect(engine::Inspector& in) const {
    in.Field("highest_wave_text", highest_wave_text);
    in.Field("present_infinity_image", present_infinity_image);
    in.Field("highest_wave_num", highest_wave_num);
    in.Field("cur_stage", cur_stage);
    in.Field("spawned_wave_points", spawned_wave_points);
}
