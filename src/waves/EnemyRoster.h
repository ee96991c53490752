#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/Object.h"

class Enemy;

// The enabled enemies that follow the run's pause, continue and end, in the order they were
// enabled. The game flow walks this list on each of those events instead of holding three
// callbacks per enemy: a wave of a hundred thousand enemies would otherwise keep three hundred
// thousand of them. Leaving costs the same whatever the crowd: an enemy keeps its place, and the
// holes are closed in one pass once they are half the list.
class EnemyRoster {
public:
    EnemyRoster(const EnemyRoster&) = delete;
    EnemyRoster& operator=(const EnemyRoster&) = delete;
    EnemyRoster();
    // The enemies still listed forget this roster, so that none leaves it after it is gone.
    ~EnemyRoster();

    // The roster an enemy keeps the number of (0 for none): two bytes in the enemy instead of a
    // handle. Numbers of rosters gone are given to new ones; their enemies forgot them first.
    static EnemyRoster* ByNumber(std::uint16_t number);

    void Add(Enemy& enemy);
    void Remove(Enemy& enemy);
    bool Contains(const Enemy& enemy) const;
    std::size_t size() const { return entries_.size() - holes_; }

    // Calls `f` on every enemy listed when the walk began and still listed when its turn comes,
    // in the order they were listed; those that join meanwhile wait for the next walk.
    template <class F>
    void ForEach(F f) {
        const std::size_t count = entries_.size();
        ++walks_;
        for (std::size_t i = 0; i < count; ++i)
            if (Enemy* enemy = entries_[i].Get()) f(*enemy);
        --walks_;
        CloseHoles();
    }

private:
    void CloseHoles();

    // The rosters alive, by number - 1: a handful, one per game flow.
    static std::vector<EnemyRoster*>& Numbered();

    std::uint16_t number_ = 0;
    std::vector<engine::Ref<Enemy>> entries_;
    std::size_t holes_ = 0;
    int walks_ = 0;  // walks under way: no entry moves meanwhile
};
