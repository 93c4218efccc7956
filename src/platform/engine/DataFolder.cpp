/*
 * Handles files on disk through POSIX calls: finding or making the data folder, building paths in
 * it, bounded reads, whole-file replacement and appending. DataFolder::open must succeed before
 * file() gives a path, while the read and write helpers take a full path and report failure in
 * what they return. AppendFile holds one descriptor from open to close; append adds bytes, and
 * dropUnfinishedLine trims a tail left without a line break. Both ways of writing go through
 * writeAll.
 */
#include "platform/engine/DataFolder.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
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

// A write may take only part of the bytes, so the loop goes on from where it stopped; an
// interrupting signal just means trying again. On false, some of the bytes may already be in the
// file.
bool writeAll(int fd, std::string_view bytes) {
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

// Why a file could not be opened, in words a player can act on.
std::string openProblem(int error) {
    if (error == ELOOP) return "it is a symbolic link, which the game does not follow";
    if (error == ENXIO) return "it is not a regular file";  // a FIFO nobody reads
    return std::strerror(error);
}

// Uses a larger unit only when it divides evenly: 2048 gives 2 KB, 1536 stays 1536 bytes.
std::string sizeText(std::size_t bytes) {
    if (bytes >= 1024 * 1024 && bytes % (1024 * 1024) == 0) return std::to_string(bytes / (1024 * 1024)) + " MB";
    if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes / 1024) + " KB";
    return std::to_string(bytes) + " bytes";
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
    // Cleared first, so that after a failed open file() gives no path rather than one in an
    // earlier folder.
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

// With no slash among the allowed characters, and . and .. refused, a name can only mean an entry
// directly in the folder.
bool DataFolder::isSafeBaseName(const std::string& name) {
    if (name.empty() || name.size() > kMaxBaseNameLength || name == "." || name == "..") return false;
    return std::all_of(name.begin(), name.end(), isBaseNameCharacter);
}

std::optional<std::filesystem::path> DataFolder::file(const std::string& baseName) const {
    if (path_.empty() || !isSafeBaseName(baseName)) return std::nullopt;
    return path_ / baseName;
}

DataFolder::ReadResult DataFolder::readFile(const std::filesystem::path& file, std::size_t maxBytes) {
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return {std::nullopt, openProblem(errno)};
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return {std::nullopt, "it is not a regular file"};
    }
    const std::string tooLarge = "it is larger than " + sizeText(maxBytes);
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        ::close(fd);
        return {std::nullopt, tooLarge};
    }
    std::string text;
    text.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[65536];
    // text never grows past maxBytes, so the subtraction below cannot wrap; a read that would pass
    // the limit ends the whole call.
    while (true) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int error = errno;
            ::close(fd);
            return {std::nullopt, std::strerror(error)};
        }
        if (n == 0) break;
        // The file may have grown since it was measured.
        if (static_cast<std::size_t>(n) > maxBytes - text.size()) {
            ::close(fd);
            return {std::nullopt, tooLarge};
        }
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return {std::move(text), {}};
}

std::optional<std::string> DataFolder::readText(const std::filesystem::path& file) { return readFile(file).text; }

bool DataFolder::writeAtomically(const std::filesystem::path& file, const std::string& bytes) {
    // The temporary file sits beside its target because rename cannot cross file systems; the
    // process id keeps two running games from sharing one.
    std::filesystem::path temp = file;
    temp += ".tmp-" + std::to_string(::getpid());
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    // Synced before the rename, so that after a power cut the final name does not point at
    // contents that never reached the disk.
    bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
    // close comes first in the condition so that it runs even when the write failed.
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(temp.c_str(), file.c_str()) == 0;
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    syncFolder(file.parent_path());
    return true;
}

AppendFile::~AppendFile() { close(); }

bool AppendFile::open(const std::filesystem::path& file, std::string& problem) {
    // Whatever was open is let go first, so a failed open leaves nothing to append to.
    close();
    // O_NONBLOCK: a FIFO in the file's place must not stall the game; it is refused below.
    // Read as well as written: dropUnfinishedLine looks at the end of the file.
    int fd = ::open(file.c_str(), O_RDWR | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        problem = openProblem(errno);
        return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        problem = "it is not a regular file";
        return false;
    }
    fd_ = fd;
    return true;
}

bool AppendFile::append(std::string_view bytes) { return fd_ >= 0 && writeAll(fd_, bytes); }

// Cuts the file after its last line break and returns the bytes removed, 0 if it already ended on
// one or was empty, -1 on failure. With 10000 bytes and the last break at offset 5999, the first
// block starts at 5904, i stops at 96, keep is 6000 and 4000 is returned.
long long AppendFile::dropUnfinishedLine() {
    if (fd_ < 0) return -1;
    struct stat info {};
    if (::fstat(fd_, &info) != 0) return -1;
    const off_t size = info.st_size;
    // Back from the end in blocks, to the last line break.
    char block[4096];
    off_t end = size;
    while (end > 0) {
        const off_t start = end > static_cast<off_t>(sizeof block) ? end - static_cast<off_t>(sizeof block) : 0;
        const auto want = static_cast<std::size_t>(end - start);
        const ssize_t n = ::pread(fd_, block, want, start);
        // A short read, as when the file shrank meanwhile, gives up without cutting anything.
        if (n != static_cast<ssize_t>(want)) return -1;
        for (off_t i = end - start; i > 0; --i)
            if (block[i - 1] == '\n') {
                const off_t keep = start + i;
                if (keep == size) return 0;
                return ::ftruncate(fd_, keep) == 0 ? static_cast<long long>(size - keep) : -1;
            }
        end = start;
    }
    // No line break at all: the whole file is one unfinished line.
    if (size == 0) return 0;
    return ::ftruncate(fd_, 0) == 0 ? static_cast<long long>(size) : -1;
}

void AppendFile::close() {
    if (fd_ >= 0) ::close(fd_);
    // Makes a second close, such as the destructor's after an explicit one, do nothing.
    fd_ = -1;
}

}  // namespace engine
