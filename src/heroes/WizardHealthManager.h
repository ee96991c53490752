#pragma once
#include "heroes/HeroHealthManagerBase.h"

// The wizard's health: the common behaviour of every hero's health.
class WizardHealthManager final : public HeroHealthManagerBase {};
