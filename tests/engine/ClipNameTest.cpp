/*
 * Checks that clip names compare by content, whichever string type they were built from, and that
 * sound clips copy and compare through their names.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ClipName.h"
#include "engine/Sound.h"

namespace {

using engine::ClipName;

TEST(ClipNameTest, NamesCompareByTheirTextWhereverTheTextCameFrom) {
    std::string built = "Sounds/";
    built += "EnemyDeath";
    const ClipName a = built;
    built = "overwritten";  // the name keeps its own copy of the text
    const ClipName b = std::string_view("Sounds/EnemyDeath");
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.str(), "Sounds/EnemyDeath");
    EXPECT_EQ(a, "Sounds/EnemyDeath");
    EXPECT_EQ(a, std::string("Sounds/EnemyDeath"));
    // A longer text and, in the next line, a shorter one share the same beginning, so matching a
    // prefix is not enough for equality.
    EXPECT_FALSE(a == ClipName("Sounds/EnemyDeath2"));
    EXPECT_NE(a, "Sounds/Enemy");
    EXPECT_TRUE(ClipName().empty());
    EXPECT_EQ(ClipName(), "");
}

TEST(ClipNameTest, ACopiedClipPlaysTheSameSound) {
    engine::SoundClip clip{"Sounds/Click"};
    const engine::SoundClip copy = clip;
    // Clearing the source shows that the copy holds its name independently.
    clip = {};
    EXPECT_EQ(copy.name, "Sounds/Click");
    EXPECT_TRUE(clip.name.empty());
    EXPECT_FALSE(clip == copy);
    EXPECT_EQ(copy, engine::SoundClip{std::string("Sounds/Click")});
    EXPECT_EQ(copy.InspectValue(), "Sounds/Click");
}

}  // namespace
