#pragma once
#include "heroes/HeroHealthManagerBase.h"

// The healer's health: the common behaviour of every hero's health.
class HealerHealthManager final : public HeroHealthManagerBase {};
