#include "platform/engine/DataFolder.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/engine/Log.h"

namespace engine {

namespace {

constexpr std::size_t kMaxBaseNameLength = 128;

bool isBaseNameCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
           c == '-';
}

bool writeAll(int fd, const std::string& bytes) {
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// The rename itself lives in the folder's entry; syncing the folder keeps it
// across a power cut. Best effort: some file systems refuse to sync folders.
void syncFolder(const std::filesystem::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool DataFolder::open(const std::filesystem::path& dir, Log& log) {
    path_.clear();
    std::filesystem::path folder = dir;
    if (folder.empty()) {
        char* pref = SDL_GetPrefPath("IronRing", "IronRing");
        if (!pref) {
            log.error(std::string("Could not find a data folder for this user (") + SDL_GetError() + ")");
            return false;
        }
        folder = pref;
        SDL_free(pref);
    }
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec || !std::filesystem::is_directory(folder, ec)) {
        log.error("Could not create the data folder " + folder.string() + " (" +
                  (ec ? ec.message() : std::string("not a folder")) + ")");
        return false;
    }
    path_ = folder;
    return true;
}

bool DataFolder::isSafeBaseName(const std::string& name) {
    if (name.empty() || name.size() > kMaxBaseNameLength || name == "." || name == "..") return false;
    return std::all_of(name.begin(), name.end(), isBaseNameCharacter);
}

std::optional<std::filesystem::path> DataFolder::file(const std::string& baseName) const {
    if (path_.empty() || !isSafeBaseName(baseName)) return std::nullopt;
    return path_ / baseName;
}

std::optional<std::string> DataFolder::readText(const std::filesystem::path& file) {
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    std::string text;
    text.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[65536];
    while (true) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return text;
}

bool DataFolder::writeAtomically(const std::filesystem::path& file, const std::string& bytes) {
    std::filesystem::path temp = file;
    temp += ".tmp-" + std::to_string(::getpid());
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(temp.c_str(), file.c_str()) == 0;
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    syncFolder(file.parent_path());
    return true;
}

}  // namespace engine
