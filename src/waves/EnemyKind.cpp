#include "waves/EnemyKind.h"

#include <algorithm>
#include <deque>

const EnemyKind& EnemyKind::Shared(const EnemyKind& values) {
    // Never destroyed, like the other process-wide tables: enemies outliving statics read it.
    // A deque keeps each kind where it was made as others are added.
    static std::deque<EnemyKind>& kinds = *new std::deque<EnemyKind>;
    const auto it = std::find(kinds.begin(), kinds.end(), values);
    return it != kinds.end() ? *it : kinds.emplace_back(values);
}

const EnemyKind& EnemyKind::None() {
    static const EnemyKind& none = Shared({});
    return none;
}
