/*
 * Turns the program's arguments into an Options value, or into an exit code when the run should
 * end at once. Options are first declared with their validators and their needs/excludes links,
 * then parsed into local variables, then put through the checks that span several words or
 * options. Only after all of that are the locals copied into Options, most of them just when the
 * option was given, so an absent option stays distinguishable from a default. Hand-written checks
 * throw the library's own ValidationError, so every refusal ends in the same catch block, as does
 * a request for help.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <limits>
#include <string_view>
#include <system_error>
#include <string>
#include <utility>
#include <vector>

#include "platform/fighting/Difficulty.h"

namespace app {

namespace {

// Strict whole numbers: the library's conversion reads "-3" as a huge
// unsigned seed and saturates on overflow, and its range check prints its
// limits as 300-digit numbers.
template <class T>
CLI::Validator wholeNumber(T low) {
    // The validator's result is the error message, and an empty one means the word is accepted.
    // The empty description at the end keeps the validator from adding text of its own to the
    // option's type name in the help.
    return CLI::Validator(
        [low](std::string& text) -> std::string {
            T value{};
            const char* end = text.data() + text.size();
            auto [ptr, ec] = std::from_chars(text.data(), end, value);
            // from_chars reports overflow in ec instead of saturating, and ptr != end refuses
            // "12x". The '-' test matters for signed T: "-0" would otherwise parse as 0 and pass a
            // low of 0. front() may be called only because empty() is tested before it.
            if (ec != std::errc() || ptr != end || text.empty() || text.front() == '-' || value < low)
                return "must be a whole number from " + std::to_string(low) + " to " +
                       std::to_string(std::numeric_limits<T>::max());
            return "";
        },
        "");
}

// One of the framework's difficulty names.
CLI::Validator difficultyName() {
    // Checks the spelling only; the option keeps the name as a string, to be parsed again where it
    // is used.
    return CLI::Validator(
        [](std::string& text) -> std::string {
            return fighting::parseDifficulty(text) ? "" : "must be VeryEasy, Easy, Normal, Hard, VeryHard or Impossible";
        },
        "");
}

// --bout-mode's words: a mode, and a career level only after "map".
void checkBoutMode(std::vector<std::string>& words) {
    // Needs at least one word, which expected(1, 2) on the option provides once it has been given.
    const std::string& mode = words[0];
    if (mode != "map" && mode != "knockout" && mode != "versus")
        throw CLI::ValidationError("--bout-mode", "MODE must be map, knockout or versus, not \"" + mode + "\"");
    if (words.size() < 2) return;
    if (mode != "map") throw CLI::ValidationError("--bout-mode", "LEVEL goes only with map");
    std::string level = words[1];
    // The order of the two tests matters: stoi runs only on text wholeNumber has accepted as an
    // int, so it cannot throw. "1000" passes the first test and is refused by the second.
    if (const std::string problem = wholeNumber<int>(0)(level); !problem.empty() || std::stoi(level) > 999)
        throw CLI::ValidationError("--bout-mode", "LEVEL must be a whole number from 0 to 999");
}


// A regular file that exists, checked before anything opens it: opening a
// FIFO waits for a writer, and a device such as /dev/zero never ends.
// maxBytes bounds it when given.
CLI::Validator regularFile(std::uintmax_t maxBytes = 0) {
    return CLI::Validator(
        [maxBytes](std::string& path) -> std::string {
            std::error_code ec;
            // The error_code overload reports failure through the status instead of throwing, and
            // a failed query then counts as a file that does not exist. Links are followed, so a
            // link to a regular file passes.
            const auto status = std::filesystem::status(path, ec);
            if (!std::filesystem::exists(status)) return "File does not exist: " + path;
            if (!std::filesystem::is_regular_file(status)) return "Not a regular file: " + path;
            // A file of exactly maxBytes is accepted. When the size cannot be read, file_size
            // returns the largest uintmax_t, so the file is refused as too large. The message
            // divides down to whole megabytes, so limits should be multiples of 1024 * 1024.
            if (maxBytes > 0 && std::filesystem::file_size(path, ec) > maxBytes)
                return "Larger than " + std::to_string(maxBytes / (1024 * 1024)) + " MB: " + path;
            return "";
        },
        "");
}

// Scripts are a few hundred lines; anything this big is a mistake.
constexpr std::uintmax_t kMaxScriptBytes = 4 * 1024 * 1024;

// "map [LEVEL]", "knockout [LEVEL]" or "versus".
VersusMenuRequest parseVersusMenu(const std::vector<std::string>& words) {
    using Mode = VersusMenuRequest::Mode;
    // Without a LEVEL word, r.level keeps the default it is built with, so the caller can apply
    // the mode's own default.
    VersusMenuRequest r;
    const std::string& mode = words.front();
    // The range belongs to the mode: "map 0" is refused while "knockout 0" is the first ladder
    // position. Versus leaves both at 0, which is never consulted because a LEVEL after it throws
    // first.
    int low = 0, high = 0;
    if (mode == "map") r.mode = Mode::Map, low = 1, high = 50;
    else if (mode == "knockout") r.mode = Mode::Knockout, low = 0, high = 12;
    else if (mode == "versus") r.mode = Mode::Versus;
    else throw CLI::ValidationError("--versus-menu", "MODE must be map, knockout or versus, not \"" + mode + "\"");
    if (words.size() < 2) return r;
    if (r.mode == Mode::Versus) throw CLI::ValidationError("--versus-menu", "versus takes no LEVEL");
    const std::string& text = words[1];
    int level = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), level);
    // The whole word must be used up, so "5a" fails even though its first digit parses; overflow
    // shows in ec.
    if (ec != std::errc() || ptr != text.data() + text.size() || level < low || level > high)
        throw CLI::ValidationError("--versus-menu", "LEVEL for " + mode + " must be a whole number from " +
                                                        std::to_string(low) + " to " + std::to_string(high));
    r.level = level;
    return r;
}

// "1024x768": whole numbers from kSmallestSide to kLargestSide on each side.
std::pair<int, int> parseWindowSize(const std::string& text) {
    constexpr int kSmallestSide = 160, kLargestSide = 8192;
    // Splits at the first x only: "1024x768" gives "1024" and "768", while "800x600x2" leaves
    // "600x2" as the second side, which is refused.
    const auto x = text.find_first_of("xX");
    auto side = [&](std::string_view part) {
        int value = 0;
        auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
        if (part.empty() || ec != std::errc() || ptr != part.data() + part.size() || value < kSmallestSide ||
            value > kLargestSide)
            throw CLI::ValidationError("--window-size", "must be WIDTHxHEIGHT, each a whole number from " +
                                                            std::to_string(kSmallestSide) + " to " +
                                                            std::to_string(kLargestSide) + ", not \"" + text + "\"");
        return value;
    };
    // An empty side always throws, so a text without an x gets the usual message and never reaches
    // the substr calls below, where x + 1 would wrap round to 0.
    if (x == std::string::npos) side({});
    const std::string_view all(text);
    return {side(all.substr(0, x)), side(all.substr(x + 1))};
}

}  // namespace

CommandLine parseCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    // The options below hold references to the locals declared beside them, and parse writes
    // through those, so the locals must stay alive until parsing is over.
    CLI::App cli("Iron Ring, a 3D boxing and karate game.", "ironring");
    Options o;

    cli.add_flag("--headless", o.headless, "Run without a window, renderer or sound, on a virtual clock");
    auto* realtime = cli.add_flag("--realtime", o.realtime,
                                  "With --headless: pace the virtual clock to the wall clock, so network timings play out");
    auto* offscreen =
        cli.add_flag("--offscreen", o.offscreen, "Render without a window (SDL offscreen driver), for screenshots");
    std::string script;
    auto* scriptOption = cli.add_option("--script", script, "Drive the game with an automation script, then quit")
                             ->check(regularFile(kMaxScriptBytes))
                             ->type_name("FILE");
    std::string dataDir;
    cli.add_option("--data-dir", dataDir, "Keep preferences, logs and downloads in DIR instead of the user folder")
        ->type_name("DIR");
    std::uint64_t seed = 0;
    auto* seedOption = cli.add_option("--seed", seed, "Seed the game's random source with N (1 or more) to repeat a run")
                           ->check(wholeNumber<std::uint64_t>(1))
                           ->type_name("N");
    std::string settings;
    auto* settingsOption =
        cli.add_option("--settings", settings, "Read settings (JSON) from FILE over the packaged defaults")
            ->check(regularFile())
            ->type_name("FILE");
    // One option that takes two words. A check() would by default run on FILE as well as on
    // SECONDS, so the number is tested after parsing.
    std::pair<double, std::string> shot;
    auto* shotOption = cli.add_option("--screenshot-after", shot,
                                      "Save a screenshot to FILE after SECONDS of game time, then quit")
                           ->type_name("SECONDS FILE");
    long long frames = 0;
    auto* framesOption =
        cli.add_option("--frames", frames, "Run N frames of 1/60 s, then quit (headless default: 60 s)")
            ->check(wholeNumber<long long>(0))
            ->type_name("N");

    std::string windowSize;
    auto* windowSizeOption =
        cli.add_option("--window-size", windowSize, "The window's (or offscreen picture's) size, e.g. 1024x768")
            ->type_name("WxH");

    std::string recordSound;
    auto* recordSoundOption =
        cli.add_option("--record-sound", recordSound,
                       "Write the game's mixed sound to FILE (raw 16-bit stereo, 44100 Hz) and the sounds it "
                       "started to FILE.plays.tsv; frames keep pace with the wall clock")
            ->type_name("FILE");
    std::vector<int> bout;
    // Exactly two numbers are required and the range applies to each, so bout[0] and bout[1] exist
    // whenever the option was given.
    auto* boutOption = cli.add_option("--bout", bout, "Start a versus bout between characters PLAYER and OPPONENT at once")
                           ->expected(2)
                           ->check(CLI::Range(0, 999))
                           ->type_name("PLAYER OPPONENT");
    std::string difficulty = "Normal";
    auto* difficultyOption =
        cli.add_option("--difficulty", difficulty, "The opponent's difficulty for --bout (VeryEasy … Impossible)")
            ->check(difficultyName())
            ->type_name("D");
    // Giving --difficulty without --bout is an error; --bout alone uses the "Normal" above.
    difficultyOption->needs(boutOption);
    std::vector<std::string> boutMode;
    auto* boutModeOption =
        cli.add_option("--bout-mode", boutMode, "Play the --bout as a map, knockout or versus bout (LEVEL: the career level)")
            ->expected(1, 2)
            ->type_name("MODE [LEVEL]");
    boutModeOption->needs(boutOption);
    int stage = 1;
    auto* stageOption = cli.add_option("--stage", stage, "The arena of the --bout: 1 the boxing ring, 2 the dojo, 3 the warehouse")
                            ->check(CLI::Range(1, 3))
                            ->type_name("N");
    stageOption->needs(boutOption);

    std::vector<std::string> versus;
    auto* versusOption =
        cli.add_option("--versus-menu", versus,
                       "Open the versus menu at once: MODE map (LEVEL 1-50, default 1), knockout (LEVEL: ladder "
                       "position 0-12, default the saved one) or versus")
            ->expected(1, 2)
            ->type_name("MODE [LEVEL]");
    // Together with the two exclusions below, at most one of --bout, --versus-menu and
    // --developer-scene can decide where the game starts.
    versusOption->excludes(boutOption);
    auto* developerOption = cli.add_flag("--developer-scene", o.developerScene,
                                         "Go to the developer scene (the ad test panels) once the game has started");
    developerOption->excludes(boutOption);
    developerOption->excludes(versusOption);

    // Holds the defaults as well as the target of the options, so a setting left out keeps the
    // value SimRequest starts with.
    SimRequest sim;
    auto* simCommand = cli.add_subcommand("sim", "Play computer against computer headless and print the results");
    simCommand->add_option("--p1-difficulty", sim.p1Difficulty, "Player 1's difficulty")
        ->required()
        ->check(difficultyName())
        ->type_name("D");
    simCommand->add_option("--p2-difficulty", sim.p2Difficulty, "Player 2's difficulty")
        ->required()
        ->check(difficultyName())
        ->type_name("D");
    simCommand->add_option("--bouts", sim.bouts, "Bouts to play (default 200)")
        ->check(CLI::Range(1, 1000000))
        ->type_name("N");
    // Separate from the game's own --seed: after the word sim, --seed sets this one, and before it
    // the game's.
    simCommand->add_option("--seed", sim.seed, "Seed of the first bout (default 1)")
        ->check(wholeNumber<std::uint64_t>(1))
        ->type_name("S");
    simCommand->add_flag("--json", sim.json, "End with one line of JSON totals");

    BalanceRequest balance;
    std::string plot;
    auto* balanceCommand =
        cli.add_subcommand("balance", "Play the reference player and simple strategies over the career, print win rates");
    balanceCommand->add_option("--bouts", balance.bouts, "Bouts per level and strategy (default 100)")
        ->check(CLI::Range(1, 100000))
        ->type_name("N");
    balanceCommand->add_option("--seed", balance.seed, "Seed of the first bout (default 1)")
        ->check(wholeNumber<std::uint64_t>(1))
        ->type_name("S");
    balanceCommand->add_flag("--json", balance.json, "End with one line of JSON win rates");
    auto* plotOption =
        balanceCommand->add_option("--plot", plot, "Draw the win rate per level as a PNG picture")->type_name("FILE.png");

    // Its --json names an input file, unlike the --json of sim and balance, which is a flag for
    // the output.
    InventoryRequest inventory;
    std::string inventoryJson, inventoryOut;
    auto* inventoryCommand = cli.add_subcommand("inventory", "Load, save or mail the packaged ad configuration");
    inventoryCommand->add_option("action", inventory.action, "load, save or mail")
        ->required()
        ->check(CLI::IsMember({"load", "save", "mail"}));
    auto* inventoryJsonOption =
        inventoryCommand->add_option("--json", inventoryJson, "The configuration to load (default: the packaged one)")
            ->check(regularFile(1024 * 1024))
            ->type_name("FILE");
    auto* inventoryOutOption =
        inventoryCommand->add_option("--out", inventoryOut, "Where save writes and what mail sends")->type_name("FILE");
    inventoryCommand->add_option("--set", inventory.set, "Change a field before saving")->type_name("KEY=VALUE");

    // get_option looks the flag up by name and throws when there is none, so this has to follow
    // the add_flag call and use the same spelling.
    auto* headless = cli.get_option("--headless");
    headless->excludes(offscreen);
    realtime->needs(headless);
    // A script ends the run by itself, so a frame count beside it is refused.
    framesOption->excludes(scriptOption);

    try {
        cli.parse(argc, argv);
        // NaN compares false with everything, so this also refuses it (and infinities).
        if (shotOption->count() > 0 && !(std::isfinite(shot.first) && shot.first >= 0.0))
            throw CLI::ValidationError("--screenshot-after", "SECONDS must be a number, 0 or more");
        // The checks from here on compare options with each other and must stay inside the try:
        // their exceptions are printed by the same handler as the library's.
        if (shotOption->count() > 0 && o.headless)
            throw CLI::ValidationError("--screenshot-after", "needs --offscreen or a window, not --headless");
        // Runs before the level is converted further down, which relies on it.
        if (boutModeOption->count() > 0) checkBoutMode(boutMode);
        if (windowSizeOption->count() > 0) {
            if (o.headless) throw CLI::ValidationError("--window-size", "needs --offscreen or a window, not --headless");
            o.windowSize = parseWindowSize(windowSize);
        }
        if (versusOption->count() > 0) o.versusMenu = parseVersusMenu(versus);
        if (recordSoundOption->count() > 0 && o.headless)
            throw CLI::ValidationError("--record-sound", "needs --offscreen or a window, not --headless");
    } catch (const CLI::ParseError& e) {
        // A help request arrives here as an exception too, with code 0 and its text on out. Errors
        // are printed to err, and the library's various nonzero codes are folded into
        // kUsageExitCode.
        const int code = cli.exit(e, out, err);
        return {std::nullopt, code == 0 ? 0 : kUsageExitCode};
    }

    if (scriptOption->count() > 0) o.script = script;
    // Copied without a count, so a run without --data-dir passes on an empty string.
    o.dataDir = dataDir;
    if (seedOption->count() > 0) o.seed = seed;
    if (settingsOption->count() > 0) o.settingsFile = settings;
    if (shotOption->count() > 0) o.screenshotAfter = ScreenshotRequest{shot.first, shot.second};
    if (framesOption->count() > 0) o.frames = frames;
    if (recordSoundOption->count() > 0) o.recordSound = recordSound;
    // Difficulty and stage are copied along even when not given, so a plain --bout gets "Normal"
    // and arena 1.
    if (boutOption->count() > 0) {
        o.bout = BoutRequest{bout[0], bout[1], difficulty};
        o.bout->stage = stage;
    }
    if (o.bout && !boutMode.empty()) {
        o.bout->mode = boutMode[0];
        // checkBoutMode has limited this word to 0 to 999, so stoi cannot throw out here, beyond
        // the try block. With "map" alone the request keeps its own default level.
        if (boutMode.size() == 2) o.bout->level = std::stoi(boutMode[1]);
    }
    // The requests exist as locals on every run; they reach Options only if their subcommand was
    // used, which is how the caller can tell a sim, balance or inventory run from a normal game.
    if (simCommand->parsed()) o.sim = sim;
    if (inventoryCommand->parsed()) {
        if (inventoryJsonOption->count() > 0) inventory.json = inventoryJson;
        if (inventoryOutOption->count() > 0) inventory.out = inventoryOut;
        o.inventory = inventory;
    }
    if (balanceCommand->parsed()) {
        if (plotOption->count() > 0) balance.plot = plot;
        o.balance = balance;
    }
    return {o, 0};
}

}  // namespace app
