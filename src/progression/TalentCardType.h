#pragma once
// The slot of a talent card in its stage of a hero's talent tree.
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/Enum.h"

enum class TalentCardType : std::int32_t { FirstMain = 0, SecondMain = 1, FirstMinor = 2, SecondMinor = 3, None = 4 };

namespace engine {
template <>
struct EnumInfo<TalentCardType> {
    static constexpr std::string_view name = "TalentCardType";
    static constexpr std::array<std::pair<TalentCardType, std::string_view>, 5> entries{{
        {TalentCardType::FirstMain, "FirstMain"},
        {TalentCardType::SecondMain, "SecondMain"},
        {TalentCardType::FirstMinor, "FirstMinor"},
        {TalentCardType::SecondMinor, "SecondMinor"},
        {TalentCardType::None, "None"},
    }};
};
}  // namespace engine
