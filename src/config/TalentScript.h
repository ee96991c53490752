#pragma once
// One talent of a tree. Either part may be unused (its parameter None). The members carry the
// names of their types, so the types are named from the global scope here.
#include "config/SpecialTalentParameters.h"
#include "config/StandartTalentParameters.h"

struct TalentScript {
    ::StandartTalentParameters StandartTalentParameters{};
    ::SpecialTalentParameters SpecialTalentParameters{};
};
