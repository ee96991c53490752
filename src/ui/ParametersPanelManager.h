#pragma once
#include "config/Enumerations.h"
#include "core/Singleton.h"
#include "engine/Event.h"
#include "ui/ParameterCardScript.h"
#include "ui/SpecialParameterCardScript.h"

// The in-run parameters panel: one card per upgradable parameter, showing its run value and
// level for the selected hero. The run upgrades push each change here as it happens; a change of
// another hero's parameter waits for the full refresh that selecting that hero brings, so the
// cards never show one hero's number under another.
class ParametersPanelManager final : public Singleton<ParametersPanelManager> {
public:
    HeroType curHeroType = HeroType::Swordsman;
    engine::Ref<engine::SceneObject> game_play_manager;

    engine::Ref<ParameterCardScript> AttackDamage, AttackSpeed, CritChance, CritModifier, Health, HealthRegenSpeed,
        DefensePercent;
    engine::Ref<SpecialParameterCardScript> AbsoluteDefense, ChangeStance, DoubleShot, RapidFire, AoEDamagePercent,
        FireballDamagePercent, AllHealChance, ProtectiveCharm;
    engine::Ref<ParameterCardScript> SilverModifier, GoldModifier, SilverPerWave, GoldPerWave;

    engine::Event<> OnAllParametersUpdate;

    // The registered panel, without creating one when the scene has none.
    static engine::Ref<ParametersPanelManager> Existing() { return _instance; }

    // Every card from the run upgrades' state: the currency parameters, the selected hero's
    // standard parameters and its two special ones; then OnAllParametersUpdate.
    void UpdateAllTheParamaters();
    // Selects the hero and refreshes every card for it.
    void SwitchHeroCards(HeroType heroType);
    // Single-card writes. A currency card is everyone's and always written; a hero's card only
    // when `heroType` (for a special parameter, the hero it belongs to) is the selected one.
    void UpdateTextFiald(CurrencyChangableParameters parameter, float new_value, int cur_lvl);
    void UpdateStandartTextFiald(HeroType heroType, StandartChangableParameters parameter, float new_value,
                                 int cur_lvl);
    void UpdateSpecialTextFiald(SpecialChangableParameters parameter, float new_N1value, float new_N2value,
                                int cur_lvl);

    void Inspect(engine::Inspector& in) const override { in.Field("curHeroType", curHeroType); }

private:
    engine::Ref<ParameterCardScript> CardOf(CurrencyChangableParameters parameter) const;
    engine::Ref<ParameterCardScript> CardOf(StandartChangableParameters parameter) const;
    engine::Ref<SpecialParameterCardScript> CardOf(SpecialChangableParameters parameter) const;
};
