// The game binary started on a fresh data folder with a hostile settings file:
// it must reach the menus and exit normally, name the problem in a few short
// log lines, and never let the mail password into any output.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "../platform/engine/ScratchFolder.h"
#include "support/TextFiles.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kFileSecret = "hunter2";
constexpr const char* kEnvironmentSecret = "env-secret-4711";

// A settings file as pieces written one after another, each `times` over, so
// that even the largest is streamed to disk and never held by the test: a
// spawned game starts with its parent's resident size as its own peak.
struct Piece {
    std::string text;
    std::size_t times = 1;
};
using Text = std::vector<Piece>;

struct HostileSettings {
    const char* name;
    Text text;
    const char* logged;  // what the log says about it
};

void PrintTo(const HostileSettings& hostile, std::ostream* out) { *out << hostile.name; }

// Distinct keys up to 64 KB, then the same again until the size is reached.
Text unknownKeys(std::size_t bytes) {
    std::string keys;
    for (std::size_t i = 0; keys.size() < std::min<std::size_t>(bytes, 64 * 1024); ++i)
        keys += "\"key" + std::to_string(i) + "\": 0, ";
    return {{"{"}, {keys, std::max<std::size_t>(1, bytes / keys.size())}, {"\"last\": 0}"}};
}

Text nestedUnder(const std::string& key) { return {{"{\"" + key + "\": "}, {"[", 100000}, {"]", 100000}, {"}"}}; }

Text list(const std::string& entry, std::size_t count) {
    return {{"{\"installedPackages\": ["}, {entry + ", ", count}, {entry + "]}"}};
}

const HostileSettings kCases[] = {
    {"NumberTooLarge", {{R"({"sandboxAds":{"fill":1e400}})"}}, "a number too large"},
    {"NumberTooLargeUnderAnUnknownKey", {{R"({"zz":1e400})"}}, "a number too large"},
    {"DeepPackageList", nestedUnder("installedPackages"), "nested more than 64 levels deep"},
    {"DeepUnknownKey", nestedUnder("zz"), "nested more than 64 levels deep"},
    {"PasswordNotClosed", {{R"({"smtp": {"password": "hunter2)"}}, "not valid JSON"},
    {"PasswordWithNewline", {{"{\"smtp\": {\"password\": \"hunter2\nrest\"}}"}}, "not valid JSON"},
    {"PasswordWithBackslash", {{R"({"smtp": {"password": "hunter2\q"}})"}}, "not valid JSON"},
    {"PasswordBareWord", {{R"({"smtp": {"password": hunter2}})"}}, "not valid JSON"},
    {"PasswordInAFile", {{R"({"smtp": {"password": "hunter2"}})"}}, "smtp.password is not read from files"},
    {"KeyForgingALogLine", {{R"({"a\n2030-01-01 00:00:00.000 [error] forged": 1})"}}, R"(unknown key "a\n2030-01-01)"},
    {"FiftyMegabytesOfUnknownKeys", unknownKeys(50u << 20), "larger than 1 MB"},
    {"TwentyFiveMegabyteList", list("0", (25u << 20) / 3), "larger than 1 MB"},
    {"AMegabyteOfUnknownKeys", unknownKeys(1000000), "more than 10000 values"},
    {"ManyUnknownKeys", unknownKeys(20000), "more problems, not listed"},
    {"ManyBadPackages", list("[]", 5000), "more problems, not listed"},
    {"InvalidJson", {{"{\"productName\": }"}}, "not valid JSON"},
    {"WrongTypes", {{R"({"productName": 5, "sandboxAds": {"fill": "all"}})"}}, "productName must be a string"},
    {"NotUtf8", {{"{\"productName\": \"\xff\xfe\"}"}}, "not valid JSON"},
    {"ByteOrderMark", {{"\xef\xbb\xbf{\"productName\": 5}"}}, "productName must be a string"},
    {"Nul", {{std::string("{\"productName\": \"a\0b\"}", 22)}}, "not valid JSON"},
    {"LoneSurrogate", {{R"({"productName": "\udc00"})"}}, "not valid JSON"},
    {"OnlyOpeningBrackets", {{"[", 100000}}, "nested more than 64 levels deep"},
};

using testsupport::readAll;

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// One start of the game on a fresh data folder in `folder`, driven to the main
// menu, with the mail password in its environment as a player would set it.
class GameRun {
public:
    // With no settings text the game runs on the packaged settings alone.
    GameRun(const fs::path& folder, const Text* settingsText) : folder_(folder) {
        fs::create_directories(folder_);
        std::vector<std::string> args = {IRONRING_GAME_BINARY, "--headless", "--seed", "1", "--data-dir",
                                         (folder_ / "data").string(), "--script", (folder_ / "menus.txt").string()};
        if (settingsText) {
            std::ofstream file(settingsFile(), std::ios::binary);
            for (const auto& piece : *settingsText)
                for (std::size_t i = 0; i < piece.times; ++i) file << piece.text;
            args.insert(args.end(), {"--settings", settingsFile().string()});
        }
        std::ofstream(folder_ / "menus.txt") << "wait 4.5\n"
                                                "expect-component UserProfileData\n"
                                                "tap okBtnClicked\n"
                                                "wait 0.5\n"
                                                "expect-component MainMenuListener\n";
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e)
            if (std::string(*e).rfind("IRONRING_SMTP_PASSWORD=", 0) != 0) env.emplace_back(*e);
        env.push_back(std::string("IRONRING_SMTP_PASSWORD=") + kEnvironmentSecret);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, (folder_ / "out.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, (folder_ / "err.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const auto argv = pointers(args), envp = pointers(env);
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }

    // Samples the game's peak resident size, which /proc keeps for the process
    // made at exec (what wait4 reports also counts the parent's), and says
    // whether the game has ended.
    bool ended() {
        if (pid_ < 0) return true;
        sampleMemory();
        const pid_t done = ::waitpid(pid_, &status_, WNOHANG);
        if (done == 0) return false;
        pid_ = -1;
        return true;
    }
    void finish() {
        while (!ended()) ::usleep(10 * 1000);
    }
    bool exitedNormally() const { return WIFEXITED(status_) && WEXITSTATUS(status_) == 0; }
    long maxResidentKb() const { return maxResidentKb_; }
    fs::path settingsFile() const { return folder_ / "settings.json"; }
    std::string out() const { return readAll(folder_ / "out.txt"); }
    std::string err() const { return readAll(folder_ / "err.txt"); }
    std::string log() const { return readAll(folder_ / "data" / "ironring.log"); }
    std::string analytics() const { return readAll(folder_ / "data" / "analytics.jsonl"); }

private:
    void sampleMemory() {
        std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
        for (std::string line; std::getline(status, line);)
            if (line.rfind("VmHWM:", 0) == 0) maxResidentKb_ = std::max(maxResidentKb_, std::stol(line.substr(6)));
    }

    static std::vector<char*> pointers(const std::vector<std::string>& strings) {
        std::vector<char*> out;
        for (const auto& s : strings) out.push_back(const_cast<char*>(s.c_str()));
        out.push_back(nullptr);
        return out;
    }

    fs::path folder_;
    pid_t pid_ = -1;
    int status_ = -1;
    long maxResidentKb_ = 0;
};

class HostileSettingsRun : public ::testing::TestWithParam<HostileSettings> {};

TEST_P(HostileSettingsRun, ReachesTheMenusAndSaysSoBriefly) {
    const HostileSettings& hostile = GetParam();
    enginetest::ScratchFolder scratch;
    GameRun run(scratch.path(), &hostile.text);
    run.finish();
    const std::string log = run.log();
    ASSERT_TRUE(run.exitedNormally()) << run.err().substr(0, 4000) << log.substr(0, 4000);

    const auto lines = linesOf(log);
    std::size_t settingsLines = 0;
    for (const auto& line : lines) {
        EXPECT_LE(line.size(), 400u) << line.substr(0, 400);
        EXPECT_NE(line.rfind("2030-01-01", 0), 0u) << "a key made a log line of its own";
        if (line.find("Settings file " + run.settingsFile().string()) != std::string::npos) ++settingsLines;
    }
    EXPECT_GE(settingsLines, 1u) << log;
    EXPECT_LE(settingsLines, 21u);
    EXPECT_LE(lines.size(), 40u) << "the problems are listed up to a count";
    EXPECT_NE(log.find(hostile.logged), std::string::npos) << log.substr(0, 4000);
    for (const std::string& output : {run.out(), run.err(), log, run.analytics()}) {
        EXPECT_EQ(output.find(kFileSecret), std::string::npos) << output.substr(0, 4000);
        EXPECT_EQ(output.find(kEnvironmentSecret), std::string::npos) << output.substr(0, 4000);
    }
}

// The largest and deepest files cost the game about what no file costs: they
// are refused or cut short before they can grow into memory. The runs go side
// by side to keep the test short.
TEST(HostileSettingsCost, TheLargestFilesTakeNoMoreMemoryThanNone) {
    // Two runs of the same build differ by up to about 8 MB under the
    // sanitizers; before the reader was bounded these files cost gigabytes.
    constexpr long kSlackKb = 16 * 1024;
    const char* heavy[] = {"FiftyMegabytesOfUnknownKeys", "TwentyFiveMegabyteList", "AMegabyteOfUnknownKeys",
                           "DeepPackageList", "OnlyOpeningBrackets", "ManyBadPackages"};
    enginetest::ScratchFolder scratch;
    std::vector<std::pair<std::string, std::unique_ptr<GameRun>>> runs;
    for (const char* name : heavy) {
        const auto found = std::find_if(std::begin(kCases), std::end(kCases),
                                        [&](const HostileSettings& c) { return std::string(c.name) == name; });
        ASSERT_NE(found, std::end(kCases)) << name;
        runs.emplace_back(name, std::make_unique<GameRun>(scratch / name, &found->text));
    }
    // The run without a file starts last: writing the large files takes longer
    // than a whole plain run, and a game that has ended has no peak to sample.
    GameRun plain(scratch / "plain", nullptr);
    for (bool allEnded = false; !allEnded; ::usleep(10 * 1000)) {
        allEnded = plain.ended();
        for (auto& [name, run] : runs) allEnded = run->ended() && allEnded;
    }
    ASSERT_TRUE(plain.exitedNormally()) << plain.err().substr(0, 4000);
    ASSERT_GT(plain.maxResidentKb(), 0);
    for (auto& [name, run] : runs) {
        EXPECT_TRUE(run->exitedNormally()) << name;
        EXPECT_LE(run->maxResidentKb(), plain.maxResidentKb() + kSlackKb)
            << name << " peaked at " << run->maxResidentKb() << " KB, against " << plain.maxResidentKb()
            << " KB with no settings file";
    }
}

INSTANTIATE_TEST_SUITE_P(Inputs, HostileSettingsRun, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<HostileSettings>& info) { return info.param.name; });

}  // namespace
