#pragma once
#include "ui/GamePlayParametersPagePart.h"

// One page of the parameters panel: attack, defence or economics.
class GamePlayParametersPageScript final : public GamePlayParametersPagePart {};
