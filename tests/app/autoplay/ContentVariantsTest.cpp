// Content variants: what a --vary names is read safely against the assets folder, the variants
// are every combination in a fixed order, and a variant's folder holds the changed file with the
// rest linked, the assets untouched.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/autoplay/ContentVariants.h"
#include "support/ProgramRun.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Each test gets a small assets folder of its own from the fixture and turns --vary texts into
// Vary records through its Parse, which needs the named files on disk because file and pointer are
// looked up there. The records then go together into a ContentVariants, which counts the
// combinations, names them and writes one out as a folder. Refusals come at two points: Parse
// throws for a single bad text, the constructor for two texts that clash. The helper here reads
// files back whole, so contents can be compared exactly; a file that cannot be opened reads as an
// empty text.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The folder is made anew for every test, so a test may add links, broken files or outputs without
// touching another's.
class ContentVariantsTest : public ::testing::Test {
protected:
    ContentVariantsTest() {
        fs::create_directories(dir / "assets" / "Configs" / "Waves");
        fs::create_directories(dir / "assets" / "UI");
        // The keys "a/b" and "x~y" hold the two characters a JSON pointer must escape, as ~1 and
        // ~0. UI/Page.json below has a "start" too, which gives two files a value of the same last
        // name.
        test::WriteFile(dir / "assets" / "Configs" / "Other.json",
                        "{\"start\": 50, \"rate\": 1.02, \"a/b\": {\"x~y\": [1, 2]}, \"name\": \"old\"}");
        test::WriteFile(dir / "assets" / "Configs" / "Waves" / "Waves.json", "{\"waves\": [{\"count\": 3}]}");
        test::WriteFile(dir / "assets" / "UI" / "Page.json", "{\"start\": 2}");
        test::WriteFile(dir / "assets" / "Configs" / "notes.txt", "text");
    }
    ContentVariants::Vary Parse(const std::string& text) { return ContentVariants::Parse(text, dir / "assets"); }

    // Members are built before the constructor's body runs, so the folder exists by the time the
    // files are written into it.
    test::TempDir dir;
};

TEST_F(ContentVariantsTest, AVaryNamesAFileAPointerAndValuesOfAnyJsonKind) {
    // Only commas outside brackets and quotes part the values: the commas in [1,2], "a,b" and
    // "x,y" stay, which leaves five values. The "./" in the path is dropped and the blanks around
    // 60 do not matter.
    const ContentVariants::Vary vary = Parse("Configs/./Other.json#/start=40, 60 ,[1,2],{\"k\":\"a,b\"},\"x,y\"");
    EXPECT_EQ(vary.file, "Configs/Other.json");
    EXPECT_EQ(vary.pointer, "/start");
    ASSERT_EQ(vary.values.size(), 5u);
    EXPECT_EQ(vary.values[1].dump(), "60");
    EXPECT_EQ(vary.values[2].dump(), "[1,2]");
    EXPECT_EQ(vary.values[3].dump(), "{\"k\":\"a,b\"}");
    EXPECT_EQ(vary.values[4].dump(), "\"x,y\"");
    // Escaped tokens are read as RFC 6901 says, and named unescaped.
    const ContentVariants variants({Parse("Configs/Other.json#/a~1b/x~0y/1=5")});
    // A column takes the last token of its pointer, here the index 1 into the array.
    EXPECT_EQ(variants.ColumnNames(), std::vector<std::string>{"1"});
    EXPECT_EQ(ContentVariants({Parse("Configs/Other.json#/a~1b/x~0y=5")}).ColumnNames(),
              std::vector<std::string>{"x~y"});
}

TEST_F(ContentVariantsTest, WhatCannotBeVariedIsRefusedNamingWhy) {
    test::WriteFile(dir / "outside.json", "{\"start\": 1}");
    // Link.json lies in the assets but leads out of them. Alias stays inside, yet is refused too,
    // with the real path to use instead.
    fs::create_symlink(dir / "outside.json", dir / "assets" / "Configs" / "Link.json");
    fs::create_directory_symlink(dir / "assets" / "Configs", dir / "assets" / "Alias");
    test::WriteFile(dir / "assets" / "Configs" / "Broken.json", "{\"start\": ");
    // Copying or printing a value this deep would overflow the stack.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // The object is level 1 and its first '[' stands at column 11 as level 2, so level 257, the
    // first beyond the limit, stands at column 11 + 255 = 266, the column the refusal names below.
    test::WriteFile(dir / "assets" / "Configs" / "Deep.json", "{\"start\": " + deep + "}");
    // Each message is only a part of the full refusal. The slice deep.substr(99700, 600) keeps 300
    // opening and 300 closing brackets: well formed, but past 256 levels. The index 7 is refused
    // because the array there holds two items.
    const struct {
        std::string text;
        std::string message;
    } cases[] = {
        {"Configs/Other.json=5", "expected FILE#/json/pointer=V1,V2,..."},
        {"Configs/Other.json#/start", "expected FILE#/json/pointer=V1,V2,..."},
        {"#/start=5", "no file is named"},
        {(dir / "assets" / "Configs" / "Other.json").string() + "#/start=5", "not an absolute path"},
        {"../outside.json#/start=5", "'..' would lead out"},
        {"Configs/../../outside.json#/start=5", "'..' would lead out"},
        {"Configs/Link.json#/start=5", "a link out of the assets folder"},
        {"Alias/Other.json#/start=5", "goes through a link; name the file it leads to, Configs/Other.json"},
        {"Configs/Missing.json#/start=5", "holds no file Configs/Missing.json"},
        {"Configs#/start=5", "Configs is not a regular file"},
        {"Configs/notes.txt#/start=5", "not a JSON file"},
        {"Configs/Broken.json#/start=5", "is not valid JSON"},
        {"Configs/Deep.json#/start=5", "is not valid JSON: line 1, column 266: the values nest deeper than 256 levels"},
        {"Configs/Other.json#/start=" + deep.substr(99700, 600), "is not a JSON value"},
        {"Configs/Other.json#start=5", "must begin with '/'"},
        {"Configs/Other.json#/a~2=5", "cannot be read"},
        {"Configs/Other.json#/missing=5", "holds nothing at /missing"},
        {"Configs/Other.json#/a~1b/x~0y/7=5", "holds nothing at /a~1b/x~0y/7"},
        {"Configs/Other.json#/start=", "an empty value"},
        {"Configs/Other.json#/start=1,,2", "an empty value"},
        {"Configs/Other.json#/name=new", "new is not a JSON value (a text goes in double quotes"},
    };
    for (const auto& c : cases) {
        // Only Refused is caught, so an exception of another type fails the test as well.
        try {
            Parse(c.text);
            ADD_FAILURE() << c.text << " was taken";
        } catch (const ContentVariants::Refused& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.text << "\n" << e.what();
            // Searching backwards from position 0 can match only at the start, so this checks that
            // the refusal opens with the text exactly as it was given.
            EXPECT_EQ(std::string(e.what()).rfind("--vary '" + c.text + "': ", 0), 0u) << e.what();
        }
    }
}

TEST_F(ContentVariantsTest, SeveralVariesGiveEveryCombinationTheFirstVaryingSlowest) {
    const ContentVariants variants({Parse("Configs/Other.json#/start=0,50"), Parse("Configs/Other.json#/rate=1,2,3")});
    ASSERT_EQ(variants.count(), 6u);
    // Variant v takes start number v / 3 and rate number v % 3. Variant 4 therefore has start 1
    // (50) and rate 1 (2), as Describe(4) says below.
    const std::vector<std::vector<std::string>> expected = {{"0", "1"},  {"0", "2"},  {"0", "3"},
                                                            {"50", "1"}, {"50", "2"}, {"50", "3"}};
    for (std::size_t v = 0; v < expected.size(); ++v) EXPECT_EQ(variants.Values(v), expected[v]) << v;
    EXPECT_EQ(variants.Describe(4), "start=50, rate=2");
    // With nothing varied there is still one variant, the unchanged content, so a caller can run
    // it like any other.
    EXPECT_EQ(ContentVariants({}).count(), 1u);
    EXPECT_EQ(ContentVariants({}).Describe(0), "the content as it is");

    // Two of the same last name are told apart by their whole names.
    const ContentVariants namesakes({Parse("Configs/Other.json#/start=1"), Parse("UI/Page.json#/start=1")});
    EXPECT_EQ(namesakes.ColumnNames(), (std::vector<std::string>{"Configs/Other.json#/start", "UI/Page.json#/start"}));
}

TEST_F(ContentVariantsTest, TheSameValueVariedTwiceIsRefused) {
    // Besides the same pointer, one above or below the other is refused: setting /a~1b replaces
    // the object that holds x~y, and /a~1b/x~0y/0 lies inside the array that the first one
    // replaces, so the result would hang on the order.
    for (const char* second :
         {"Configs/Other.json#/start=1", "Configs/Other.json#/a~1b=1", "Configs/Other.json#/a~1b/x~0y/0=1"}) {
        // The first vary is picked to overlap the second: the array for pointers under "a/b",
        // otherwise start.
        const std::string first = std::string(second).find("a~1b") != std::string::npos
                                      ? "Configs/Other.json#/a~1b/x~0y=5"
                                      : "Configs/Other.json#/start=5";
        EXPECT_THROW(ContentVariants({Parse(first), Parse(second)}), ContentVariants::Refused) << second;
    }
    // The same pointer in another file is another value.
    EXPECT_NO_THROW(ContentVariants({Parse("Configs/Other.json#/start=1"), Parse("UI/Page.json#/start=1")}));
}

TEST_F(ContentVariantsTest, AVariantsFolderHoldsTheChangedFileAndLinksTheRestLeavingTheAssetsAlone) {
    const std::string before = ReadFile(dir / "assets" / "Configs" / "Other.json");
    // Both varies change the same file, so one written file must carry both. The second has a
    // single value, which makes two variants, and variant 1 has start 70.
    const ContentVariants variants(
        {Parse("Configs/Other.json#/start=0,70"), Parse("Configs/Other.json#/name=\"new\"")});
    variants.WriteFolder(1, dir / "assets", dir / "variant");
    const fs::path folder = dir / "variant";
    const nlohmann::json changed = nlohmann::json::parse(ReadFile(folder / "Configs" / "Other.json"));
    EXPECT_EQ(changed["start"], 70);
    EXPECT_EQ(changed["name"], "new");
    EXPECT_EQ(changed["rate"], 1.02);
    EXPECT_EQ(changed["a/b"]["x~y"], nlohmann::json::array({1, 2}));
    // Only the changed file and the folders leading to it are real; what lies beside them is a
    // link. Were Configs itself a link, writing Other.json through it would change the assets.
    EXPECT_FALSE(fs::is_symlink(folder / "Configs" / "Other.json"));
    EXPECT_FALSE(fs::is_symlink(folder / "Configs"));
    EXPECT_TRUE(fs::is_symlink(folder / "Configs" / "Waves"));
    EXPECT_TRUE(fs::is_symlink(folder / "UI"));
    EXPECT_EQ(ReadFile(folder / "Configs" / "Waves" / "Waves.json"), "{\"waves\": [{\"count\": 3}]}");
    EXPECT_EQ(ReadFile(dir / "assets" / "Configs" / "Other.json"), before);
    // A folder that is there already is not written over.
    EXPECT_THROW(variants.WriteFolder(0, dir / "assets", folder), std::runtime_error);
}

}  // namespace
