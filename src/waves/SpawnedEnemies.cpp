/*
 * Keeps a list of enemies from which removal is cheap: an enemy remembers its list and place,
 * marking stamps its entry with the current sweep count, and a sweep only advances that count.
 * Entries leave the vector later, when Reclaim compacts it and renumbers the survivors. listedIn_
 * and listPlace_ must stay in step with entries_ throughout, since lookups rely on them instead of
 * searching.
 */
#include "waves/SpawnedEnemies.h"

#include <algorithm>

#include "engine/Growth.h"
#include "waves/Enemy.h"

SpawnedEnemies::SpawnedEnemies() { existing_.push_back(this); }

bool SpawnedEnemies::Exists(const SpawnedEnemies* list) {
    return std::find(existing_.begin(), existing_.end(), list) != existing_.end();
}

SpawnedEnemies::~SpawnedEnemies() {
    existing_.erase(std::find(existing_.begin(), existing_.end(), this));
    for (const Entry& e : entries_)
        if (Enemy* enemy = e.enemy.Get(); enemy && enemy->listedIn_ == this) enemy->listedIn_ = nullptr;
}

void SpawnedEnemies::emplace_back(Enemy& enemy) {
    if (Contains(enemy)) return;
    // The old list has to mark its entry while listedIn_ still points at it; Marked ignores an
    // enemy listed elsewhere.
    if (enemy.listedIn_ && enemy.listedIn_ != this) enemy.listedIn_->Marked(enemy);
    enemy.listedIn_ = this;
    enemy.listPlace_ = static_cast<std::uint32_t>(entries_.size());
    engine::RoomForOneMore(entries_);
    entries_.push_back({enemy, kLive});
    if (!enemy.IsAlive) Marked(enemy);
}

bool SpawnedEnemies::Contains(const Enemy& enemy) const {
    if (enemy.listedIn_ != this || enemy.listPlace_ >= entries_.size()) return false;
    const Entry& e = entries_[enemy.listPlace_];
    return e.enemy.Is(&enemy) && Present(e);
}

void SpawnedEnemies::Marked(Enemy& enemy) {
    if (enemy.listedIn_ != this || enemy.listPlace_ >= entries_.size()) return;
    Entry& e = entries_[enemy.listPlace_];
    if (!e.enemy.Is(&enemy) || e.markedAt != kLive) return;
    // An entry marked at sweep count 3 still counts as present until the next sweep raises sweeps_
    // to 4.
    e.markedAt = sweeps_;
    ++marked_;
}

void SpawnedEnemies::RemoveDead() {
    if (marked_ == 0) return;
    ++sweeps_;
    removed_ += marked_;
    marked_ = 0;
    // With 10 entries, the fifth removal gives 5 * 2 >= 10 and the list is compacted.
    if (removed_ * 2 >= entries_.size()) Reclaim();
}

void SpawnedEnemies::Reclaim() {
    // Every marked entry has been swept here (RemoveDead reclaims right after its sweep).
    std::size_t w = 0;
    for (std::size_t r = 0; r < entries_.size(); ++r) {
        Entry& e = entries_[r];
        Enemy* enemy = e.enemy.Get();
        if (e.markedAt != kLive) {
            // A dead enemy dropped here may outlive the list: it must not point at it any more.
            if (enemy && enemy->listedIn_ == this && enemy->listPlace_ == r) enemy->listedIn_ = nullptr;
            continue;
        }
        if (enemy) enemy->listPlace_ = static_cast<std::uint32_t>(w);
        entries_[w++] = e;
    }
    entries_.resize(w);
    removed_ = 0;
}
