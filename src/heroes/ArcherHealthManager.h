#pragma once
#include "heroes/HeroHealthManagerBase.h"

// The archer's health: the common behaviour of every hero's health.
class ArcherHealthManager final : public HeroHealthManagerBase {};
