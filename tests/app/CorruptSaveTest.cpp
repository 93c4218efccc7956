// A save file that cannot be read: the game says so, keeps the old file aside
// and starts on defaults (the first-run profile menu).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include "support/TextFiles.h"

namespace {

namespace fs = std::filesystem;

using testsupport::readAll;

// Two runs of the real game binary share one data folder. The first meets the garbage file and
// must create a profile. The second must reach the main menu without that step, which it can do
// only if the first run left a readable store.
TEST(CorruptSave, GameStartsOnDefaultsAndKeepsTheOldFileAside) {
    // The process id keeps test processes running at the same time out of each other's folders.
    const fs::path data = fs::temp_directory_path() / ("ironring-corrupt-" + std::to_string(::getpid()));
    fs::remove_all(data);
    fs::create_directories(data);
    const std::string garbage = "this is not a database \x01\x02\x03 but it was someone's profile";
    // The temporary stream closes at the end of the statement, so the bytes are on disk before the
    // game starts.
    std::ofstream(data / "prefs.sqlite", std::ios::binary) << garbage;
    std::ofstream(data / "check.txt") << "wait 4.5\n"
                                        "expect-log \"is unreadable\"\n"
                                        "expect-component UserProfileData\n"
                                        "expect-field GameConstants.getCoins 200\n"
                                        "tap okBtnClicked\n"
                                        "wait 0.5\n"
                                        "expect-component MainMenuListener\n";
    // The order of the redirections matters: 2>&1 comes last, so errors land in run.log too and
    // can be shown if the check fails.
    const std::string command = "'" + std::string(IRONRING_GAME_BINARY) + "' --headless --seed 1 --data-dir '" +
                                data.string() + "' --script '" + (data / "check.txt").string() + "' > '" +
                                (data / "run.log").string() + "' 2>&1";
    const int status = std::system(command.c_str());
    EXPECT_EQ(status, 0) << readAll(data / "run.log");
    EXPECT_EQ(readAll(data / "prefs.sqlite.corrupt-1"), garbage);
    // The fresh store saved the new profile.
    std::ofstream(data / "check2.txt") << "wait 4.5\nexpect-component MainMenuListener\nexpect-no-log \"unreadable\"\n";
    const std::string second = "'" + std::string(IRONRING_GAME_BINARY) + "' --headless --seed 1 --data-dir '" +
                               data.string() + "' --script '" + (data / "check2.txt").string() + "' > '" +
                               (data / "run2.log").string() + "' 2>&1";
    EXPECT_EQ(std::system(second.c_str()), 0) << readAll(data / "run2.log");
    // The checks above are EXPECT, not ASSERT, so this cleanup is reached even when one fails.
    fs::remove_all(data);
}

}  // namespace
