#pragma once
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/Object.h"

class Enemy;

// The enemies a wave spawned in this run. Every kill sweeps out the entries whose enemy is no
// longer alive or is gone, stale ones of a previous run included; membership is a look at the
// enemy's own place in the list. Neither depends on the size of the crowd: an enemy that stops
// being alive, or goes, marks its entry, a sweep only counts the marked entries as removed, and
// their places are reclaimed in one pass once they are half the list.
class SpawnedEnemies {
public:
    SpawnedEnemies();
    SpawnedEnemies(const SpawnedEnemies&) = delete;
    SpawnedEnemies& operator=(const SpawnedEnemies&) = delete;
    ~SpawnedEnemies();

    // Lists the enemy (once: listing it again changes nothing).
    void emplace_back(Enemy& enemy);
    bool Contains(const Enemy& enemy) const;
    std::size_t size() const { return entries_.size() - removed_; }
    bool empty() const { return size() == 0; }
    // Drops every entry whose enemy is not alive or is gone.
    void RemoveDead();

    // Called by the enemy when it stops being alive and when it goes.
    void Marked(Enemy& enemy);
    // Whether `list` still exists: at scene teardown an enemy may outlive the list it is in.
    static bool Exists(const SpawnedEnemies* list);

private:
    static constexpr std::uint32_t kLive = std::numeric_limits<std::uint32_t>::max();
    struct Entry {
        engine::Ref<Enemy> enemy;
        // The number of sweeps done when the enemy stopped being alive or went: the next sweep
        // drops the entry. kLive while the enemy lives.
        std::uint32_t markedAt = kLive;
    };
    bool Present(const Entry& e) const { return e.markedAt == kLive || e.markedAt >= sweeps_; }
    void Reclaim();

    static inline std::vector<const SpawnedEnemies*> existing_;  // a handful: one per wave manager
    std::vector<Entry> entries_;
    std::uint32_t sweeps_ = 0;
    std::size_t marked_ = 0;   // marked since the last sweep
    std::size_t removed_ = 0;  // dropped by a sweep, still taking a place
};
