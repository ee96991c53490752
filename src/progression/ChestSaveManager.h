#pragma once
#include "engine/Component.h"

// Two counters of the chest kept in the preferences, "IdleChestSilverSpheres" and
// "IdleChestGoldSpheres"; each addition saves both at once.
class ChestSaveManager final : public engine::Component {
public:
    static inline engine::Ref<ChestSaveManager> Instance;
    static constexpr const char* kSilverKey = "IdleChestSilverSpheres";
    static constexpr const char* kGoldKey = "IdleChestGoldSpheres";

    int Silver() const { return silver_; }
    int Gold() const { return gold_; }
    void AddSilver(int amount);
    void AddGold(int amount);

    void OnCreated() override;
    void Inspect(engine::Inspector& in) const override;

private:
    void Save();
    int silver_ = 0;
    int gold_ = 0;
};
