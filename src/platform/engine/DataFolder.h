#pragma once
// The app's persistent data folder (SDL_GetPrefPath, or --data-dir) and the
// safe way to name files in it.
#include <cstddef>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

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

    // A whole file read at once. Only a regular file is read (a FIFO or a
    // device is refused without blocking on it), and only up to maxBytes.
    struct ReadResult {
        std::optional<std::string> text;
        std::string problem;  // when there is no text: why, in words
    };
    static ReadResult readFile(const std::filesystem::path& file,
                               std::size_t maxBytes = std::numeric_limits<std::size_t>::max());
    static std::optional<std::string> readText(const std::filesystem::path& file);
    // Writes through a temporary name and a rename, so readers never see half a file.
    static bool writeAtomically(const std::filesystem::path& file, const std::string& bytes);

private:
    std::filesystem::path path_;
};

// A file that lines are appended to (the log, analytics). It is opened
// without following a symbolic link and only when it is a regular file, so a
// link planted in the data folder cannot make the game write somewhere else.
class AppendFile {
public:
    AppendFile() = default;
    ~AppendFile();
    AppendFile(const AppendFile&) = delete;
    AppendFile& operator=(const AppendFile&) = delete;
    AppendFile(AppendFile&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    AppendFile& operator=(AppendFile&& other) noexcept {
        if (this != &other) {
            close();
            fd_ = std::exchange(other.fd_, -1);
        }
        return *this;
    }

    // Creates the file when missing. On failure says why in `problem`.
    bool open(const std::filesystem::path& file, std::string& problem);
    bool isOpen() const { return fd_ >= 0; }
    // Writes every byte, at the end of the file.
    bool append(std::string_view bytes);
    // A file of lines whose last line was cut short (the machine lost power
    // while it was written) loses that unfinished line, so that what is
    // appended next starts a line of its own. Returns the bytes dropped, or -1
    // when the file could not be read or cut.
    long long dropUnfinishedLine();
    void close();

private:
    int fd_ = -1;
};

}  // namespace engine
