/*
 * Keeps a list of enemies in which each enemy stores its own index, so leaving blanks one entry
 * without a search. Callbacks run by ForEach may add or remove enemies, so closing the holes waits
 * until no walk is under way. A process-wide table turns the number stored in an enemy back into
 * its roster.
 */
#include "waves/EnemyRoster.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "engine/Growth.h"
#include "waves/Enemy.h"

std::vector<EnemyRoster*>& EnemyRoster::Numbered() {
    // Never destroyed: rosters held by other statics may go after it at exit.
    static std::vector<EnemyRoster*>& rosters = *new std::vector<EnemyRoster*>;
    return rosters;
}

EnemyRoster::EnemyRoster() {
    std::vector<EnemyRoster*>& rosters = Numbered();
    auto it = std::find(rosters.begin(), rosters.end(), nullptr);
    if (it == rosters.end()) {
        // Numbers are index + 1, so index 65534 gets 65535, the highest that fits; one more would
        // wrap to 0, which means no roster.
        if (rosters.size() == std::numeric_limits<std::uint16_t>::max())
            throw std::length_error("more enemy rosters alive than an enemy can tell apart");
        it = rosters.insert(rosters.end(), nullptr);
    }
    *it = this;
    number_ = static_cast<std::uint16_t>(it - rosters.begin() + 1);
}

EnemyRoster::~EnemyRoster() {
    for (const engine::Ref<Enemy>& entry : entries_)
        if (Enemy* enemy = entry.Get(); enemy && enemy->rosterNumber_ == number_) {
            enemy->rosterNumber_ = 0;
            enemy->rosterPlace_ = Enemy::kUnrostered;
        }
    Numbered()[number_ - 1] = nullptr;
}

EnemyRoster* EnemyRoster::ByNumber(std::uint16_t number) {
    const std::vector<EnemyRoster*>& rosters = Numbered();
    return number != 0 && number <= rosters.size() ? rosters[number - 1] : nullptr;
}

void EnemyRoster::Add(Enemy& enemy) {
    if (Contains(enemy)) return;
    enemy.rosterNumber_ = number_;
    enemy.rosterPlace_ = static_cast<std::uint32_t>(entries_.size());
    engine::RoomForOneMore(entries_);
    entries_.emplace_back(enemy);
}

bool EnemyRoster::Contains(const Enemy& enemy) const {
    // Remove leaves the old place in the enemy, so the entry there must also refer to this very
    // enemy; kUnrostered fails the bounds check.
    return enemy.rosterPlace_ < entries_.size() && entries_[enemy.rosterPlace_].Is(&enemy);
}

void EnemyRoster::Remove(Enemy& enemy) {
    if (!Contains(enemy)) return;
    entries_[enemy.rosterPlace_] = nullptr;
    if (enemy.rosterNumber_ == number_) enemy.rosterNumber_ = 0;
    ++holes_;
    CloseHoles();
}

void EnemyRoster::CloseHoles() {
    // With 10 entries, 4 holes are left alone (8 < 10) and the fifth starts the pass.
    if (walks_ > 0 || holes_ == 0 || holes_ * 2 < entries_.size()) return;
    // Entries whose enemy went without leaving (the scene's teardown frees without hooks) go too.
    std::size_t w = 0;
    for (const engine::Ref<Enemy>& entry : entries_) {
        Enemy* enemy = entry.Get();
        if (!enemy) continue;
        enemy->rosterPlace_ = static_cast<std::uint32_t>(w);
        // w never gets ahead of the entry being read, so packing in place loses no unread entry
        // and keeps the order.
        entries_[w++] = entry;
    }
    entries_.resize(w);
    holes_ = 0;
}
