#pragma once
#include "engine/Scene.h"

// Creates every object of the game's one scene, sets the scene-set fields, loads the
// configuration assets and binds the buttons. Throws ConfigError when the content is unusable.
void BuildMainScene(engine::Scene& scene);
