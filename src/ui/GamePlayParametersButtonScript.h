#pragma once
#include "ui/GamePlayParametersPagePart.h"

// The button of one page of the parameters panel; lit while its page is shown.
class GamePlayParametersButtonScript final : public GamePlayParametersPagePart {};
