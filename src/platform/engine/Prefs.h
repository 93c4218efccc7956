#pragma once
// The key-value preferences store: integer, float and string values by key
// with caller defaults. Writes are held in memory until flush(), which commits
// them in one SQLite transaction; a killed process loses only what was not yet
// flushed. A store file that opens but cannot be read is moved aside (logged as
// an error) and the game starts from defaults. One this user may not open, or
// a symbolic link in its place, is left where it is and the store runs in
// memory only, with a log error that says what to do.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace engine {

class Log;

class Prefs {
public:
    using Value = std::variant<std::int32_t, float, std::string>;

    Prefs(Log& log);
    ~Prefs();

    // Opens (or creates) the store file. Returns false when the file was
    // unusable: when broken it is renamed to "<name>.corrupt-<n>" and a fresh
    // store used; when busy, not permitted or a link, it stays and the store
    // is in memory only.
    bool open(const std::filesystem::path& file);
    // A store with no file behind it (unit tests, benchmarks).
    void openInMemory();

    std::int32_t getInt(const std::string& key, std::int32_t fallback = 0) const;
    float getFloat(const std::string& key, float fallback = 0.0f) const;
    std::string getString(const std::string& key, const std::string& fallback = "") const;
    void setInt(const std::string& key, std::int32_t value);
    void setFloat(const std::string& key, float value);
    void setString(const std::string& key, const std::string& value);
    bool hasKey(const std::string& key) const;
    void deleteKey(const std::string& key);
    void deleteAll();

    // Writes every change since the last flush in one transaction.
    bool flush();

    // The current view: the committed store plus unflushed changes.
    std::map<std::string, Value> all() const;
    std::optional<Value> find(const std::string& key) const;
    // Where the store and its readers report damaged values.
    Log& log() const { return log_; }

private:
    struct Db;
    Log& log_;
    std::unique_ptr<Db> db_;
    std::map<std::string, Value> values_;                 // what readers see
    std::map<std::string, std::optional<Value>> dirty_;   // nullopt = deleted
    bool clearAllPending_ = false;
};

// Text of a preference value as the driver prints it.
std::string prefValueText(const Prefs::Value& v);

}  // namespace engine
