#pragma once
// The HUD, run statistics, run summaries, menu stage panels and the audio helpers of the main
// scene; BuildMainScene calls these with the layers and managers it has made.
#include "engine/Scene.h"

class HeroesManager;
class LiveGamePlayStatisticsManager;

namespace screens {

// The statistics texts and bars and one health card per hero, on the in-run layer.
void BuildRunHud(engine::Scene& scene, engine::SceneObject& runLayer, LiveGamePlayStatisticsManager& statistics,
                 const HeroesManager& heroes);
// The earned-this-run texts of the game-end and stage-completed pages.
void BuildRunSummaries(engine::Scene& scene, engine::SceneObject& gameEndPage, engine::SceneObject& stageCompletedPage);
// The current stage and highest-wave panels of the main menu page.
void BuildStagePanels(engine::Scene& scene, engine::SceneObject& mainMenuPage);
// The camera the world panels turn to, the safe area of the canvas, and the click sound;
// called last, so that every button of the scene is there to get its click.
void BuildScreenHelpers(engine::Scene& scene, engine::SceneObject& canvas, const HeroesManager& heroes);

}  // namespace screens
