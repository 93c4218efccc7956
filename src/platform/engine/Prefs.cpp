/*
 * Keeps typed preferences in a map that answers reads, and mirrors changes into one SQLite table
 * on request. Opening goes through openStore, which checks the file and loads it whole; if that
 * fails, open() sorts the failure into busy, refused, absent or broken, and a broken file alone is
 * moved aside and replaced. Setters and deletions update values_ at once and record the change in
 * dirty_ or clearAllPending_, which flush() replays in one transaction. A null db_ means there is
 * no file, and reads and writes still work from memory.
 */
#include "platform/engine/Prefs.h"

#include <sqlite3.h>

#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <limits>
#include <system_error>

#include "platform/engine/Log.h"

namespace engine {

// The store keeps SQLite's rollback journal with full syncs: a commit is on
// disk before flush() returns, and a process killed mid-commit leaves a hot
// journal that the next open rolls back. One file at rest, nothing to tune.
struct Prefs::Db {
    sqlite3* handle = nullptr;
    std::filesystem::path file;

    ~Db() {
        // Db owns the raw handle that open() releases into it, so resetting db_ is what closes the
        // connection.
        if (handle) sqlite3_close_v2(handle);
    }
};

namespace {

// The variant index is what the type column stores.
constexpr int kIntType = 0;
// These numbers must follow the order of the alternatives in Prefs::Value: bindValue stores
// value.index() and loadValues compares against them. Reordering the variant would make rows
// already on disk read back as another type.
constexpr int kFloatType = 1;
constexpr int kStringType = 2;

// Another game instance holding the file should not stall a frame for long.
constexpr int kBusyTimeoutMs = 500;

// Owns one prepared statement for a scope. A failed prepare leaves stmt null, which callers test
// through operator bool, and finalizing null does nothing. Copying is deleted because two owners
// would finalize the same statement twice.
struct Statement {
    sqlite3_stmt* stmt = nullptr;
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr); }
    ~Statement() { sqlite3_finalize(stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    explicit operator bool() const { return stmt != nullptr; }
};

// Why a step failed, taken at once: later calls overwrite SQLite's own record.
struct Failure {
    std::string reason;
    int code = SQLITE_OK;
    int systemError = 0;  // the errno behind it, when the operating system said no

    // Returns false whatever happens, so a caller can record the error and fail in one return
    // statement. A null db means SQLite could not even allocate the connection.
    bool fromDb(sqlite3* db) {
        code = db ? sqlite3_errcode(db) : SQLITE_NOMEM;
        reason = db ? sqlite3_errmsg(db) : "out of memory";
        systemError = db ? sqlite3_system_errno(db) : 0;
        return false;
    }
    // For faults SQLite itself does not report, such as a wrong column. SQLITE_CORRUPT is neither
    // a busy code nor one that refusal() treats as a refused open, so open() goes on to move the
    // file aside.
    bool because(std::string text) {
        code = SQLITE_CORRUPT;
        reason = std::move(text);
        return false;
    }
    // Another process holds the file: it is busy, not broken.
    bool busy() const {
        // Extended result codes keep the primary code in the low byte: SQLITE_BUSY_RECOVERY is
        // 261, and 261 & 0xff is 5, SQLITE_BUSY.
        int primary = code & 0xff;
        return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
    }
};

// Runs one or more statements whose rows are not needed. On failure it sets the code and the
// reason but not systemError, which is why refusal() also asks the file system.
bool exec(sqlite3* db, const char* sql, Failure& failure) {
    char* message = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    if (rc == SQLITE_OK) return true;
    failure.code = rc;
    failure.reason = message ? message : sqlite3_errstr(rc);
    // The message belongs to SQLite's allocator and has been copied into reason by now; freeing
    // null is harmless.
    sqlite3_free(message);
    return false;
}

// The text is fetched before its byte count because the fetch may convert the column, and the
// count then describes the converted text. Passing the length keeps embedded zero bytes; NULL
// becomes an empty string.
std::string columnText(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    if (!text) return {};
    return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column)));
}

// A sound database answers with the single row "ok". Otherwise the first row describes a problem,
// and that row becomes the reason.
bool quickCheck(sqlite3* db, Failure& failure) {
    Statement check(db, "PRAGMA quick_check");
    if (!check || sqlite3_step(check.stmt) != SQLITE_ROW) return failure.fromDb(db);
    std::string result = columnText(check.stmt, 0);
    if (result != "ok") return failure.because("integrity check failed: " + result);
    return true;
}

// A table named prefs that is not ours (another program's file) is as unusable as garbage.
bool hasExpectedColumns(sqlite3* db, Failure& failure) {
    // Must list the same columns in the same order as the CREATE TABLE in openStore, or a freshly
    // created store would be rejected.
    static constexpr std::array<std::pair<const char*, const char*>, 5> kColumns{{
        {"key", "TEXT"}, {"type", "INTEGER"}, {"ival", "INTEGER"}, {"fval", "REAL"}, {"sval", "TEXT"},
    }};
    Statement info(db, "PRAGMA table_info(prefs)");
    if (!info) return failure.fromDb(db);
    std::size_t count = 0;
    int rc;
    while ((rc = sqlite3_step(info.stmt)) == SQLITE_ROW) {
        std::string name = columnText(info.stmt, 1);
        std::string type = columnText(info.stmt, 2);
        // The count is tested first so that a sixth column is reported instead of indexing past
        // the array.
        if (count >= kColumns.size() || name != kColumns[count].first || type != kColumns[count].second)
            return failure.because("unexpected column " + name + " in table prefs");
        ++count;
    }
    if (rc != SQLITE_DONE) return failure.fromDb(db);
    // The loop compares the columns that exist, so a table holding just key and type passes it
    // with count 2 and is caught here.
    if (count != kColumns.size()) return failure.because("table prefs is missing columns");
    return true;
}

// Fills values from the table, choosing the value column by the stored type. A row it cannot use
// is skipped with a warning and does not fail the load; it also stays in the file until its key is
// written or deleted, or the table is cleared.
bool loadValues(sqlite3* db, std::map<std::string, Prefs::Value>& values, Log& log, Failure& failure) {
    Statement select(db, "SELECT key, type, ival, fval, sval FROM prefs");
    if (!select) return failure.fromDb(db);
    int rc;
    while ((rc = sqlite3_step(select.stmt)) == SQLITE_ROW) {
        std::string key = columnText(select.stmt, 0);
        int type = sqlite3_column_int(select.stmt, 1);
        if (type == kIntType) {
            sqlite3_int64 v = sqlite3_column_int64(select.stmt, 2);
            // SQLite integers have 64 bits, so 3000000000 can be stored but does not fit
            // std::int32_t; the cast below would change its value.
            if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) {
                log.warning("Preference \"" + logEscaped(key) + "\" holds an integer out of range; ignoring it");
                continue;
            }
            values[key] = static_cast<std::int32_t>(v);
        } else if (type == kFloatType) {
            values[key] = static_cast<float>(sqlite3_column_double(select.stmt, 3));
        } else if (type == kStringType) {
            values[key] = columnText(select.stmt, 4);
        } else {
            log.warning("Preference \"" + logEscaped(key) + "\" has an unknown type; ignoring it");
        }
    }
    if (rc != SQLITE_DONE) return failure.fromDb(db);
    return true;
}

using Handle = std::unique_ptr<sqlite3, int (*)(sqlite3*)>;

// Opens the file as a store and reads it whole; on failure says why.
Handle openStore(const std::filesystem::path& file, std::map<std::string, Prefs::Value>& values, Log& log,
                 Failure& failure) {
    sqlite3* raw = nullptr;
    // Never through a symbolic link: a link planted in the data folder must not
    // make the game write the profile somewhere else.
    int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW,
                             nullptr);
    // Takes ownership before rc is checked, because SQLite usually hands back a handle even when
    // opening fails, and that handle must be closed too.
    Handle db(raw, sqlite3_close_v2);
    if (rc != SQLITE_OK) {
        // Read the error while db still holds the connection; returning closes it.
        failure.fromDb(raw);
        return {nullptr, sqlite3_close_v2};
    }
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);
    sqlite3_extended_result_codes(raw, 1);
    values.clear();
    // The chain stops at the first failure and keeps its reason. Damage is looked for before
    // CREATE TABLE may write, and since IF NOT EXISTS accepts any table called prefs, the columns
    // are checked before rows are read.
    bool ok = exec(raw, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL", failure) &&
              quickCheck(raw, failure) &&
              exec(raw,
                   "CREATE TABLE IF NOT EXISTS prefs("
                   "key TEXT PRIMARY KEY, type INTEGER, ival INTEGER, fval REAL, sval TEXT)",
                   failure) &&
              hasExpectedColumns(raw, failure) && loadValues(raw, values, log, failure);
    if (!ok) {
        // A load that failed halfway has already stored some rows; callers must not see part of a
        // store.
        values.clear();
        return {nullptr, sqlite3_close_v2};
    }
    return db;
}

// Appends to the whole name, unlike replace_extension: "prefs.db" with "-journal" becomes
// "prefs.db-journal", the form SQLite uses for its side files.
std::filesystem::path withSuffix(const std::filesystem::path& file, const std::string& suffix) {
    std::filesystem::path p = file;
    p += suffix;
    return p;
}

// Renames the file to "<name>.corrupt-<n>" with the first free n, side files
// along with it, so SQLite never pairs an old journal with a fresh store.
std::optional<std::filesystem::path> moveAside(const std::filesystem::path& file, std::string& failure) {
    constexpr int kMaxCopies = 10000;
    std::error_code ec;
    std::filesystem::path target;
    int n = 1;
    for (; n <= kMaxCopies; ++n) {
        target = withSuffix(file, ".corrupt-" + std::to_string(n));
        // symlink_status looks at the name itself, so a dangling link counts as taken too. With
        // copies 1 and 2 present, the search stops at 3.
        if (!std::filesystem::exists(std::filesystem::symlink_status(target, ec))) break;
    }
    if (n > kMaxCopies) {
        failure = "too many moved-aside copies already";
        return std::nullopt;
    }
    // The main file goes first: if this rename fails, the side files have not been touched and
    // still sit beside their database.
    std::filesystem::rename(file, target, ec);
    if (ec) {
        failure = ec.message();
        return std::nullopt;
    }
    for (const char* side : {"-journal", "-wal", "-shm"}) {
        std::filesystem::path from = withSuffix(file, side);
        if (std::filesystem::exists(std::filesystem::symlink_status(from, ec)))
            std::filesystem::rename(from, withSuffix(target, side), ec);
    }
    return target;
}

bool isPermissionError(int error) { return error == EACCES || error == EPERM || error == EROFS; }

// Why a store that exists cannot be used when that is not the file's fault:
// this user may not open it, or it is a link. Such a store is left where it is.
std::optional<std::string> refusal(const std::filesystem::path& file, const Failure& failure) {
    std::error_code ec;
    if (std::filesystem::is_symlink(std::filesystem::symlink_status(file, ec)))
        return "it is a symbolic link, which the game does not follow; put the file itself in its place";
    const int primary = failure.code & 0xff;
    const bool refusedOpen = primary == SQLITE_CANTOPEN || primary == SQLITE_PERM || primary == SQLITE_READONLY ||
                             primary == SQLITE_AUTH || primary == SQLITE_IOERR;
    if (!refusedOpen) return std::nullopt;
    // The errno SQLite recorded is preferred. Without a permission error there, access() tests the
    // file directly; if that finds none either, the result is nullopt and open() treats the
    // failure as something else.
    int error = isPermissionError(failure.systemError) ? failure.systemError : 0;
    if (!error && ::access(file.c_str(), R_OK | W_OK) != 0 && isPermissionError(errno)) error = errno;
    if (!error) return std::nullopt;
    return std::string(std::strerror(error)) +
           ": this user may not read and write it (another user owns it, or its mode forbids it); "
           "give this user access to it (chown or chmod u+rw) and start the game again";
}

bool bindText(sqlite3_stmt* stmt, int column, const std::string& text) {
    // SQLITE_TRANSIENT makes SQLite take its own copy, so the text need not outlive this call.
    return sqlite3_bind_text(stmt, column, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) ==
           SQLITE_OK;
}

// Parameters 3, 4 and 5 are ival, fval and sval, and one of them is bound to match the type in
// parameter 2. The other two stay NULL, which relies on stepOnce having cleared the bindings of
// the previous row.
bool bindValue(sqlite3_stmt* stmt, const std::string& key, const Prefs::Value& value) {
    bool ok = bindText(stmt, 1, key) && sqlite3_bind_int(stmt, 2, static_cast<int>(value.index())) == SQLITE_OK;
    if (const auto* i = std::get_if<std::int32_t>(&value)) return ok && sqlite3_bind_int(stmt, 3, *i) == SQLITE_OK;
    if (const auto* f = std::get_if<float>(&value)) return ok && sqlite3_bind_double(stmt, 4, *f) == SQLITE_OK;
    return ok && bindText(stmt, 5, std::get<std::string>(value));
}

// Runs a statement that returns no rows and readies it for reuse. Without the clearing, a string
// written after an integer would carry that integer along in ival.
bool stepOnce(sqlite3* db, sqlite3_stmt* stmt, Failure& failure) {
    bool ok = sqlite3_step(stmt) == SQLITE_DONE || failure.fromDb(db);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return ok;
}

// Must run inside the transaction flush() opens, since a failure partway leaves earlier changes
// applied until the rollback.
bool writeChanges(sqlite3* db, bool clearAll, const std::map<std::string, std::optional<Prefs::Value>>& changes,
                  Failure& failure) {
    // Clearing comes first because deleteAll() empties dirty_, so whatever is in changes was made
    // afterwards. Setting a, deleting all, then setting b leaves just b in the table.
    if (clearAll && !exec(db, "DELETE FROM prefs", failure)) return false;
    Statement upsert(db, "INSERT OR REPLACE INTO prefs(key, type, ival, fval, sval) VALUES(?, ?, ?, ?, ?)");
    Statement remove(db, "DELETE FROM prefs WHERE key = ?");
    if (!upsert || !remove) return failure.fromDb(db);
    for (const auto& [key, change] : changes) {
        if (change) {
            if (!bindValue(upsert.stmt, key, *change)) return failure.fromDb(db);
            if (!stepOnce(db, upsert.stmt, failure)) return false;
        } else {
            if (!bindText(remove.stmt, 1, key)) return failure.fromDb(db);
            if (!stepOnce(db, remove.stmt, failure)) return false;
        }
    }
    return true;
}

}  // namespace

Prefs::Prefs(Log& log) : log_(log) {}
Prefs::~Prefs() = default;

bool Prefs::open(const std::filesystem::path& file) {
    // Starts from an empty memory-only store, so each early return below leaves a usable object.
    // Changes not yet flushed to a previously opened file are dropped here.
    openInMemory();

    Failure failure;
    if (Handle handle = openStore(file, values_, log_, failure)) {
        db_ = std::make_unique<Db>();
        db_->handle = handle.release();
        db_->file = file;
        return true;
    }

    const std::string name = logEscaped(file.string(), 512);
    if (failure.busy()) {
        // Moving a file another process is using would throw its data away.
        log_.error("Preferences file " + name + " is in use by another process (" + failure.reason +
                   "); keeping preferences in memory only");
        return false;
    }
    std::error_code ec;
    if (auto why = refusal(file, failure)) {
        // Not broken: moving it aside would throw the player's profile away.
        log_.error("Preferences file " + name + " cannot be opened (" + *why +
                   "); it is left as it is and preferences are kept in memory only, so this run saves nothing");
        return false;
    }
    // Nothing exists at the path, so there is no file to move aside and no profile to lose.
    if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec))) {
        log_.error("Preferences file " + name + " could not be created (" + failure.reason +
                   "); keeping preferences in memory only");
        return false;
    }
    std::string moveFailure;
    auto moved = moveAside(file, moveFailure);
    if (!moved) {
        log_.error("Preferences file " + name + " is unreadable (" + failure.reason + ") and could not be moved (" +
                   moveFailure + "); keeping preferences in memory only");
        return false;
    }
    log_.error("Preferences file " + name + " is unreadable (" + failure.reason + "); moved it to " +
               logEscaped(moved->string(), 512) + " and starting from defaults");

    Failure fresh;
    // The old file and its name are now separate, so this second attempt creates a new database at
    // the original path. If it fails as well, db_ stays null.
    if (Handle handle = openStore(file, values_, log_, fresh)) {
        db_ = std::make_unique<Db>();
        db_->handle = handle.release();
        db_->file = file;
    } else {
        log_.error("Preferences file " + name + " could not be created (" + fresh.reason +
                   "); keeping preferences in memory only");
    }
    // False even when the fresh store opened: the result tells whether the existing preferences
    // could be used, not whether later changes will be saved.
    return false;
}

void Prefs::openInMemory() {
    db_.reset();
    values_.clear();
    dirty_.clear();
    clearAllPending_ = false;
}

// A value of another type counts as absent and is not converted: after setFloat("x", 2.0f),
// getInt("x", 7) returns 7. The other typed getters follow the same rule.
std::int32_t Prefs::getInt(const std::string& key, std::int32_t fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const auto* v = std::get_if<std::int32_t>(&it->second);
    return v ? *v : fallback;
}

float Prefs::getFloat(const std::string& key, float fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const auto* v = std::get_if<float>(&it->second);
    return v ? *v : fallback;
}

std::string Prefs::getString(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const auto* v = std::get_if<std::string>(&it->second);
    return v ? *v : fallback;
}

// Readers see the value at once, while dirty_ holds the latest change per key: setting one key
// three times before a flush writes one row.
void Prefs::setInt(const std::string& key, std::int32_t value) {
    values_[key] = value;
    dirty_[key] = Value(value);
}

void Prefs::setFloat(const std::string& key, float value) {
    values_[key] = value;
    dirty_[key] = Value(value);
}

void Prefs::setString(const std::string& key, const std::string& value) {
    values_[key] = value;
    dirty_[key] = Value(value);
}

bool Prefs::hasKey(const std::string& key) const { return values_.count(key) != 0; }

void Prefs::deleteKey(const std::string& key) {
    values_.erase(key);
    // Recorded even if the key is not in values_, since the file may still hold a row that
    // loadValues skipped. Deleting a row that is not there does no harm.
    dirty_[key] = std::nullopt;
}

void Prefs::deleteAll() {
    values_.clear();
    // Earlier changes to single keys are moot once the whole table is to be emptied, and replaying
    // them after the DELETE would bring old values back.
    dirty_.clear();
    clearAllPending_ = true;
}

bool Prefs::flush() {
    // Without a file there is nothing to write, but the pending changes are still dropped so that
    // they do not pile up.
    if (!db_) {
        dirty_.clear();
        clearAllPending_ = false;
        return true;
    }
    if (dirty_.empty() && !clearAllPending_) return true;

    sqlite3* db = db_->handle;
    Failure failure;
    // BEGIN IMMEDIATE takes the write lock up front, so a file locked by another process fails
    // here, after the busy timeout, before any row is changed.
    bool ok = exec(db, "BEGIN IMMEDIATE", failure) && writeChanges(db, clearAllPending_, dirty_, failure) &&
              exec(db, "COMMIT", failure);
    // BEGIN may have failed, or SQLite may have rolled back by itself after a serious error.
    // Autocommit is then on and no transaction is open, so ROLLBACK is sent just when one remains.
    if (!ok) {
        // The changes stay pending, so the next flush tries them again.
        if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        log_.error("Could not save preferences to " + db_->file.string() + " (" + failure.reason + ")");
        return false;
    }
    // Forgotten only after COMMIT has succeeded; clearing sooner would lose the changes if the
    // commit failed.
    dirty_.clear();
    clearAllPending_ = false;
    return true;
}

std::map<std::string, Prefs::Value> Prefs::all() const { return values_; }

std::optional<Prefs::Value> Prefs::find(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

std::string prefValueText(const Prefs::Value& v) {
    if (const auto* i = std::get_if<std::int32_t>(&v)) return std::to_string(*i);
    if (const auto* f = std::get_if<float>(&v)) {
        // to_chars without a format gives the shortest text that reads back as the same float.
        std::array<char, 32> buffer{};
        auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), *f);
        // to_chars writes no terminating zero, so the end pointer sets the length: 0.1f gives
        // "0.1" and 1.0f gives "1".
        return std::string(buffer.data(), result.ptr);
    }
    return std::get<std::string>(v);
}

}  // namespace engine
