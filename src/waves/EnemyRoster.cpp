#include "waves/EnemyRoster.h"

#include "waves/Enemy.h"

void EnemyRoster::Add(Enemy& enemy) {
    if (Contains(enemy)) return;
    enemy.rosterPlace_ = static_cast<std::uint32_t>(entries_.size());
    entries_.emplace_back(enemy);
}

bool EnemyRoster::Contains(const Enemy& enemy) const {
    return enemy.rosterPlace_ < entries_.size() && entries_[enemy.rosterPlace_].Is(&enemy);
}

void EnemyRoster::Remove(Enemy& enemy) {
    if (!Contains(enemy)) return;
    entries_[enemy.rosterPlace_] = nullptr;
    ++holes_;
    CloseHoles();
}

void EnemyRoster::CloseHoles() {
    if (walks_ > 0 || holes_ == 0 || holes_ * 2 < entries_.size()) return;
    // Entries whose enemy went without leaving (the scene's teardown frees without hooks) go too.
    std::size_t w = 0;
    for (const engine::Ref<Enemy>& entry : entries_) {
        Enemy* enemy = entry.Get();
        if (!enemy) continue;
        enemy->rosterPlace_ = static_cast<std::uint32_t>(w);
        entries_[w++] = entry;
    }
    entries_.resize(w);
    holes_ = 0;
}
