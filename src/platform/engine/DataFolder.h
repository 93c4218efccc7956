#pragma once
// The app's persistent data folder (SDL_GetPrefPath, or --data-dir) and the
// safe way to name files in it.
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

class Log;

class DataFolder {
public:
    // Uses dir when given, else the per-user folder SDL reports. Creates it.
    bool open(const std::filesystem::path& dir, Log& log);
    const std::filesystem::path& path() const { return path_; }

    // A file name from configuration or the network: a base name made of
    // [A-Za-z0-9._-] (not "." or ".."), joined under the folder; else none.
    std::optional<std::filesystem::path> file(const std::string& baseName) const;
    static bool isSafeBaseName(const std::string& name);

    static std::optional<std::string> readText(const std::filesystem::path& file);
    // Writes through a temporary name and a rename, so readers never see half a file.
    static bool writeAtomically(const std::filesystem::path& file, const std::string& bytes);

private:
    std::filesystem::path path_;
};

}  // namespace engine
