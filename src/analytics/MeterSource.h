#pragma once
// Who is behind the damage or healing being applied right now. The code that applies a hit opens
// a scope naming the hero and the kind; the enemy or hero receiving it then credits what it
// really lost or gained to that hero's meters. Outside any scope (regeneration, the debug aids)
// nothing is credited to a hero.
#include "config/Enumerations.h"

enum class MeterKind { Direct, Splash, IcyRain, Heal };

class MeterSource {
public:
    // Credits everything applied while it lives to one hero; the previous source comes back after.
    class Scope;

    // The source in effect; `active` is false outside every scope.
    static const MeterSource& Current() { return current_; }

    bool active = false;
    HeroType hero = HeroType::Swordsman;
    MeterKind kind = MeterKind::Direct;

private:
    static MeterSource current_;
};

inline MeterSource MeterSource::current_{};

class MeterSource::Scope {
public:
    Scope(HeroType hero, MeterKind kind) : saved_(current_) { current_ = MeterSource{true, hero, kind}; }
    ~Scope() { current_ = saved_; }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

private:
    MeterSource saved_;
};
