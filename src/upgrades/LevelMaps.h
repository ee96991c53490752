#pragma once
// The level maps of the permanent and the run upgrades: a level per currency parameter, and per
// hero a level per standard and per special parameter.
#include "config/Enumerations.h"
#include "upgrades/OrderedMap.h"

using CurrencyLevelMap = OrderedMap<CurrencyChangableParameters, int>;
using StandartLevelMap = OrderedMap<StandartChangableParameters, int>;
using SpecialLevelMap = OrderedMap<SpecialChangableParameters, int>;
using HeroesStandartLevelMap = OrderedMap<HeroType, StandartLevelMap>;
using HeroesSpecialLevelMap = OrderedMap<HeroType, SpecialLevelMap>;
