/*
 * Ties a directory on disk to an object's lifetime: the constructor creates it, the destructor
 * deletes it with its contents.
 */
#pragma once
// A fresh folder under the system temp folder for one test, removed afterwards.
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace enginetest {

class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "ironring-test-XXXXXX").string();
        // mkdtemp replaces the X's in place, hence the mutable string; on failure path_ stays
        // empty.
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ec;
        // With ec, a failed removal doesn't throw out of the destructor.
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    // A copy's destructor would delete the folder while the other still uses it.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

}  // namespace enginetest
