#pragma once
// How fast the idle chest fills over real time and after how many minutes it stops.

struct IdleChestConfig {
    int diamondsPerMinute = 10;
    int goldPerMinute = 2;
    int maxMinutes = 180;
};
