#pragma once
#include "heroes/HeroHealthManagerBase.h"

class SwordsmanScript;

// The swordsman's health: its absolute defence and, in the defence stance, the stance value are
// taken off every hit before the percentage defence, and every hit costs at least 0.5.
class SwordsmanHealthManager final : public HeroHealthManagerBase {
public:
    engine::Ref<SwordsmanScript> swordsmanScript;

    float ChangeStanceN() const;
    void DamageHero(float damage, Enemy* enemy) override;
};
