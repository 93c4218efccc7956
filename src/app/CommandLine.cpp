#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <limits>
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
    return CLI::Validator(
        [low](std::string& text) -> std::string {
            T value{};
            const char* end = text.data() + text.size();
            auto [ptr, ec] = std::from_chars(text.data(), end, value);
            if (ec != std::errc() || ptr != end || text.empty() || text.front() == '-' || value < low)
                return "must be a whole number from " + std::to_string(low) + " to " +
                       std::to_string(std::numeric_limits<T>::max());
            return "";
        },
        "");
}

// One of the framework's difficulty names.
CLI::Validator difficultyName() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            return fighting::parseDifficulty(text) ? "" : "must be VeryEasy, Easy, Normal, Hard, VeryHard or Impossible";
        },
        "");
}

// A file that must exist, without CLI11's ":FILE" tag after the type name.
CLI::Validator existingFile() { return CLI::Validator(CLI::ExistingFile).description(""); }

}  // namespace

CommandLine parseCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    CLI::App cli("Iron Ring, a 3D boxing and karate game.", "ironring");
    Options o;

    cli.add_flag("--headless", o.headless, "Run without a window, renderer or sound, on a virtual clock");
    auto* offscreen =
        cli.add_flag("--offscreen", o.offscreen, "Render without a window (SDL offscreen driver), for screenshots");
    std::string script;
    auto* scriptOption = cli.add_option("--script", script, "Drive the game with an automation script, then quit")
                             ->check(existingFile())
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
            ->check(existingFile())
            ->type_name("FILE");
    std::pair<double, std::string> shot;
    auto* shotOption = cli.add_option("--screenshot-after", shot,
                                      "Save a screenshot to FILE after SECONDS of game time, then quit")
                           ->type_name("SECONDS FILE");
    long long frames = 0;
    auto* framesOption =
        cli.add_option("--frames", frames, "Run N frames of 1/60 s, then quit (headless default: 60 s)")
            ->check(wholeNumber<long long>(0))
            ->type_name("N");

    std::vector<int> bout;
    auto* boutOption = cli.add_option("--bout", bout, "Start a versus bout between characters PLAYER and OPPONENT at once")
                           ->expected(2)
                           ->check(CLI::Range(0, 999))
                           ->type_name("PLAYER OPPONENT");
    std::string difficulty = "Normal";
    auto* difficultyOption =
        cli.add_option("--difficulty", difficulty, "The opponent's difficulty for --bout (VeryEasy … Impossible)")
            ->check(difficultyName())
            ->type_name("D");
    difficultyOption->needs(boutOption);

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

    auto* headless = cli.get_option("--headless");
    headless->excludes(offscreen);
    framesOption->excludes(scriptOption);

    try {
        cli.parse(argc, argv);
        if (shotOption->count() > 0 && shot.first < 0.0)
            throw CLI::ValidationError("--screenshot-after", "SECONDS must be 0 or more");
        if (shotOption->count() > 0 && o.headless)
            throw CLI::ValidationError("--screenshot-after", "needs --offscreen or a window, not --headless");
    } catch (const CLI::ParseError& e) {
        const int code = cli.exit(e, out, err);
        return {std::nullopt, code == 0 ? 0 : kUsageExitCode};
    }

    if (scriptOption->count() > 0) o.script = script;
    o.dataDir = dataDir;
    if (seedOption->count() > 0) o.seed = seed;
    if (settingsOption->count() > 0) o.settingsFile = settings;
    if (shotOption->count() > 0) o.screenshotAfter = ScreenshotRequest{shot.first, shot.second};
    if (framesOption->count() > 0) o.frames = frames;
    if (boutOption->count() > 0) o.bout = BoutRequest{bout[0], bout[1], difficulty};
    if (simCommand->parsed()) o.sim = sim;
    if (balanceCommand->parsed()) {
        if (plotOption->count() > 0) balance.plot = plot;
        o.balance = balance;
    }
    return {o, 0};
}

}  // namespace app
