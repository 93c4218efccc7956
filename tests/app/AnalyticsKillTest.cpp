// The game killed outright (kill -9) while it sends analytics events leaves a
// file of whole JSON lines: each event went out in one write, so nothing but
// the line being written at that instant can be missing.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "../platform/engine/ScratchFolder.h"
#include "support/TextFiles.h"

namespace {

namespace fs = std::filesystem;

using testsupport::readAll;

std::size_t lineBreaks(const fs::path& file) {
    const std::string text = readAll(file);
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

TEST(AnalyticsKill, AKilledGameLeavesOnlyWholeJsonLines) {
    enginetest::ScratchFolder folder;
    const fs::path data = folder / "data";
    const fs::path script = folder / "rate.txt";
    const fs::path events = data / "analytics.jsonl";
    {
        // Every tap of the main menu's rate button is an event; the script
        // taps far longer than the test waits.
        std::ofstream out(script);
        out << "pref tempPlayerName string Rocco\nwait 4.5\nexpect-component MainMenuListener\n";
        for (int i = 0; i < 20000; ++i) out << "tap RateUsButtonClicked\n";
        out << "wait 600\n";
    }
    std::vector<std::string> args = {IRONRING_GAME_BINARY, "--headless", "--seed", "1", "--data-dir", data.string(),
                                     "--script", script.string()};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, (folder / "out.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, (folder / "err.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    ASSERT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);

    // Killed in the middle of the taps, once a few hundred events are out.
    constexpr std::size_t kEnough = 300;
    int status = 0;
    bool ended = false;
    for (int i = 0; i < 6000 && !ended && lineBreaks(events) < kEnough; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ended = ::waitpid(pid, &status, WNOHANG) == pid;
    }
    ASSERT_FALSE(ended) << "the game ended before it was killed:\n" << readAll(folder / "err.txt").substr(0, 4000);
    ASSERT_EQ(::kill(pid, SIGKILL), 0);
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;

    // A kill between the pages of one write could still cut the last line;
    // the next run drops such a tail before it writes. Every line before it
    // must be whole.
    std::string text = readAll(events);
    ASSERT_FALSE(text.empty());
    text.erase(text.rfind('\n') + 1);
    std::size_t rates = 0, lines = 0;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line); ++lines) {
        const auto parsed = nlohmann::json::parse(line, nullptr, false);
        ASSERT_FALSE(parsed.is_discarded()) << "line " << lines + 1 << ": " << line;
        ASSERT_TRUE(parsed.is_object());
        EXPECT_TRUE(parsed["time"].is_number_integer()) << line;
        EXPECT_TRUE(parsed["name"].is_string()) << line;
        EXPECT_TRUE(parsed["entries"].is_object()) << line;
        rates += parsed["name"] == "RATEUS";
    }
    EXPECT_GE(lines, kEnough);
    EXPECT_GE(rates, kEnough - 10);
}

}  // namespace
