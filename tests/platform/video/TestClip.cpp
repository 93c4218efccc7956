/*
 * Paints each test picture pixel by pixel for the clip writer, and gives tests a scratch folder
 * that lasts as long as its object.
 */
#include "TestClip.h"

#include <cstdlib>
#include <memory>
#include <system_error>
#include <vector>

namespace video::test {

std::string writeTestClip(const std::filesystem::path& file, const ClipShape& shape) {
    // Near-lossless: the tests compare colours.
    return writeClip(file, shape, [](int index, std::uint8_t* rgb, const ClipShape& s) {
        for (int y = 0; y < s.height; ++y) {
            const Rgb c = y < s.height / 2 ? topColour(index) : kBottomColour;
            for (int x = 0; x < s.width; ++x) {
                std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * s.width + x) * 3];
                p[0] = c.r;
                p[1] = c.g;
                p[2] = c.b;
            }
        }
    }, 2);
}

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "ironring-video-XXXXXX").string();
    // mkdtemp replaces the six X's in place with a unique ending. On failure it returns null and
    // path_ stays empty, which the destructor checks before it removes anything.
    if (const char* made = mkdtemp(pattern.data())) path_ = made;
}

TempDir::~TempDir() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

}  // namespace video::test
