/*
 * Declares the wallet shared by kill rewards, wave rewards and the debug options.
 */
#pragma once
#include "config/Enumerations.h"
#include "engine/Component.h"
#include "ui/UICoinsFlyEffect.h"

// Silver (one run's currency), gold (kept between runs) and the four currency parameters.
// Callers check balances before spending; the wallet itself never refuses.
class SilverGoldManager final : public engine::Component {
public:
    static inline engine::Ref<SilverGoldManager> Instance;
    // The Prefs key of the saved gold. Under another key, earlier balances would not be found and
    // would read as 0.
    static constexpr const char* kGoldKey = "GoldNumber";

    engine::Ref<UICoinsFlyEffect> silver_fly_effect;
    engine::Ref<UICoinsFlyEffect> gold_fly_effect;
    engine::Ref<UICoinsFlyEffect> menu_gold_fly_effect;

    // Factors on kill rewards. They start at 0, so kills pay no silver or gold until Initialize or
    // UpgradeParameter sets them.
    float SilverModifier = 0;
    float GoldModifier = 0;
    float SilverPerWave = 0;
    float GoldPerWave = 0;
    float CurrentSilverNumber = 0;
    float GoldNumber = 0;
    float GoldPerGameRound = 0;

    void Initialize(float silverModifier, float goldModifier, float silverPerWave, float goldPerWave);
    void UpgradeParameter(CurrencyChangableParameters parameter, float value);
    void OnGameStart();
    void AddSilver(float num);
    void MinusSilver(float num);
    void AddGold(float num);
    void MinusGold(float num);

    void OnCreated() override;
    // Runs the set-up again because UIManager may not have been registered yet when OnCreated ran,
    // in which case the texts were not filled.
    void OnBeforeFirstFrame() override { SetUpParameters(); }
    void Inspect(engine::Inspector& in) const override;

private:
    void SetUpParameters();
    void StoreGold();
};
