#include "waves/DiamondsRewarded.h"

#include "engine/Random.h"

int DiamondsRewarded(const EnemyDiamondConfig* config, EnemyType enemyType) {
    if (!config) return 0;
    for (const EnemyDiamondSettings& s : config->enemies_and_diamonds_settings) {
        if (s.enemyType != enemyType) continue;
        // A probability of 1 always drops and 0 never does, whatever the roll.
        const bool drops = s.probability >= 1 || (s.probability > 0 && engine::Random::Value() < s.probability);
        return drops ? s.numberOfDiamonds : 0;
    }
    return 0;
}
