/*
 * Declares the command line's options and builds the manual page from the same declarations.
 * Define binds each option to a field of Options, which CLI11 fills while parsing, so that object
 * has to outlive the parse; ranges and conflicts are declared there too. Manual calls Define on an
 * app of its own that never parses and takes the option entries from it. The other sections come
 * from HeadlessDriver, from the caller's keys and from text written out here, which has to be kept
 * in step by hand.
 */
#include "app/cli/CommandLine.h"

#include <map>

#include "app/RunHistory.h"
#include "app/headless/HeadlessDriver.h"
#include "engine/Log.h"
#include "engine/NumberText.h"
#include "upgrades/ConstantUpgradeManager.h"

namespace {

// Shared by the description in --help and the summary of the manual page.
constexpr const char* kSummary = "a hero-defence game with idle elements";

// The frame rates the game is played at: below 10 a window is a slideshow and a script's
// smallest step a tenth of a second or more.
constexpr int kLowestFps = 10, kHighestFps = 1000;

// A whole number written out in full, from `lowest` to `highest`, else the reason it is not, for
// the option's message. Read alone, "0x10" would be 16 and "1e3" 1000.
CLI::Validator WholeNumberFrom(int lowest, int highest, std::string what) {
    const std::string range = std::to_string(lowest) + " to " + std::to_string(highest);
    // CLI11 takes an empty answer as accepted and other text as the reason of the refusal. The
    // lambda captures by value, because the validator lives on in the option after this function
    // has returned.
    return CLI::Validator(
        [=](std::string& text) -> std::string {
            int value = 0;
            // The range is looked at only once the text has parsed. For 10 to 1000, "9" parses but
            // is refused with "'9' is not a frame rate the game plays at: a whole number from 10
            // to 1000".
            if (engine::ParseWholeNumber(text, value) && value >= lowest && value <= highest) return {};
            return "'" + text + "' is not " + what + ": a whole number from " + range;
        },
        "N in " + range);
}

// A file name that is there: "" given to an output option would silently write nothing.
CLI::Validator FileNamed() {
    // Tests the name alone, not whether the file exists, so it serves files to be written as well
    // as the --curves file that is read.
    return CLI::Validator([](std::string& text) { return text.empty() ? std::string("the file name is empty") : ""; },
                          "FILE");
}

}  // namespace

// The order of the declarations matters: excludes() with a name looks for an option already added,
// and CLI11 throws while the app is being built when there is none. An option named that way has
// to stay above the one that names it.
void CommandLine::Define(CLI::App& app, Options& options, const std::string& version) {
    app.name("herodefence");
    app.description(std::string("herodefence: ") + kSummary +
                    ".\nOpens a window; with --headless, commands from a script or stdin drive the game.");
    app.add_flag("--headless", options.headless, "run without a window, driven by commands");
    // No conflict is declared here; --replay and --curves-chart further down name this option in
    // theirs.
    app.add_option("--script", options.script,
                   "run the commands in FILE ('-': stdin): in the window when there is a display, where "
                   "'screenshot FILE' saves a PNG of it, else headless")
        ->type_name("FILE");
    app.add_option("--seed", options.seed, "seed of the random numbers (default: from the time, printed)")
        ->type_name("N");
    app.add_option("--data-dir", options.dataDir,
                   "where the preferences, save file and log live (default: HERODEFENCE_DATA_DIR, else "
                   "$XDG_DATA_HOME/herodefence)")
        ->type_name("DIR");
    app.add_option(
           "--assets", options.assets,
           "the game's content (default: HERODEFENCE_ASSETS, else the content installed beside the program, else "
           "the source tree's)")
        ->type_name("DIR");
    // capture_default_str takes the value options.fps has at this moment for the help text, so the
    // default has to be in Options before Define is called. The check sees the text before CLI11
    // converts it.
    app.add_option("--fps", options.fps, "frames per second of game time, 10 to 1000")
        ->type_name("N")
        ->check(WholeNumberFrom(kLowestFps, kHighestFps, "a frame rate the game plays at"))
        ->capture_default_str();
    // IsMember compares with the keys of the map and does not put the level in the word's place.
    // The spelling has to match: "info" passes and "Info" is refused.
    const std::map<std::string, engine::LogLevel> levels{
        {"info", engine::LogLevel::Info}, {"warning", engine::LogLevel::Warning}, {"error", engine::LogLevel::Error}};
    app.add_option("--log-level", options.logLevel,
                   "the least level of log lines printed: info, warning or error (default: info headless, warning in "
                   "the window and for autoplay)")
        ->type_name("LEVEL")
        ->check(CLI::IsMember(levels));
    app.add_option("--file-log-level", options.fileLogLevel,
                   "the least level of log lines kept in herodefence.log (default warning: the game logs every "
                   "enemy's every look for a target at info)")
        ->type_name("LEVEL")
        ->check(CLI::IsMember(levels));
    // The pointer is kept for --import-save below. CLI11 applies an exclusion in both directions,
    // so declaring it on one of the two is enough.
    auto* exportSave = app.add_option("--export-save", options.exportSave,
                                      "write the game's files of the data directory (preferences, upgrade levels, "
                                      "run history) to FILE, then exit")
                           ->type_name("FILE");
    app.add_option("--import-save", options.importSave,
                   "check FILE whole, then put its files into the data directory, keeping the replaced ones in a "
                   "dated save-backup-... folder there; then exit")
        ->type_name("FILE")
        ->excludes(exportSave);
    auto* record = app.add_option("--record", options.record,
                                  "write the run's start and every input (clicks, keys, driver commands) with its "
                                  "frame to FILE, for --replay")
                       ->type_name("FILE");
    // A recording brings the run's start and its inputs along, so the options that would give a
    // run another seed, frame rate or source of commands are refused beside it, and so is
    // recording at the same time. --data-dir stays allowed, as the help text says.
    app.add_option("--replay", options.replay,
                   "play a recording headless in a data directory of its own (--data-dir: a new or empty folder), "
                   "then print the final state")
        ->type_name("FILE")
        ->excludes(record)
        ->excludes("--script")
        ->excludes("--seed")
        ->excludes("--fps");
    app.add_option("--screenshot", options.screenshot)->group("");  // hidden: front-end checks
    // Kept because the options that make sense only for the bot point to it with needs(): CLI11
    // then refuses them without --autoplay. It does not work the other way round, so --autoplay
    // can stand alone.
    CLI::Option* autoplay = app.add_flag(
        "--autoplay", options.autoplay,
        "let a simple bot play headless through the buttons (cards, rerolls, skips, skills; between runs the "
        "chest, the shop and the talents) and print a summary after each run");
    app.add_option("--runs", options.runs, "autoplay: how many runs to play, one after the other")
        ->type_name("N")
        ->check(WholeNumberFrom(1, 1000000, "a number of runs"))
        ->needs(autoplay);
    app.add_option("--history-chart", options.historyChart,
                   "write the chart of waves completed over the last 50 runs of the data directory's history to "
                   "FILE.svg, and exit")
        ->type_name("FILE.svg");
    app.add_option("--csv", options.csv, "autoplay: write one row a run to FILE (for balance sweeps)")
        ->type_name("FILE")
        ->check(FileNamed())
        ->needs(autoplay);
    // Not tied to --autoplay, because the option has two uses: a file to write during a session,
    // or the file that --curves-chart reads when there is none.
    app.add_option("--curves", options.curves,
                   "autoplay: write every run's economy wave by wave to FILE.csv (silver and gold held and earned, "
                   "the enemies' health and attack, the heroes' damage); with --curves-chart and no --autoplay: "
                   "the file to draw")
        ->type_name("FILE.csv")
        ->check(FileNamed());
    // Works with and without --autoplay, so it cannot need it; instead the modes that do something
    // else with the run or the data directory are excluded one by one.
    app.add_option("--curves-chart", options.curvesChart,
                   "draw the economy curves in FILE.svg, each wave's median over the runs that completed it with a "
                   "band from the 10th to the 90th percentile: after the autoplay session or sweep (from its "
                   "--curves, recorded aside when not given), or without --autoplay from an existing --curves "
                   "FILE.csv")
        ->type_name("FILE.svg")
        ->check(FileNamed())
        ->excludes("--script")
        ->excludes("--replay")
        ->excludes("--history-chart")
        ->excludes("--export-save")
        ->excludes("--import-save");
    // J changes how many runs are played at once and not which runs or seeds, so shards of one
    // session may each use another J.
    app.add_option("--jobs", options.jobs,
                   "autoplay: play the runs as a sweep, J at a time in worker processes; a sweep's runs each start "
                   "from the data directory's files as they are now (nothing carries over), with a seed of their "
                   "own from --seed and their number, so the output is the same for any J")
        ->type_name("J")
        ->check(WholeNumberFrom(1, 256, "a number of worker processes"))
        ->needs(autoplay);
    // With 1/3 the shard plays runs 2, 5, 8 and so on. The text is stored as given: this
    // declaration ties it to --autoplay, but does not look at its form or ask for --seed.
    app.add_option("--shard", options.shard,
                   "autoplay: play the sweep's runs K+1, K+N+1, K+2N+1, ... only (K from 0 to N - 1), with the "
                   "seeds the whole sweep gives them, for --merge-csv to join; needs --seed")
        ->type_name("K/N")
        ->needs(autoplay);
    // Without allow_extra_args(false) a repeatable option would also take the words after its
    // value as further values. As it is, each --vary takes one, and two of them with 3 and 2
    // values make 6 combinations.
    CLI::Option* vary =
        app.add_option("--vary", options.vary,
                       "autoplay: play the sweep once with each of these values at a JSON Pointer of a content file "
                       "of the assets folder, e.g. 'Configs/ConfigurableSettings/OtherConfigurableSettings.json"
                       "#/SilverOnGameStart=50,60,80', and compare them; repeatable: every combination")
            ->type_name("'FILE#/pointer=V1,V2,...'")
            ->allow_extra_args(false)
            ->needs(autoplay);
    // Needs --vary, which itself needs --autoplay, so the second condition is not repeated here.
    app.add_option("--vary-chart", options.varyChart,
                   "autoplay with --vary: draw the variants' waves completed and gold earned side by side in "
                   "FILE.svg")
        ->type_name("FILE.svg")
        ->check(FileNamed())
        ->needs(vary);
    // At least 2 names, because the first is the output and a merge needs an input; the upper
    // limit leaves room for a long list of shards.
    app.add_option("--merge-csv", options.mergeCsv,
                   "join the CSV files of a sweep's shards into OUT.csv after checking that they come from one "
                   "session (seed, content, runs), print the session's table, and exit")
        ->type_name("OUT.csv A.csv ...")
        ->expected(2, 1000000)
        ->excludes(autoplay)
        ->excludes("--curves-chart");
    // The same command descriptions feed the manual's HEADLESS COMMANDS section, so a command
    // added to HeadlessDriver turns up in both.
    app.footer(HeadlessDriver::CommandHelp());
    // CLI11 answers --version by throwing out of the parse, as it does for --help, so the caller
    // has to handle that as a normal end.
    app.set_version_flag("--version", version);
}

// The caller passes in the version, the date and the keys; nothing here reads a clock, so the same
// arguments describe the same page.
ManualPage CommandLine::Manual(const std::string& version, const std::string& date, const std::vector<Key>& keys) {
    // The named fields have to stand in the order ManualPage declares them, as C++ requires.
    // Section 6 is the manual's section for games.
    ManualPage page({.name = "herodefence",
                     .section = 6,
                     .date = date,
                     .source = version,
                     .manual = "Games",
                     .summary = kSummary,
                     .synopsis = "herodefence [OPTION]..."});
    page.Add("DESCRIPTION",
             "Four heroes, a swordsman, an archer, a wizard and a healer, hold a defended point against waves of "
             "enemies. Silver buys upgrade cards inside a run, gold buys permanent upgrades between runs, "
             "diamonds buy talents, and an idle chest fills over real time.\n\n"
             "Without options the game opens its window. Without a display (neither DISPLAY nor WAYLAND_DISPLAY "
             "set, or one that cannot be opened) it says so and plays one autoplay run headless instead. With "
             "--headless it runs without a window, driven by the commands of a script or of standard input.");
    // This app is never given arguments: it exists to be asked for its declarations, and `options`
    // only gives Define something to bind to. An option added to Define therefore needs no second
    // entry here.
    CLI::App app;
    Options options;
    Define(app, options, version);
    page.Add("OPTIONS").entries = ManualPage::OptionsOf(app);

    // Each section is filled completely before the next Add, so no reference is used after another
    // section has joined the page.
    ManualPage::Section& keySection = page.Add("KEYS", "In the window the mouse or a touch presses the buttons, and:");
    // Set to false for the keys, the environment, the files and the exit statuses. The options and
    // commands keep the default: there, capitals such as FILE or NAME stand for something the user
    // fills in.
    keySection.termsHavePlaceholders = false;
    for (const Key& key : keys) keySection.entries.push_back({key.name, key.effect});

    // The commands that work only in the window are named in this text by hand, while the entries
    // below come from HeadlessDriver; a new window command has to be added here.
    ManualPage::Section& commands = page.Add(
        "HEADLESS COMMANDS",
        "A script holds one command a line; '#' starts a comment. In the window a script also takes "
        "'screenshot FILE', 'press NAME', 'key NAME', 'rect NAME', 'project NAME', 'window-size WIDTH HEIGHT', "
        "'ui-report' and 'frame-times'.");
    for (const HeadlessDriver::CommandUse& command : HeadlessDriver::Commands())
        commands.entries.push_back({command.usage, command.effect});
    commands.after = HeadlessDriver::kCommandNotes;

    ManualPage::Section& environment = page.Add("ENVIRONMENT");
    environment.termsHavePlaceholders = false;
    // The order in which the data folder and the assets are looked up is told here and in the help
    // of --data-dir and --assets, so a change to it concerns both places.
    environment.entries = {
        {"HERODEFENCE_DATA_DIR", "the data folder when --data-dir is not given"},
        {"XDG_DATA_HOME",
         "the data folder is $XDG_DATA_HOME/herodefence when neither --data-dir nor HERODEFENCE_DATA_DIR is given "
         "(without XDG_DATA_HOME: ~/.local/share/herodefence)"},
        {"HERODEFENCE_ASSETS", "the game's content when --assets is not given"},
        {"HERODEFENCE_ANALYTICS_KEY", "the analytics service's application key (never logged)"},
        {"DISPLAY, WAYLAND_DISPLAY", "the display the window opens on"}};

    ManualPage::Section& files = page.Add("FILES");
    files.termsHavePlaceholders = false;
    // The upgrade and history files take their names from the constants, so renaming those carries
    // over to the page; the other names are written out and have to be changed here.
    files.entries = {
        {"/usr/games/herodefence", "the program"},
        {"/usr/share/games/herodefence",
         "the game's content (configurations, art, sounds), found from the program's own place "
         "(../share/games/herodefence from the folder the program is in) unless --assets or HERODEFENCE_ASSETS "
         "names another"},
        {"prefs.json", "in the data folder: the preferences (progress, gold, diamonds, experience, settings)"},
        {ConstantUpgradeManager::SaveFileName, "in the data folder: the permanent upgrade levels"},
        {kRunHistoryFileName, "in the data folder: the run history, a line a finished run"},
        {"herodefence.log",
         "in the data folder: the log (warnings and errors, unless --file-log-level says otherwise)"},
        {"save-backup-...", "in the data folder: the files an --import-save replaced"}};

    ManualPage::Section& status = page.Add("EXIT STATUS");
    status.termsHavePlaceholders = false;
    // Signal N is added to 128, as shells do: SIGINT, 2, gives 130 and SIGTERM, 15, gives 143. The
    // range from 100 to 127 is the one CLI11 uses for its own errors.
    status.entries = {
        {"0", "the game, the script or the transfer ended well"},
        {"1",
         "the game could not start (the message says why), a command of the script failed, an error escaped "
         "the game, or the last save did not reach the disk"},
        {"100 to 127", "the command line was refused (the message says why)"},
        {"128 + N", "the game was ended by signal N (SIGTERM, SIGINT) after saving, as 'quit' does"}};
    return page;
}
