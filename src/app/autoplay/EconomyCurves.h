#pragma once
// The economy of one run wave by wave, for a designer to plot: what the run held and earned of
// silver and gold, how strong the wave's enemies were and how much damage the heroes dealt.
// It only reads the scene: the bot lets it look after every one of its own looks, so a run
// recorded plays exactly as one that is not.
#include <array>
#include <string>
#include <vector>

class EconomyCurves {
public:
    struct Wave {
        int wave = 0;             // counted from 1 in the run
        bool completed = false;   // false: the run ended in it
        double gameSeconds = 0;   // the run's game time when it ended
        double silverHeld = 0;    // at its end
        double silverEarned = 0;  // in it
        double goldHeld = 0;
        double goldEarned = 0;
        int enemies = 0;
        double enemyHealth = 0;  // an enemy's on average, over every group of the wave
        double enemyAttack = 0;
        std::array<double, 4> heroDamage{};  // dealt in it, by hero

        double HeroesDamage() const;
    };

    // A run begins: what the last one recorded is cleared.
    void Start();
    // After a look at the running game: a wave that was completed since the last look is added.
    void Look();
    // The run has ended: the wave it ended in, if it was not completed, is added as the last
    // look saw it (the menu the bot goes back to clears the run's silver).
    void End();

    const std::vector<Wave>& waves() const { return waves_; }

    // The CSV columns of a wave, without the run's own (run number, variant).
    static std::string CsvHeader();
    static std::string CsvFields(const Wave& wave);

private:
    // What a look read of the run's meters and wallet.
    struct Reading {
        double gameSeconds = 0, silverHeld = 0, silverEarned = 0, goldHeld = 0, goldEarned = 0;
        std::array<double, 4> heroDamage{};
        bool stageCompleted = false;
    };

    void Close(bool completed);

    std::vector<Wave> waves_;
    Reading now_;   // at the last look
    Reading last_;  // at the end of the last wave added
    int completed_ = 0;
    int seenWave_ = -1;  // the wave number the enemies below were read for
    int enemies_ = 0;
    double enemyHealth_ = 0, enemyAttack_ = 0;
};
