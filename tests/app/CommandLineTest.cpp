/*
 * Checks how the game's arguments become options or a refusal. The fixture's tests go through
 * parse(), which calls app::parseCommandLine in this process with string streams, so the options,
 * the exit code and both texts can be examined without starting a game. An accepted command line
 * has its options set; help and mistakes leave them empty and are told apart by the exit code. The
 * fixture puts real files on disk because the parser looks at the paths it is given. The last test
 * runs the built binary to see that main() passes the exit code on.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "../platform/engine/ScratchFolder.h"

namespace {

struct Parsed {
    app::CommandLine result;
    std::string out, err;
};

Parsed parse(std::vector<std::string> args) {
    // Stands in for the program name that main() receives as argv[0]; the arguments under test
    // start at index 1.
    args.insert(args.begin(), "ironring");
    // The pointers refer to the strings inside args, so they are collected only after the insert,
    // which can move those strings.
    std::vector<const char*> argv;
    for (const auto& a : args) argv.push_back(a.c_str());
    std::ostringstream out, err;
    // The streams are filled while this line runs, so their texts are copied in afterwards and
    // start out empty here.
    Parsed p{app::parseCommandLine(static_cast<int>(argv.size()), argv.data(), out, err), "", ""};
    p.out = out.str();
    p.err = err.str();
    return p;
}

class CommandLineTest : public ::testing::Test {
protected:
    CommandLineTest() {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a test parses its path.
        std::ofstream(script) << "wait 1\n";
        ::mkfifo(fifo.c_str(), 0600);
        std::ofstream(hugeScript) << "wait 1\n";
        // The file grows from one valid line to 5,242,880 bytes, past the 4 MB limit, so its size
        // is what gets it refused.
        std::filesystem::resize_file(hugeScript, 5 * 1024 * 1024);
    }
    // Has to stay above the paths: members are initialised in the order they are declared, and
    // each path is built from this folder. The constructor's body, which creates the files, runs
    // after all of them.
    enginetest::ScratchFolder scratch;
    const std::string script = (scratch / "s.txt").string();
    const std::string fifo = (scratch / "fifo").string();
    const std::string hugeScript = (scratch / "huge.txt").string();
};

TEST_F(CommandLineTest, EveryFlagLandsInTheOptions) {
    // The seed is the largest 64-bit unsigned value, 2^64 - 1, and would be lost in a signed or
    // narrower type. The data folder has a space in its name and must arrive in one piece.
    auto p = parse({"--headless", "--script", script, "--data-dir", "/tmp/ir data", "--seed", "18446744073709551615",
                    "--settings", script});
    ASSERT_TRUE(p.result.options) << p.err;
    const app::Options& o = *p.result.options;
    EXPECT_TRUE(o.headless);
    EXPECT_FALSE(o.offscreen);
    EXPECT_EQ(o.script, std::filesystem::path(script));
    EXPECT_EQ(o.dataDir, "/tmp/ir data");
    EXPECT_EQ(o.seed, 18446744073709551615ull);
    // The file holds a script line and not settings, and is still accepted: the parser does not
    // judge the contents of a settings file.
    EXPECT_EQ(o.settingsFile, std::filesystem::path(script));
    EXPECT_FALSE(o.frames);

    p = parse({"--offscreen", "--screenshot-after", "2.5", "shot.png", "--frames", "30"});
    ASSERT_TRUE(p.result.options) << p.err;
    ASSERT_TRUE(p.result.options->screenshotAfter);
    EXPECT_EQ(p.result.options->screenshotAfter->seconds, 2.5);
    EXPECT_EQ(p.result.options->screenshotAfter->file, "shot.png");
    EXPECT_EQ(p.result.options->frames, 30);

    p = parse({});
    ASSERT_TRUE(p.result.options);
    EXPECT_FALSE(p.result.options->headless);
    // A seed that was not given is absent, not 0. A 0 typed by the user is refused, so the two
    // cannot be confused.
    EXPECT_FALSE(p.result.options->seed);
    EXPECT_TRUE(p.result.options->dataDir.empty());
}

TEST_F(CommandLineTest, ABoutAndTheSimulationLandInTheOptions) {
    auto p = parse({"--bout", "14", "3", "--difficulty", "hard"});
    ASSERT_TRUE(p.result.options) << p.err;
    ASSERT_TRUE(p.result.options->bout);
    EXPECT_EQ(p.result.options->bout->player, 14);
    EXPECT_EQ(p.result.options->bout->opponent, 3);
    // The name is accepted in lower case and handed on as typed, so whoever reads it later must
    // not depend on its case.
    EXPECT_EQ(p.result.options->bout->difficulty, "hard");
    EXPECT_EQ(p.result.options->bout->stage, 1);  // the boxing ring unless asked
    EXPECT_FALSE(p.result.options->sim);
    for (const char* stage : {"1", "2", "3"}) {
        p = parse({"--bout", "14", "3", "--stage", stage});
        ASSERT_TRUE(p.result.options) << p.err;
        EXPECT_EQ(p.result.options->bout->stage, std::stoi(stage));
    }

    // "sim" is a plain word in first place and selects the simulation; the flags after it fill the
    // SimRequest.
    p = parse({"sim", "--p1-difficulty", "VeryHard", "--p2-difficulty", "Easy", "--bouts", "40", "--seed", "7", "--json"});
    ASSERT_TRUE(p.result.options) << p.err;
    ASSERT_TRUE(p.result.options->sim);
    const app::SimRequest& sim = *p.result.options->sim;
    EXPECT_EQ(sim.p1Difficulty, "VeryHard");
    EXPECT_EQ(sim.p2Difficulty, "Easy");
    EXPECT_EQ(sim.bouts, 40);
    EXPECT_EQ(sim.seed, 7u);
    EXPECT_TRUE(sim.json);
}

TEST_F(CommandLineTest, TheDeveloperSceneIsAskedForOnlyByItsFlag) {
    auto p = parse({"--developer-scene", "--headless"});
    ASSERT_TRUE(p.result.options) << p.err;
    EXPECT_TRUE(p.result.options->developerScene);
    p = parse({"--headless"});
    ASSERT_TRUE(p.result.options) << p.err;
    EXPECT_FALSE(p.result.options->developerScene);
}

TEST_F(CommandLineTest, TheCareerBalanceLandsInTheOptions) {
    auto p = parse({"balance", "--bouts", "12", "--seed", "5", "--json", "--plot", "curve.png"});
    ASSERT_TRUE(p.result.options) << p.err;
    ASSERT_TRUE(p.result.options->balance);
    EXPECT_FALSE(p.result.options->sim);
    const app::BalanceRequest& b = *p.result.options->balance;
    EXPECT_EQ(b.bouts, 12);
    EXPECT_EQ(b.seed, 5u);
    EXPECT_TRUE(b.json);
    ASSERT_TRUE(b.plot);
    EXPECT_EQ(*b.plot, "curve.png");

    // The bare word is enough: 100 bouts, no chart and no JSON are the defaults.
    p = parse({"balance"});
    ASSERT_TRUE(p.result.options) << p.err;
    ASSERT_TRUE(p.result.options->balance);
    EXPECT_EQ(p.result.options->balance->bouts, 100);
    EXPECT_FALSE(p.result.options->balance->plot);
    EXPECT_FALSE(p.result.options->balance->json);
}

TEST_F(CommandLineTest, HelpListsEveryFlagAndExitsCleanly) {
    auto p = parse({"--help"});
    // Help leaves the options empty just as a mistake does, so a caller has to use exitCode to
    // tell them apart.
    EXPECT_FALSE(p.result.options);
    EXPECT_EQ(p.result.exitCode, 0);
    for (const char* flag : {"--headless", "--offscreen", "--script", "--data-dir", "--seed", "--settings",
                             "--screenshot-after", "--frames", "--help"})
        EXPECT_NE(p.out.find(flag), std::string::npos) << flag << " missing from\n" << p.out;
    EXPECT_NE(p.out.find("SECONDS FILE"), std::string::npos) << p.out;
}

TEST_F(CommandLineTest, MistakesAreExplainedAndExitWithTwo) {
    // Each row pairs the arguments with a piece of text the error must contain. Where a flag lacks
    // its partner, the text names the partner: "--stage 2" alone has to mention --bout. SCRIPT,
    // FIFO and HUGE are replaced by the fixture's paths in the loop.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--bogus"}, "--bogus"},
        {{"stray"}, "stray"},
        {{"--seed", "abc"}, "--seed"},
        {{"--seed", "-3"}, "--seed"},
        {{"--seed", "0"}, "--seed"},
        {{"--seed", "99999999999999999999999"}, "--seed"},
        {{"--frames", "-1"}, "--frames"},
        {{"--frames", "ten"}, "--frames"},
        {{"--script", "/no/such/script.txt"}, "/no/such/script.txt"},
        {{"--settings", "/no/such/settings.json"}, "/no/such/settings.json"},
        {{"--headless", "--offscreen"}, "--offscreen"},
        {{"--headless", "--script", "SCRIPT", "--frames", "3"}, "--frames"},
        {{"--headless", "--screenshot-after", "1", "a.png"}, "needs --offscreen or a window"},
        {{"--screenshot-after", "-1", "a.png"}, "SECONDS must be a number, 0 or more"},
        {{"--screenshot-after", "nan", "a.png"}, "SECONDS must be a number, 0 or more"},
        {{"--screenshot-after", "-nan", "a.png"}, "SECONDS must be a number, 0 or more"},
        {{"--screenshot-after", "inf", "a.png"}, "SECONDS must be a number, 0 or more"},
        {{"--screenshot-after", "Infinity", "a.png"}, "SECONDS must be a number, 0 or more"},
        {{"--screenshot-after", "1e999", "a.png"}, "SECONDS must be a number, 0 or more"},
        {{"--settings", "FIFO"}, "Not a regular file"},
        {{"--settings", "/dev/zero"}, "Not a regular file: /dev/zero"},
        {{"--script", "FIFO"}, "Not a regular file"},
        {{"--script", "/dev/zero"}, "Not a regular file: /dev/zero"},
        {{"--script", "/tmp"}, "Not a regular file: /tmp"},
        {{"--script", "HUGE"}, "Larger than 4 MB"},
        {{"--screenshot-after", "1"}, "--screenshot-after"},
        {{"--screenshot-after", "soon", "a.png"}, "--screenshot-after"},
        {{"--bout", "14"}, "--bout"},
        {{"--bout", "14", "x"}, "--bout"},
        {{"--difficulty", "Hard"}, "--bout"},
        {{"--stage", "2"}, "--bout"},
        {{"--bout", "14", "3", "--stage", "0"}, "--stage"},
        {{"--bout", "14", "3", "--stage", "4"}, "--stage"},
        {{"--bout", "14", "3", "--stage", "ring"}, "--stage"},
        {{"--bout", "14", "3", "--difficulty", "Brutal"}, "VeryEasy"},
        {{"sim", "--p1-difficulty", "Hard"}, "--p2-difficulty"},
        {{"sim", "--p1-difficulty", "Hard", "--p2-difficulty", "Normal", "--bouts", "0"}, "--bouts"},
        {{"balance", "--bouts", "0"}, "--bouts"},
        {{"balance", "--seed", "-1"}, "--seed"},
        {{"balance", "--plot"}, "--plot"},
        {{"--developer-scene", "--bout", "14", "3"}, "--developer-scene"},
        {{"--developer-scene", "--versus-menu", "map"}, "--developer-scene"},
    };
    // Taken by value, because the placeholders are overwritten and the table itself is const.
    for (auto [args, mention] : cases) {
        for (auto& a : args) {
            if (a == "SCRIPT") a = script;
            // Opening a FIFO to read normally waits for a writer, and /dev/zero never ends. The
            // parser has to check the kind of file before reading, or these rows would hang
            // instead of failing.
            if (a == "FIFO") a = fifo;
            if (a == "HUGE") a = hugeScript;
        }
        auto p = parse(args);
        const std::string shown = args[0] + (args.size() > 1 ? " " + args[1] : "");
        EXPECT_FALSE(p.result.options) << shown;
        EXPECT_EQ(p.result.exitCode, app::kUsageExitCode) << shown;
        EXPECT_NE(p.err.find(mention), std::string::npos) << shown << ": " << p.err;
        // Whatever the mistake, the message also has to point to --help.
        EXPECT_NE(p.err.find("--help"), std::string::npos) << p.err;
    }
}

// Two refusals are kept apart. Text that is not two whole numbers around an x gets the
// WIDTHxHEIGHT message, and so do a minus sign and the oversized 99999999999. A well-formed size
// outside 160 to 8192, such as 0x0, gets the message about the range.
TEST_F(CommandLineTest, WindowSizeIsWidthByHeightWithinBounds) {
    struct Case {
        std::vector<std::string> args;
        std::optional<std::pair<int, int>> size;  // none: refused
        std::string mention;
    };
    const Case cases[] = {
        {{"--offscreen", "--window-size", "1024x768"}, std::pair{1024, 768}, ""},
        {{"--window-size", "1680X720"}, std::pair{1680, 720}, ""},
        {{"--offscreen", "--window-size", "160x8192"}, std::pair{160, 8192}, ""},  // both bounds count
        {{"--offscreen", "--window-size", "159x720"}, std::nullopt, "from 160 to 8192"},
        {{"--offscreen", "--window-size", "1280x8193"}, std::nullopt, "from 160 to 8192"},
        {{"--offscreen", "--window-size", "0x0"}, std::nullopt, "from 160 to 8192"},
        {{"--offscreen", "--window-size", "1280"}, std::nullopt, "WIDTHxHEIGHT"},
        {{"--offscreen", "--window-size", "x720"}, std::nullopt, "WIDTHxHEIGHT"},
        {{"--offscreen", "--window-size", "1280x"}, std::nullopt, "WIDTHxHEIGHT"},
        {{"--offscreen", "--window-size", "1280x720x2"}, std::nullopt, "WIDTHxHEIGHT"},
        {{"--offscreen", "--window-size", "-1280x720"}, std::nullopt, "WIDTHxHEIGHT"},
        {{"--offscreen", "--window-size", "1280.5x720"}, std::nullopt, "WIDTHxHEIGHT"},
        {{"--offscreen", "--window-size", " 1280x720"}, std::nullopt, "WIDTHxHEIGHT"},
        {{"--offscreen", "--window-size", "99999999999x720"}, std::nullopt, "WIDTHxHEIGHT"},
        {{"--headless", "--window-size", "1280x720"}, std::nullopt, "needs --offscreen or a window"},
    };
    for (const auto& c : cases) {
        auto p = parse(c.args);
        // The size is the last argument in every row, so it serves as the label for failures.
        const std::string shown = c.args.back();
        if (c.size) {
            ASSERT_TRUE(p.result.options) << shown << ": " << p.err;
            EXPECT_EQ(p.result.options->windowSize, c.size) << shown;
            continue;
        }
        EXPECT_FALSE(p.result.options) << shown;
        EXPECT_EQ(p.result.exitCode, app::kUsageExitCode) << shown;
        // The exit code is the same for every refusal, so only this text shows that the size was
        // refused for the right reason.
        EXPECT_NE(p.err.find(c.mention), std::string::npos) << shown << ": " << p.err;
    }
    // Without the flag the window keeps its default.
    auto plain = parse({"--offscreen"});
    ASSERT_TRUE(plain.result.options);
    // The parser leaves the size unset and does not fill in a default, so the code that opens the
    // window has to supply one.
    EXPECT_FALSE(plain.result.options->windowSize);
}

// main() wires the parser to the process's exit code.
TEST(TheGameBinary, AnswersHelpAndBadFlagsWithoutStartingTheGame) {
    // Returns the exit code, or -1 if the pipe could not be opened or the command did not exit
    // normally, so a crash cannot pass for 0 or 2. The 2>&1 is needed because popen captures
    // standard output only.
    auto run = [](const std::string& args, std::string& output) {
        const std::string command = std::string(IRONRING_GAME_BINARY) + " " + args + " 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) return -1;
        char buffer[512];
        // Reads to the end before pclose, so the child is not left writing to a pipe nobody reads.
        // The buffer has no terminator, hence the explicit length.
        for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
        const int status = pclose(pipe);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    std::string help, bad;
    EXPECT_EQ(run("--help", help), 0);
    EXPECT_NE(help.find("--screenshot-after"), std::string::npos) << help;
    // The 2 is written as a number because it is what a shell sees, whatever the constant in the
    // code is called.
    EXPECT_EQ(run("--headless --seed nine", bad), 2);
    EXPECT_NE(bad.find("--seed"), std::string::npos) << bad;
}

}  // namespace
