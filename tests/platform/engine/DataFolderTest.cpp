/*
 * Tests the folder where the program keeps its data, against real files in a scratch directory.
 * Opening must succeed before a name can be turned into a path, and then only plain base names are
 * joined, so a path cannot lead out of the folder. Writing and reading are static and work on full
 * paths without an open folder. The write tests list the directory afterwards to show that neither
 * success nor failure leaves a temporary file behind.
 */
#include "platform/engine/DataFolder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "ScratchFolder.h"
#include "platform/engine/Log.h"

namespace {

using engine::DataFolder;
using engine::Log;

class DataFolderTest : public ::testing::Test {
protected:
    DataFolderTest() { log.setConsoleEnabled(false); }

    // Names directly inside the scratch folder, files and folders alike. They are sorted because
    // directory iteration has no fixed order.
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(scratch.path()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    Log log;
    enginetest::ScratchFolder scratch;
};

TEST(DataFolderName, OnlyPlainBaseNamesAreSafe) {
    // Only "." and ".." have a special meaning, so "..." and ".hidden" pass. The length limit is
    // 128 characters. The name with a zero byte is given its length of 8, or the string would end
    // at "nul" and be accepted.
    const std::pair<std::string, bool> cases[] = {
        {"ok-name_1.png", true},
        {"config.json", true},
        {"...", true},
        {".hidden", true},
        {std::string(128, 'a'), true},
        {std::string(129, 'a'), false},
        {"", false},
        {".", false},
        {"..", false},
        {"../x", false},
        {"a/b", false},
        {"/etc/passwd", false},
        {"a\\b", false},
        {"name with space", false},
        {"tab\tname", false},
        {std::string("nul\0name", 8), false},
        {"caf\xc3\xa9", false},
        {"~user", false},
    };
    for (const auto& [name, safe] : cases) EXPECT_EQ(DataFolder::isSafeBaseName(name), safe) << name;
}

TEST_F(DataFolderTest, OpenCreatesTheFolderAndJoinsOnlySafeNames) {
    DataFolder data;
    EXPECT_FALSE(data.file("a.txt").has_value()) << "no folder yet";
    const auto dir = scratch / "nested" / "data";
    ASSERT_TRUE(data.open(dir, log));
    EXPECT_TRUE(std::filesystem::is_directory(dir));
    EXPECT_EQ(data.file("a.txt"), dir / "a.txt");
    EXPECT_FALSE(data.file("../a.txt").has_value());
    EXPECT_FALSE(data.file("..").has_value());
}

TEST_F(DataFolderTest, OpenFailsWhenAFileIsInTheWay) {
    // A regular file stands where a parent folder is needed, so creating "data" beneath it must
    // fail, and the object must go on giving no paths.
    ASSERT_TRUE(DataFolder::writeAtomically(scratch / "blocker", "x"));
    DataFolder data;
    EXPECT_FALSE(data.open(scratch / "blocker" / "data", log));
    EXPECT_TRUE(log.contains("Could not create the data folder"));
    EXPECT_FALSE(data.file("a.txt").has_value());
}

TEST_F(DataFolderTest, EmptyDirUsesThePerUserFolder) {
    const char* old = getenv("XDG_DATA_HOME");
    // The value is copied because setenv may invalidate the pointer from getenv; afterwards the
    // pointer serves only to tell an unset variable from a set one.
    const std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", scratch.path().c_str(), 1);
    DataFolder data;
    const bool opened = data.open({}, log);
    // Restored before the assertion, since a failing ASSERT leaves the test at once and would pass
    // the changed variable on to later tests.
    if (old) setenv("XDG_DATA_HOME", saved.c_str(), 1); else unsetenv("XDG_DATA_HOME");
    ASSERT_TRUE(opened);
    EXPECT_TRUE(std::filesystem::is_directory(scratch / "IronRing" / "IronRing"));
    EXPECT_EQ(std::filesystem::canonical(data.path()), std::filesystem::canonical(scratch / "IronRing" / "IronRing"));
}

TEST_F(DataFolderTest, WriteAtomicallyReplacesTheFileAndLeavesNoTemporary) {
    const auto file = scratch / "settings.json";
    ASSERT_TRUE(DataFolder::writeAtomically(file, "old"));
    // The explicit length of 10 keeps the zero byte and what follows it, so the round trip shows
    // that content is treated as bytes and not as a C string.
    const std::string bytes("new\0bytes\xff", 10);
    ASSERT_TRUE(DataFolder::writeAtomically(file, bytes));
    EXPECT_EQ(DataFolder::readText(file), bytes);
    EXPECT_EQ(entries(), std::vector<std::string>{"settings.json"});

    // An empty file reads back as an empty string, which differs from the missing value returned
    // when reading fails.
    ASSERT_TRUE(DataFolder::writeAtomically(file, ""));
    EXPECT_EQ(DataFolder::readText(file), "");
}

TEST_F(DataFolderTest, FailedWriteLeavesNoTemporaryAndTheTargetUntouched) {
    // The rename fails onto a folder; the temporary must not stay behind.
    std::filesystem::create_directory(scratch / "taken");
    EXPECT_FALSE(DataFolder::writeAtomically(scratch / "taken", "bytes"));
    EXPECT_TRUE(std::filesystem::is_directory(scratch / "taken"));
    // The parent folder does not exist and is not created for the write, so the listing below
    // still holds only "taken".
    EXPECT_FALSE(DataFolder::writeAtomically(scratch / "missing" / "file", "bytes"));
    EXPECT_EQ(entries(), std::vector<std::string>{"taken"});
}

TEST_F(DataFolderTest, ReadTextRefusesWhatIsNotAFile) {
    EXPECT_FALSE(DataFolder::readText(scratch / "absent").has_value());
    // A folder can be opened on some systems as if it were a file, so it has to be refused
    // explicitly and not read as empty text.
    EXPECT_FALSE(DataFolder::readText(scratch.path()).has_value());
}

}  // namespace
