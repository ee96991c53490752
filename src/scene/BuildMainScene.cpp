#include "scene/BuildMainScene.h"

void BuildMainScene(engine::Scene&) {}
