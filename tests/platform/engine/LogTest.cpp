/*
 * Exercises the engine log through its public calls. Entries go in by level and are read back from
 * memory and, where a file was opened, from the text on disk. Each test builds its own Log with
 * console output off, so nothing is shared between them. The later tests feed it hostile input:
 * text with control characters or broken UTF-8, and paths that are a folder, a link or a FIFO.
 */
#include "platform/engine/Log.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>

#include <fstream>
#include <iterator>
#include <string>

#include "ScratchFolder.h"

namespace {

using engine::Log;
using engine::LogLevel;

TEST(Log, KeepsEveryLineInMemoryWithItsLevel) {
    Log log;
    log.setConsoleEnabled(false);
    log.info("round one");
    log.warning("low health");
    log.error("lost");
    // An assert rather than an expect, because the next lines index into the vector.
    ASSERT_EQ(log.lines().size(), 3u);
    EXPECT_EQ(log.lines()[1].level, LogLevel::Warning);
    EXPECT_EQ(log.lines()[1].text, "low health");
    EXPECT_TRUE(log.contains("health"));
    EXPECT_FALSE(log.contains("victory"));
    // Braces are text, not format fields.
    log.info("{} {0}");
    EXPECT_EQ(log.lines().back().text, "{} {0}");
    log.clearMemory();
    EXPECT_TRUE(log.lines().empty());
}

TEST(Log, InstancesKeepTheirOwnLinesAndFiles) {
    enginetest::ScratchFolder folder;
    Log first;
    Log second;
    first.setConsoleEnabled(false);
    second.setConsoleEnabled(false);
    first.openFile(folder / "first.log");
    second.openFile(folder / "second.log");
    first.info("from first");
    second.error("from second");
    EXPECT_FALSE(first.contains("from second"));
    EXPECT_FALSE(second.contains("from first"));

    // Read while the log still has the file open, so this passes only if a line reaches the file
    // by the time info() returns.
    std::ifstream in(folder / "first.log");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("[info] from first\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("from second"), std::string::npos);
}

TEST(Log, UnopenableFileIsLoggedNotThrown) {
    enginetest::ScratchFolder folder;
    Log log;
    log.setConsoleEnabled(false);
    log.openFile(folder.path());  // a folder, not a file
    EXPECT_TRUE(log.contains("Could not open the log file"));
    log.info("still logging");
    EXPECT_TRUE(log.contains("still logging"));
}

TEST(Log, EveryEntryIsOneLineInMemoryAndInTheFile) {
    enginetest::ScratchFolder folder;
    Log log;
    log.setConsoleEnabled(false);
    log.openFile(folder / "game.log");
    // The text holds a line feed followed by something shaped like a real error entry, then a
    // carriage return and a terminal escape. Written raw, it would show up as two entries.
    log.warning("unknown key a\n2030-01-01 00:00:00.000 [error] forged\r\x1b[2J");
    EXPECT_EQ(log.lines().back().text, "unknown key a\\n2030-01-01 00:00:00.000 [error] forged\\r\\x1b[2J");
    std::ifstream in(folder / "game.log");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
}

// Valid UTF-8 passes through, while stray bytes, an encoded surrogate (ed a0 80) and an overlong
// form (c0 af) are escaped byte by byte. The limit applies only when exceeded: 300 letters cut at
// 8 give 8 letters plus an ellipsis, but "exactly8" stays whole. The string with a NUL needs its
// length of 10 spelled out, or it would end at "nul".
TEST(Log, OutsideTextIsEscapedAndCut) {
    const struct {
        std::string text;
        std::size_t maxBytes;
        std::string escaped;
    } cases[] = {
        {"plain key", 120, "plain key"},
        {"a\nb\tc\rd", 120, "a\\nb\\tc\\rd"},
        {"say \"hi\" \\ bye", 120, "say \\\"hi\\\" \\\\ bye"},
        {std::string("nul\0bell\a\x7f", 10), 120, "nul\\x00bell\\x07\\x7f"},
        {"caf\xc3\xa9 \xf0\x9f\xa5\x8a", 120, "caf\xc3\xa9 \xf0\x9f\xa5\x8a"},
        {"bad \xff\xc3 \xed\xa0\x80 \xc0\xaf", 120, "bad \\xff\\xc3 \\xed\\xa0\\x80 \\xc0\\xaf"},
        {std::string(300, 'k'), 8, "kkkkkkkk\xe2\x80\xa6"},
        {"exactly8", 8, "exactly8"},
        {"", 8, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::logEscaped(c.text, c.maxBytes), c.escaped) << c.text;
}

TEST(Log, ALinkOrAFifoInPlaceOfTheFileIsRefused) {
    enginetest::ScratchFolder folder;
    // The target is not created, so the link dangles. Opening through it for writing would create
    // the target, which the last check would notice.
    const auto target = folder / "target.txt";
    std::filesystem::create_symlink(target, folder / "linked.log");
    ASSERT_EQ(::mkfifo((folder / "fifo.log").c_str(), 0600), 0);
    const std::pair<const char*, const char*> cases[] = {
        {"linked.log", "(it is a symbolic link, which the game does not follow)"},
        {"fifo.log", "(it is not a regular file)"},
    };
    for (const auto& [name, problem] : cases) {
        Log log;
        log.setConsoleEnabled(false);
        log.openFile(folder / name);  // must neither follow the link nor wait for a reader
        log.info("a line");
        EXPECT_TRUE(log.contains("Could not open the log file " + (folder / name).string() + " " + problem)) << name;
    }
    EXPECT_FALSE(std::filesystem::exists(target));
}

}  // namespace
