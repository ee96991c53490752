#pragma once
// A configuration asset that cannot be used: the message names the file and the field path,
// "assets/Configs/Waves/GameWavesConfig.json: stages[0].waves[2].count: must not be negative".
#include <stdexcept>
#include <string>

class ConfigError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
