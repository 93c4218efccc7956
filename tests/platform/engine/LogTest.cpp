#include "platform/engine/Log.h"

#include <gtest/gtest.h>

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

}  // namespace
