#pragma once
// The gameplay events reported to the analytics service, each a one-member JSON object.
#include <string>

#include "config/Enumerations.h"

class AM_Analytics {
public:
    // Subtracted from the real time when a run's play time is computed; nothing sets it.
    static inline float StartGameTime = 0;

    static int RoundStartCount();
    static void SetRoundStartCount(int value);

    static void OnRoundStart(int starts);
    static void OnWavePassed(int wave);
    static void OnCurrencyCardUpgrade(CurrencyChangableParameters type, int level);
    static void OnStandartCardUpgrade(StandartChangableParameters type, int level);
    static void OnSpecialCardUpgrade(SpecialChangableParameters type, int level);
    static void OnInGameCurrencyCardBought(CurrencyChangableParameters type);
    static void OnInGameStandartCardBought(StandartChangableParameters type);
    static void OnInGameSpecialCardBought(SpecialChangableParameters type);
    static void OnRoundPlaytime(int time);

    // The elapsed time rounded up to whole tens of seconds.
    static int RoundTime(float startTime, float endTime);
    static void Log(const std::string& key, const std::string& value);

private:
    static void Report(const std::string& event, const std::string& member, const std::string& value);
};
