/*
 * Tests the preference store against real SQLite files in a scratch folder. Values set on a Prefs
 * object are visible to its readers at once but reach the disk only at flush(), and most tests
 * check one side of that line by reopening the file. The rest cover an open that fails. A damaged
 * file is renamed and replaced by a fresh one, while a file that is locked, forbidden or a link
 * stays put. Messages are checked through the fixture's Log, or through a pipe when a child
 * process does the opening.
 */
#include "platform/engine/Prefs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>

#include "ScratchFolder.h"
#include "platform/engine/Log.h"

namespace {

using engine::Log;
using engine::Prefs;

// A file that cannot be opened reads as an empty string, so compare against known content rather
// than relying on this to report a missing file.
std::string readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The stream is a temporary that closes at the end of the statement, so the bytes are written out
// before the caller goes on.
void writeBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Runs SQL on the file through a connection of its own, as another program would.
void runSql(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    // The message is copied and the connection closed before the assert, because a failing ASSERT
    // returns from the function and would leave both behind.
    std::string text = message ? message : "";
    sqlite3_free(message);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << text;
}

class PrefsTest : public ::testing::Test {
protected:
    PrefsTest() { log.setConsoleEnabled(false); }

    Log log;
    enginetest::ScratchFolder folder;
    // Must stay declared after folder: members are initialised in declaration order and this one
    // uses it.
    std::filesystem::path file = folder / "prefs.db";
};

TEST_F(PrefsTest, MissingKeysAndWrongTypesGiveTheFallback) {
    Prefs prefs(log);
    prefs.openInMemory();
    EXPECT_EQ(prefs.getInt("missing", 7), 7);
    EXPECT_EQ(prefs.getFloat("missing", 1.5f), 1.5f);
    EXPECT_EQ(prefs.getString("missing", "none"), "none");
    EXPECT_FALSE(prefs.hasKey("missing"));
    EXPECT_FALSE(prefs.find("missing").has_value());

    prefs.setInt("coins", 12);
    prefs.setFloat("volume", 0.25f);
    prefs.setString("name", "Ryu");
    // Numbers are not converted between types: an int read as a float gives the fallback, and so
    // does a float read as an int.
    EXPECT_EQ(prefs.getFloat("coins", -1.0f), -1.0f);
    EXPECT_EQ(prefs.getString("coins", "x"), "x");
    EXPECT_EQ(prefs.getInt("volume", -1), -1);
    EXPECT_EQ(prefs.getInt("name", -1), -1);
    EXPECT_EQ(prefs.getFloat("name", -1.0f), -1.0f);

    // A key written again with another type takes the new type.
    prefs.setString("coins", "many");
    EXPECT_EQ(prefs.getInt("coins", -1), -1);
    EXPECT_EQ(prefs.getString("coins"), "many");
}

TEST_F(PrefsTest, ReadersSeeChangesBeforeTheyAreFlushed) {
    // This temporary Prefs is destroyed at the end of the statement, so the store below opens a
    // path that has been opened and closed before.
    ASSERT_TRUE(Prefs(log).open(file));
    Prefs prefs(log);
    ASSERT_TRUE(prefs.open(file));
    prefs.setInt("a", 1);
    prefs.setInt("b", 2);
    EXPECT_EQ(prefs.getInt("a"), 1);
    prefs.deleteKey("a");
    EXPECT_FALSE(prefs.hasKey("a"));
    // The write of "b" is still pending here, so deleteAll() has to drop unflushed values as well
    // as stored ones.
    prefs.deleteAll();
    EXPECT_TRUE(prefs.all().empty());
    prefs.setInt("c", 3);
    EXPECT_EQ(prefs.all(), (std::map<std::string, Prefs::Value>{{"c", 3}}));
}

TEST_F(PrefsTest, FlushedValuesSurviveReopenExactly) {
    const char raw[] = "it's \"quoted\"\n\xc3\xa9t\xc3\xa9\0tail";
    // The explicit length keeps the NUL in the middle and drops only the terminator. Building the
    // string from the pointer alone would lose "tail".
    const std::string awkward(raw, sizeof raw - 1);
    {
        Prefs prefs(log);
        ASSERT_TRUE(prefs.open(file));
        prefs.setInt("min", std::numeric_limits<std::int32_t>::min());
        prefs.setInt("max", std::numeric_limits<std::int32_t>::max());
        // Floats are compared exactly after the reopen. 0.1f has no exact decimal form of few
        // digits and denorm_min is the smallest positive float, so rounding in storage would show.
        prefs.setFloat("tenth", 0.1f);
        prefs.setFloat("tiny", std::numeric_limits<float>::denorm_min());
        prefs.setString("awkward", awkward);
        // The empty string is an ordinary key, and it counts towards the six entries expected
        // below.
        prefs.setString("", "empty key");
        ASSERT_TRUE(prefs.flush());
    }
    Prefs reopened(log);
    ASSERT_TRUE(reopened.open(file));
    EXPECT_EQ(reopened.getInt("min"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(reopened.getInt("max"), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(reopened.getFloat("tenth"), 0.1f);
    EXPECT_EQ(reopened.getFloat("tiny"), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(reopened.getString("awkward"), awkward);
    EXPECT_EQ(reopened.getString(""), "empty key");
    EXPECT_EQ(reopened.all().size(), 6u);
}

TEST_F(PrefsTest, UnflushedChangesAreLostOnReopen) {
    Prefs prefs(log);
    ASSERT_TRUE(prefs.open(file));
    prefs.setInt("kept", 1);
    prefs.setInt("changed", 1);
    ASSERT_TRUE(prefs.flush());

    prefs.setInt("changed", 2);
    prefs.setInt("added", 3);
    prefs.deleteKey("kept");
    // Opening again on the same object throws away its pending changes: "changed" returns to 1,
    // "added" is gone and the deleted "kept" is back.
    ASSERT_TRUE(prefs.open(file));
    EXPECT_EQ(prefs.all(), (std::map<std::string, Prefs::Value>{{"changed", 1}, {"kept", 1}}));

    // A pending deleteAll() is discarded in the same way, so both stored keys survive.
    prefs.deleteAll();
    ASSERT_TRUE(prefs.open(file));
    EXPECT_EQ(prefs.all().size(), 2u);
}

TEST_F(PrefsTest, DeletesTakeEffectOnDiskAtFlush) {
    Prefs prefs(log);
    ASSERT_TRUE(prefs.open(file));
    prefs.setInt("a", 1);
    prefs.setInt("b", 2);
    prefs.setString("c", "three");
    ASSERT_TRUE(prefs.flush());

    prefs.deleteKey("a");
    // Deleting a key that was not there must not make the flush fail.
    prefs.deleteKey("never-existed");
    ASSERT_TRUE(prefs.flush());
    ASSERT_TRUE(prefs.open(file));
    EXPECT_EQ(prefs.all(), (std::map<std::string, Prefs::Value>{{"b", 2}, {"c", std::string("three")}}));

    // Everything goes, except what was written after the delete.
    prefs.deleteAll();
    prefs.setFloat("d", 4.5f);
    ASSERT_TRUE(prefs.flush());
    ASSERT_TRUE(prefs.open(file));
    EXPECT_EQ(prefs.all(), (std::map<std::string, Prefs::Value>{{"d", 4.5f}}));

    // A key deleted and set again before the flush is set.
    prefs.deleteKey("d");
    prefs.setInt("d", 5);
    ASSERT_TRUE(prefs.flush());
    ASSERT_TRUE(prefs.open(file));
    EXPECT_EQ(prefs.getInt("d"), 5);
}

// The child flushes A, writes B and dies without running any destructor.
TEST_F(PrefsTest, KilledProcessLosesOnlyUnflushedWrites) {
    for (bool bySignal : {true, false}) {
        SCOPED_TRACE(bySignal ? "SIGKILL" : "_exit");
        // The second round must not find the store left by the first, or A could read as 1 without
        // the child having saved it.
        std::filesystem::remove(file);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Log childLog;
            childLog.setConsoleEnabled(false);
            Prefs prefs(childLog);
            // Separate exit codes tell a failed open (2) from a failed flush (3) in the status the
            // parent prints.
            if (!prefs.open(file)) _exit(2);
            prefs.setInt("A", 1);
            if (!prefs.flush()) _exit(3);
            prefs.setInt("B", 2);
            // Overwrites a flushed key without flushing, so the parent must read the old 1, not 9.
            prefs.setInt("A", 9);
            // SIGKILL cannot be caught, so the _exit below is reached only in the other round.
            if (bySignal) raise(SIGKILL);
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        if (bySignal) {
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;
        } else {
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
        }

        Prefs prefs(log);
        ASSERT_TRUE(prefs.open(file));
        EXPECT_EQ(prefs.getInt("A"), 1);
        EXPECT_FALSE(prefs.hasKey("B"));
    }
}

// How a store file can be ruined: by garbage, by being another program's
// database, or by losing its tail.
struct Damage {
    const char* name;
    // Called with a path where no file exists yet; each function creates the file itself.
    void (*apply)(const std::filesystem::path& file);
};

const Damage kDamages[] = {
    {"garbage", [](const std::filesystem::path& file) {
         std::string bytes;
         // Repeatable noise: the bytes run 11, 48, 85 and so on. As 37 is odd, each run of 256
         // bytes holds every byte value once.
         for (int i = 0; i < 3000; ++i) bytes += static_cast<char>((i * 37 + 11) % 256);
         writeBytes(file, bytes);
     }},
    {"foreign table", [](const std::filesystem::path& file) {
         // A sound SQLite database with a table of the expected name but other columns, so
         // recognising the file format is not enough to accept it.
         runSql(file, "CREATE TABLE prefs(name TEXT, value BLOB); INSERT INTO prefs VALUES('a', x'00')");
     }},
    {"cut short", [](const std::filesystem::path& file) {
         // 500 rows of 100 characters make at least 50,000 bytes of text, spread over many pages,
         // so that cutting the file in half really removes data.
         runSql(file,
                "CREATE TABLE prefs(key TEXT PRIMARY KEY, type INTEGER, ival INTEGER, fval REAL, sval TEXT);"
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500) "
                "INSERT INTO prefs SELECT 'key' || i, 2, NULL, NULL, printf('%.100c', 'x') FROM n");
         // Keeps the start of the file, so the database header is still intact and only the later
         // pages are missing.
         std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
     }},
};

TEST_F(PrefsTest, UnreadableFileIsMovedAsideAndStoreStartsFromDefaults) {
    for (const Damage& damage : kDamages) {
        SCOPED_TRACE(damage.name);
        // A new folder for each kind of damage keeps the name ending in corrupt-1 free, which the
        // expected path depends on.
        enginetest::ScratchFolder scratch;
        const auto store = scratch / "prefs.db";
        damage.apply(store);
        const std::string damagedBytes = readBytes(store);
        const auto moved = scratch / "prefs.db.corrupt-1";

        log.clearMemory();
        Prefs prefs(log);
        // False means the old data was not loaded, not that the store is unusable: the set and
        // flush further down still reach a new file at the same path.
        EXPECT_FALSE(prefs.open(store));
        EXPECT_TRUE(log.contains("Preferences file " + store.string() + " is unreadable ("));
        EXPECT_TRUE(log.contains("); moved it to " + moved.string() + " and starting from defaults"));
        ASSERT_TRUE(std::filesystem::exists(moved));
        EXPECT_EQ(readBytes(moved), damagedBytes);

        EXPECT_TRUE(prefs.all().empty());
        // "key1" is one of the rows in the cut-short file. Nothing is salvaged from it, even if
        // its page survived.
        EXPECT_EQ(prefs.getInt("key1", -1), -1);
        prefs.setInt("fresh", 42);
        ASSERT_TRUE(prefs.flush());

        Prefs reopened(log);
        EXPECT_TRUE(reopened.open(store));
        EXPECT_EQ(reopened.getInt("fresh"), 42);
    }
}

TEST_F(PrefsTest, EachUnreadableFileTakesTheNextFreeName) {
    // Takes the first name, so the move has to choose corrupt-2 and leave this older file alone.
    writeBytes(folder / "prefs.db.corrupt-1", "first");
    writeBytes(file, "second garbage, long enough to be a header.........................................");
    // A stale side file must not be paired with the fresh store.
    writeBytes(folder / "prefs.db-wal", "log of the garbage");

    Prefs prefs(log);
    EXPECT_FALSE(prefs.open(file));
    EXPECT_EQ(readBytes(folder / "prefs.db.corrupt-1"), "first");
    EXPECT_TRUE(std::filesystem::exists(folder / "prefs.db.corrupt-2"));
    EXPECT_TRUE(log.contains("moved it to " + (folder / "prefs.db.corrupt-2").string()));
    EXPECT_FALSE(std::filesystem::exists(folder / "prefs.db-wal"));
}

TEST_F(PrefsTest, FileMissingItsFolderLeavesAnInMemoryStore) {
    Prefs prefs(log);
    EXPECT_FALSE(prefs.open(folder / "no-such-folder" / "prefs.db"));
    EXPECT_TRUE(log.contains("keeping preferences in memory only"));
    prefs.setInt("a", 1);
    // With no file behind the store there is nothing to save, and flush() reports success.
    EXPECT_TRUE(prefs.flush());
    EXPECT_EQ(prefs.getInt("a"), 1);
}

// A store this user may not open is not broken: it stays where it is, and the
// log says why and what to do. Root may open anything, so as root the child
// that opens it becomes nobody first (or the case is skipped).
TEST_F(PrefsTest, StoreThisUserMayNotOpenIsLeftInPlace) {
    {
        // The inner scope closes the store before its bytes are recorded and its permissions
        // removed.
        Prefs prefs(log);
        ASSERT_TRUE(prefs.open(file));
        prefs.setInt("coins", 5);
        ASSERT_TRUE(prefs.flush());
    }
    const std::string bytes = readBytes(file);
    constexpr uid_t kNobody = 65534;
    // The folder lets anyone rename in it, so only the game's choice keeps the file in place.
    std::filesystem::permissions(folder.path(), std::filesystem::perms::all);
    // With mode 0 even the owner is refused; only root gets past it, hence the change of user in
    // the child.
    ASSERT_EQ(::chmod(file.c_str(), 0), 0);

    // The child has its own copy of memory, so its log and results would be lost to the parent. It
    // sends them through this pipe as text.
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipeFds[0]);
        // The order matters: groups and group id go first, because after setuid the process no
        // longer has the right to change them. Exit code 77 tells the parent to skip.
        if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
            _exit(77);
        Log childLog;
        childLog.setConsoleEnabled(false);
        Prefs prefs(childLog);
        std::string said = prefs.open(file) ? "opened\n" : "refused\n";
        prefs.setInt("coins", 9);
        // Shows that the refused store still works: the new value is readable and flush() succeeds
        // without a file.
        said += prefs.flush() && prefs.getInt("coins") == 9 ? "in memory\n" : "lost\n";
        for (const auto& line : childLog.lines()) said += line.text + "\n";
        (void)!::write(pipeFds[1], said.data(), said.size());
        _exit(0);
    }
    ::close(pipeFds[1]);
    std::string said;
    char buffer[1024];
    // Reads until the child's end closes, which needs the parent's own write end closed first.
    // Reading comes before waitpid so that a child with much to say cannot block on a full pipe.
    for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;) said.append(buffer, static_cast<std::size_t>(n));
    ::close(pipeFds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ::chmod(file.c_str(), 0600);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "running as root and could not become nobody";

    // Searching backwards from position 0 can match only at the start, so this tests that the text
    // begins with these two lines.
    EXPECT_EQ(said.rfind("refused\nin memory\n", 0), 0u) << said;
    EXPECT_NE(said.find("Preferences file " + file.string() + " cannot be opened (Permission denied: "), std::string::npos)
        << said;
    EXPECT_NE(said.find("chmod u+rw"), std::string::npos) << said;
    EXPECT_NE(said.find("preferences are kept in memory only"), std::string::npos) << said;
    EXPECT_EQ(said.find("corrupt"), std::string::npos) << said;
    EXPECT_FALSE(std::filesystem::exists(folder / "prefs.db.corrupt-1"));
    EXPECT_EQ(readBytes(file), bytes) << "the store is untouched";
    Prefs reopened(log);
    ASSERT_TRUE(reopened.open(file));
    // The stored 5, not the 9 that the child set in memory.
    EXPECT_EQ(reopened.getInt("coins"), 5);
}

// A link planted in place of the store must not make the game write through it.
TEST_F(PrefsTest, SymbolicLinkInPlaceOfTheStoreIsNotFollowed) {
    // Left uncreated, so its existence afterwards would mean that the store had been opened
    // through the link.
    const auto target = folder / "elsewhere.db";
    std::filesystem::create_symlink(target, file);
    Prefs prefs(log);
    EXPECT_FALSE(prefs.open(file));
    prefs.setInt("coins", 1);
    EXPECT_TRUE(prefs.flush());
    EXPECT_FALSE(std::filesystem::exists(target));
    // The link itself is neither replaced by a fresh store nor moved aside as a damaged one would
    // be.
    EXPECT_TRUE(std::filesystem::is_symlink(file));
    EXPECT_FALSE(std::filesystem::exists(folder / "prefs.db.corrupt-1"));
    EXPECT_TRUE(log.contains("Preferences file " + file.string() + " cannot be opened (it is a symbolic link"));
}

// Another process holding the file (a second game instance) must not make us
// throw the player's profile away, and a flush it blocks must be retried.
class PrefsLockTest : public PrefsTest {
protected:
    void lock() {
        // A second connection in the same process stands in for the other program, since SQLite
        // locks connections against each other too. EXCLUSIVE takes the lock at once instead of at
        // the first write.
        ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    void unlock() {
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        other = nullptr;
    }
    // Releases the lock if a failed assert left the test early. It runs before the base fixture's
    // members, including the scratch folder, are destroyed.
    ~PrefsLockTest() override {
        if (other) unlock();
    }

    sqlite3* other = nullptr;
};

TEST_F(PrefsLockTest, FileInUseIsNotMovedAside) {
    {
        Prefs prefs(log);
        ASSERT_TRUE(prefs.open(file));
        prefs.setInt("coins", 5);
        ASSERT_TRUE(prefs.flush());
    }
    lock();
    Prefs prefs(log);
    EXPECT_FALSE(prefs.open(file));
    EXPECT_TRUE(log.contains("is in use by another process"));
    EXPECT_FALSE(std::filesystem::exists(folder / "prefs.db.corrupt-1"));
    unlock();

    // The same object can try again once the lock is gone, and finds the value saved earlier.
    EXPECT_TRUE(prefs.open(file));
    EXPECT_EQ(prefs.getInt("coins"), 5);
}

TEST_F(PrefsLockTest, FailedFlushKeepsChangesForTheNextFlush) {
    Prefs prefs(log);
    ASSERT_TRUE(prefs.open(file));
    prefs.setInt("before", 1);
    ASSERT_TRUE(prefs.flush());

    // Leaves both a delete and a write pending. If the failed flush forgot the delete, "before"
    // would still be in the file at the end; if it forgot the write, "coins" would be missing.
    prefs.deleteAll();
    prefs.setInt("coins", 7);
    lock();
    EXPECT_FALSE(prefs.flush());
    EXPECT_TRUE(log.contains("Could not save preferences to " + file.string()));
    // The failure must not disturb readers either: the unsaved value is still returned.
    EXPECT_EQ(prefs.getInt("coins"), 7);
    unlock();

    EXPECT_TRUE(prefs.flush());
    Prefs reopened(log);
    ASSERT_TRUE(reopened.open(file));
    EXPECT_EQ(reopened.all(), (std::map<std::string, Prefs::Value>{{"coins", 7}}));
}

// Floats print in short form: 3.0f has no decimal point, and 0.1f gives "0.1" rather than the
// longer digits, 0.100000001..., that appear when it is widened to double.
TEST(PrefValueText, PrintsEachTypePlainly) {
    const std::pair<Prefs::Value, const char*> cases[] = {
        {42, "42"},
        {-7, "-7"},
        {0.5f, "0.5"},
        {3.0f, "3"},
        {0.1f, "0.1"},
        {-2.25f, "-2.25"},
        {std::string("Ken"), "Ken"},
        {std::string(), ""},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(engine::prefValueText(value), text);
}

}  // namespace
