/*
 * Keeps two counters in memory, loads them from the preferences on creation and writes them back
 * after each addition. A key that was never stored reads as 0.
 */
#include "progression/ChestSaveManager.h"

#include <algorithm>
#include <limits>

#include "core/PlainSingleton.h"
#include "engine/Inspector.h"
#include "engine/Prefs.h"
#include "engine/SceneObject.h"

namespace {

// Held at the ends of the int range instead of wrapping.
int Added(int counter, int amount) {
    // Summed in a wider type because int overflow is undefined; 2147483647 plus 5 stays at
    // 2147483647.
    const long long sum = static_cast<long long>(counter) + amount;
    return static_cast<int>(
        std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

void ChestSaveManager::OnCreated() {
    // An instance that is not accepted here neither loads the counters nor is marked persistent.
    if (!RegisterFirstInstance(Instance, *this)) return;
    silver_ = engine::Prefs::GetInt(kSilverKey, 0);
    gold_ = engine::Prefs::GetInt(kGoldKey, 0);
    gameObject().MarkPersistent();
}

void ChestSaveManager::AddSilver(int amount) {
    silver_ = Added(silver_, amount);
    Save();
}

void ChestSaveManager::AddGold(int amount) {
    gold_ = Added(gold_, amount);
    Save();
}

void ChestSaveManager::Save() {
    engine::Prefs::SetInt(kSilverKey, silver_);
    engine::Prefs::SetInt(kGoldKey, gold_);
    engine::Prefs::Save();
}

void ChestSaveManager::Inspect(engine::Inspector& in) const {
    in.Field("Silver", silver_);
    in.Field("Gold", gold_);
}
