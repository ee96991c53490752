// The manual page: roff that reads back as the text it was given, and the options as the parser
// defines them.
#include <gtest/gtest.h>

#include <string>

#include "app/cli/CommandLine.h"
#include "app/cli/ManualPage.h"
#include "app/headless/HeadlessDriver.h"

namespace {

// Roff takes a line that begins with a dot or a quote as a request, so such a line gets the
// zero-width \& in front, also after a newline inside the text; a dot in mid-line stays.
// Characters outside ASCII become their code point: the bytes C3 97 are U+00D7, written \[u00D7].
TEST(ManualPage, EscapeKeepsRoffFromReadingTextAsRequests) {
    const struct {
        const char* text;
        const char* roff;
    } cases[] = {
        {"--data-dir", "\\-\\-data\\-dir"},
        {"C:\\saves", "C:\\esaves"},
        {".hidden starts a line", "\\&.hidden starts a line"},
        {"'quoted' starts a line", "\\&'quoted' starts a line"},
        {"one\n.two", "one\n\\&.two"},
        {"a dot. mid-line", "a dot. mid\\-line"},
        {"540 \xC3\x97 960", "540 \\[u00D7] 960"},
        {"\xE2\x80\x94 dash", "\\[u2014] dash"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(ManualPage::Escape(c.text), c.roff) << c.text;
}

TEST(ManualPage, OptionsComeFromTheParserWithTheirValuesAndDefaults) {
    CLI::App app;
    bool flag = false;
    // The value held here when capture_default_str is called becomes the "(default: 3)" of the
    // entry; level has a value too but is not captured, so its entry shows no default.
    int count = 3;
    std::string file, level = "info", hidden;
    app.add_flag("--quiet", flag, "say less");
    app.add_option("--count", count, "how many")->type_name("N")->check(CLI::Range(1, 9))->capture_default_str();
    // The validator describes itself with the same word as the type name, so the entry's text
    // gains no bracket that would repeat FILE.
    app.add_option("--out", file, "where to")
        ->type_name("FILE")
        ->check(CLI::Validator([](std::string&) { return std::string(); }, "FILE"));
    int jobs = 1;
    // This description already begins with the placeholder, so it is shown as it is, without the
    // "J: " lead that "N: INT in [1 - 9]" gets.
    app.add_option("--jobs", jobs, "at once")
        ->type_name("J")
        ->check(CLI::Validator([](std::string&) { return std::string(); }, "J in 1 to 8"));
    app.add_option("--level", level, "how loud")->type_name("LEVEL")->check(CLI::IsMember({"info", "error"}));
    // An empty group is how CLI11 hides an option; it must be missing from the terms below.
    app.add_option("--secret", hidden)->group("");
    const std::vector<ManualPage::Entry> entries = ManualPage::OptionsOf(app);
    std::vector<std::string> terms;
    for (const auto& entry : entries) terms.push_back(entry.term);
    // The help option was not added above: CLI::App brings it along, and it comes first. Long
    // names stand before short ones.
    EXPECT_EQ(terms, (std::vector<std::string>{"--help, -h", "--quiet", "--count N", "--out FILE", "--jobs J",
                                               "--level LEVEL"}));
    // Ends the test here on a wrong count, since the checks below index up to entries[5].
    ASSERT_EQ(entries.size(), 6u);
    EXPECT_EQ(entries[1].text, "say less");
    EXPECT_EQ(entries[2].text, "how many (N: INT in [1 - 9]) (default: 3)");
    EXPECT_EQ(entries[3].text, "where to");
    EXPECT_EQ(entries[4].text, "at once (J in 1 to 8)");
    EXPECT_EQ(entries[5].text, "how loud (LEVEL: {info,error})");
}

TEST(ManualPage, TermsSetPlaceholdersInItalicsAndTheRestInBold) {
    ManualPage page({"demo", 6, "2027-01-04", "demo 1.0", "Games", "a demo", "demo [OPTION]..."});
    // The section is filled in completely before the next Add, so nothing here depends on the
    // reference staying valid once the page grows. The blank line in the text becomes a .PP
    // request.
    ManualPage::Section& commands = page.Add("COMMANDS", "Before.\n\nA second paragraph.");
    // Words in capitals are the values a user fills in: SECONDS and FILE.json turn italic, while
    // Class.field stays bold and the plus sign keeps the plain font.
    commands.entries = {{"--help, -h", "helps"},
                        {"clock +SECONDS", "moves the clock"},
                        {"get Class.field", "reads"},
                        {"save FILE.json", "x"}};
    // After a slash the page puts \:, a break point without width, so a long path can wrap without
    // a hyphen.
    commands.after = "After: Configs/Waves.json.";
    ManualPage::Section& keys = page.Add("KEYS");
    // F1 is a key to press and not a value to fill in, so the terms of this section are set in
    // bold as they stand.
    keys.termsHavePlaceholders = false;
    keys.entries = {{"F1", "help"}};
    EXPECT_EQ(page.Render(),
              ".TH DEMO 6 \"2027-01-04\" \"demo 1.0\" \"Games\"\n"
              ".ad l\n.nh\n"
              ".SH NAME\ndemo \\- a demo\n"
              ".SH SYNOPSIS\n\\fBdemo\\fR [\\fIOPTION\\fR]...\n"
              ".SH COMMANDS\nBefore.\n.PP\nA second paragraph.\n"
              ".TP\n\\fB\\-\\-help\\fR, \\fB\\-h\\fR\nhelps\n"
              ".TP\n\\fBclock\\fR +\\fISECONDS\\fR\nmoves the clock\n"
              ".TP\n\\fBget\\fR \\fBClass.field\\fR\nreads\n"
              ".TP\n\\fBsave\\fR \\fIFILE.json\\fR\nx\n"
              ".PP\nAfter: Configs/\\:Waves.json.\n"
              ".SH KEYS\n.TP\n\\fBF1\\fR\nhelp\n");
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(ManualPage, TheProgramsPageNamesEveryOptionCommandAndKey) {
    const ManualPage page = CommandLine::Manual("herodefence 9.9.9", "2027-01-04", {{"Space", "pause"}});
    const std::string roff = page.Render();
    EXPECT_TRUE(Contains(roff, ".TH HERODEFENCE 6 \"2027-01-04\" \"herodefence 9.9.9\" \"Games\"\n")) << roff;
    CLI::App app;
    CommandLine::Options options;
    // Defines the options in a second parser by the program's own function, so an option added
    // there is looked for on the page without a change to this test.
    CommandLine::Define(app, options, "herodefence 9.9.9");
    for (const CLI::Option* option : app.get_options()) {
        // front() needs an option with at least one long name. The font marks around the name keep
        // it from matching inside a longer one.
        const std::string name = ManualPage::Escape("--" + option->get_lnames().front());
        // Hidden options stay out of the page.
        EXPECT_EQ(Contains(roff, "\\fB" + name + "\\fR"), !option->get_group().empty()) << name;
    }
    for (const HeadlessDriver::CommandUse& command : HeadlessDriver::Commands()) {
        // Paragraphs may break after a slash ("1/fps").
        std::string effect;
        // Escape does not add the break points that rendering puts after slashes, so they are
        // added here before the search: "1/fps" becomes "1/\:fps".
        for (const char c : ManualPage::Escape(command.effect))
            effect += c == '/' ? std::string("/\\:") : std::string(1, c);
        EXPECT_TRUE(Contains(roff, effect)) << command.usage;
    }
    EXPECT_TRUE(Contains(roff, ".TP\n\\fBSpace\\fR\npause\n")) << roff;
    for (const char* section : {"OPTIONS", "KEYS", "HEADLESS COMMANDS", "ENVIRONMENT", "FILES", "EXIT STATUS"})
        EXPECT_TRUE(Contains(roff, std::string(".SH ") + section + "\n")) << section;
}

}  // namespace
