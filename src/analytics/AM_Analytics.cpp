/*
 * Every event goes through Report, which builds a JSON object with one string member, hands it to
 * the SDK and then logs the same text. Events without a second value send "None", so wave 3
 * becomes {"3":"None"}. The round-start counter is separate: it lives in the preferences, and
 * OnRoundStart reports the number it is given without reading or raising it.
 */
#include "analytics/AM_Analytics.h"

#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/AnalyticsSdk.h"
#include "engine/Enum.h"
#include "engine/Log.h"
#include "engine/Prefs.h"

namespace {
constexpr const char* kRoundStartCountKey = "RoundStartCount";
}

int AM_Analytics::RoundStartCount() { return engine::Prefs::GetInt(kRoundStartCountKey, 0); }

// Saves straight after setting, so the new count does not wait for some later save.
void AM_Analytics::SetRoundStartCount(int value) {
    engine::Prefs::SetInt(kRoundStartCountKey, value);
    engine::Prefs::Save();
}

void AM_Analytics::Report(const std::string& event, const std::string& member, const std::string& value) {
    // The inner braces make a name and value pair, which the JSON library turns into an object,
    // not an array.
    const nlohmann::json payload = {{member, value}};
    engine::AnalyticsSdk::ReportEvent(event, payload);
    Log(event, payload.dump());
}

void AM_Analytics::Log(const std::string& key, const std::string& value) {
    if (!engine::Log::Enabled(engine::LogLevel::Info)) return;
    engine::Log::Info("<color=green>[Analytics] >> " + key + " : " + value + "</color>");
}

void AM_Analytics::OnRoundStart(int starts) { Report("round_start", std::to_string(starts), "None"); }
void AM_Analytics::OnWavePassed(int wave) { Report("wave_passed", std::to_string(wave), "None"); }
// The three upgrade reports share one event name, so only the member text tells the card families
// apart.
void AM_Analytics::OnCurrencyCardUpgrade(CurrencyChangableParameters type, int level) {
    Report("upgrade", engine::EnumText(type), std::to_string(level));
}
void AM_Analytics::OnStandartCardUpgrade(StandartChangableParameters type, int level) {
    Report("upgrade", engine::EnumText(type), std::to_string(level));
}
void AM_Analytics::OnSpecialCardUpgrade(SpecialChangableParameters type, int level) {
    Report("upgrade", engine::EnumText(type), std::to_string(level));
}
void AM_Analytics::OnInGameCurrencyCardBought(CurrencyChangableParameters type) {
    Report("card_bought", engine::EnumText(type), "None");
}
void AM_Analytics::OnInGameStandartCardBought(StandartChangableParameters type) {
    Report("card_bought", engine::EnumText(type), "None");
}
void AM_Analytics::OnInGameSpecialCardBought(SpecialChangableParameters type) {
    Report("card_bought", engine::EnumText(type), "None");
}
void AM_Analytics::OnRoundPlaytime(int time) { Report("round_playtime", std::to_string(time), "None"); }

// Pass the start first: 0 and 41 give 4.1, then 5, then 50, while exactly 40 stays 40.
int AM_Analytics::RoundTime(float startTime, float endTime) {
    return std::abs(static_cast<int>(std::ceil((endTime - startTime) / 10.0f) * 10.0f));
}
