// Where the program looks for its content: beside its install prefix first, then the source tree.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "app/AssetFolder.h"
#include "support/TempDir.h"

namespace {

// The installed folder is found from the path's text: the program's own "games" folder is replaced
// by "share/games" under the same prefix. In the third row "bin/.." has to be folded away first,
// which leaves /opt/hd as the prefix.
TEST(AssetFolder, TheInstalledFolderSitsBesideTheProgramsPrefix) {
    const struct {
        const char* executable;
        const char* assets;
    } cases[] = {
        {"/usr/games/herodefence", "/usr/share/games/herodefence"},
        {"/tmp/unpacked/usr/games/herodefence", "/tmp/unpacked/usr/share/games/herodefence"},
        {"/opt/hd/bin/../games/herodefence", "/opt/hd/share/games/herodefence"},
        {"/usr/local/games/herodefence", "/usr/local/share/games/herodefence"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AssetFolder::InstalledBeside(c.executable), std::filesystem::path(c.assets)) << c.executable;
}

TEST(AssetFolder, TheDefaultPrefersTheInstalledFolderThenTheSourceTree) {
    enum class Expect { Installed, Source };
    const struct {
        const char* name;
        // False for a packaged build, which passes an empty path as its source tree.
        bool installed, source, buildHasSource;
        Expect expect;
    } cases[] = {
        {"installed only", true, false, true, Expect::Installed},
        {"both: the installed content wins", true, true, true, Expect::Installed},
        {"a build run from its build folder", false, true, true, Expect::Source},
        {"neither: the source tree is named", false, false, true, Expect::Source},
        {"a packaged build, installed", true, false, false, Expect::Installed},
        {"a packaged build, nothing installed: the installed place is named", false, false, false, Expect::Installed},
    };
    for (const auto& c : cases) {
        // A new folder for each row, so what one row creates cannot be found by the next.
        const test::TempDir dir;
        // The program file is not created; its path is enough to work out the installed folder.
        const auto executable = dir.path() / "usr" / "games" / "herodefence";
        const auto installed = dir.path() / "usr" / "share" / "games" / "herodefence";
        const auto source = dir.path() / "src" / "assets";
        if (c.installed) std::filesystem::create_directories(installed);
        if (c.source) std::filesystem::create_directories(source);
        const auto found = AssetFolder::Default(executable, c.buildHasSource ? source : std::filesystem::path());
        // The answer may be a folder that does not exist. With neither present, the source tree is
        // named if the build has one, else the installed place.
        EXPECT_EQ(found, c.expect == Expect::Installed ? installed : source) << c.name;
    }
}

// An empty program path leaves nothing to work out a prefix from, so the source path comes back as
// given.
TEST(AssetFolder, AProgramThatCannotTellWhereItIsUsesTheSourceTree) {
    EXPECT_EQ(AssetFolder::Default({}, "/src/assets"), std::filesystem::path("/src/assets"));
}

// Restores HERODEFENCE_ASSETS as it was when the test began.
class AssetsVariable {
public:
    AssetsVariable() {
        // Copied at once, because a later setenv may invalidate the pointer. An unset variable
        // leaves saved_ empty, which differs from one set to "".
        if (const char* value = std::getenv("HERODEFENCE_ASSETS")) saved_ = value;
    }
    ~AssetsVariable() {
        if (saved_)
            ::setenv("HERODEFENCE_ASSETS", saved_->c_str(), 1);
        else
            ::unsetenv("HERODEFENCE_ASSETS");
    }
    // Not copyable, so the variable is put back once, by one owner.
    AssetsVariable(const AssetsVariable&) = delete;
    AssetsVariable& operator=(const AssetsVariable&) = delete;

private:
    std::optional<std::string> saved_;
};

TEST(AssetFolder, TheOptionThenTheVariableOverrideWhereTheProgramLooks) {
    // Must be made before the first setenv below, or it would save a row's value.
    const AssetsVariable restore;
    const test::TempDir dir;
    const auto source = dir.path() / "assets";
    std::filesystem::create_directories(source);
    const struct {
        const char* name;
        const char* option;
        const char* variable;  // nullptr: not set
        std::filesystem::path expect;
    } cases[] = {
        {"the option", "/from/option", "/from/variable", "/from/option"},
        {"the variable", "", "/from/variable", "/from/variable"},
        {"an empty variable counts as none", "", "", source},
        {"neither: this test program has no installed folder", "", nullptr, source},
    };
    for (const auto& c : cases) {
        // Each row sets or clears the variable itself, so it does not inherit the value of the row
        // before.
        if (c.variable)
            ::setenv("HERODEFENCE_ASSETS", c.variable, 1);
        else
            ::unsetenv("HERODEFENCE_ASSETS");
        // The test creates neither /from/option nor /from/variable: an override is taken as given,
        // with no fallback to the source tree.
        EXPECT_EQ(AssetFolder::Find(c.option, source), c.expect) << c.name;
    }
}

TEST(AssetFolder, TheRunningProgramIsThisTestProgram) {
    // Tied to the name of the test binary; renaming that target breaks this check.
    EXPECT_EQ(AssetFolder::RunningProgram().filename(), "hd_tests");
    EXPECT_TRUE(AssetFolder::RunningProgram().is_absolute());
}

}  // namespace
