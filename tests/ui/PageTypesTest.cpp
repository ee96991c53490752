/*
 * Checks that looking up a page type by index follows the listed order of each enumeration and
 * rejects indices outside it with a fixed message. One template helper does the walk for all five
 * enumerations, and a second test ties the index to the numeric value for two of them.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "ui/PageTypes.h"

namespace {

// Every value of the enumeration by index, then the two indices just outside.
template <class T>
void ExpectIndexed(std::initializer_list<T> values) {
    // After the loop this equals the number of values, so it doubles as the first index past the
    // end: two values give the outside indices -1 and 2.
    int index = 0;
    for (const T value : values) EXPECT_EQ(GetEnumValueByIndex<T>(index++), value) << engine::EnumText(value);
    for (const int outside : {-1, index}) {
        try {
            GetEnumValueByIndex<T>(outside);
            ADD_FAILURE() << "no exception for " << outside;
        } catch (const std::out_of_range& e) {
            EXPECT_STREQ(e.what(), "Index is out of range for the enum.");
        }
    }
}

TEST(PageTypesTest, GetEnumValueByIndexWalksEachPageEnumerationInOrder) {
    ExpectIndexed({MainUIPageTypes::Menu, MainUIPageTypes::GamePlay});
    ExpectIndexed({MenuPageTypes::MainMenu, MenuPageTypes::Explore, MenuPageTypes::TalentsTree});
    ExpectIndexed({GamePlayPageTypes::Pause, GamePlayPageTypes::GameEnd, GamePlayPageTypes::UpgradeCardsPanel,
                   GamePlayPageTypes::StageCompleted, GamePlayPageTypes::None});
    ExpectIndexed({ParametersPageTypes::AttackParameters, ParametersPageTypes::DefenceParameters,
                   ParametersPageTypes::EconomicsParameters});
    ExpectIndexed({HeroTalentPageType::Swordsman, HeroTalentPageType::Archer, HeroTalentPageType::Wizard,
                   HeroTalentPageType::Healer});
}

TEST(PageTypesTest, IndexAndValueCoincide) {
    // The bounds 5 and 4 are the full sizes of these enumerations, so a gap or an explicit number
    // that breaks the sequence fails here.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(static_cast<int>(GetEnumValueByIndex<GamePlayPageTypes>(i)), i);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(static_cast<int>(GetEnumValueByIndex<HeroTalentPageType>(i)), i);
}

}  // namespace
