#pragma once
// A picture in memory (RGBA, 8 bits per channel, rows top to bottom). The GPU
// copy is refreshed by the renderer whenever `version` changes: whole after
// `touch()` (or a plain bump of the version), or only the rectangles that
// changed when every change since the copy was made went through
// `touch(x, y, w, h)` (a glyph added to a page of a few MB).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace render {

// A rectangle of a picture's pixels, in texels from its top-left corner.
struct TexelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
    bool operator==(const TexelRect&) const = default;
};

struct Texture {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    std::uint64_t version = 1;  // bump after changing the pixels
    bool repeat = true;         // wrap mode: repeat (true) or clamp
    bool smooth = true;         // linear filtering
    bool mipmaps = true;        // smooth pictures shown smaller than their size (ground tiles, avatars)

    // The rectangles changed in place, each with the version its change made,
    // oldest first; at most kChangesKept of them.
    struct Change {
        std::uint64_t version;
        TexelRect rect;
    };
    std::vector<Change> changes;
    static constexpr std::size_t kChangesKept = 256;

    static std::shared_ptr<Texture> solid(int w, int h, std::uint32_t rgbaColor, std::string name = {});
    // The whole picture changed.
    void touch() {
        ++version;
        changes.clear();
    }
    // Only the pixels inside the rectangle (clipped to the picture) changed.
    void touch(int x, int y, int w, int h);
    // Everything that changed since the copy made at `since`, as rectangles
    // (touches next to each other, such as glyphs along a shelf, merged into
    // one; none when nothing changed). False when that is not known (a whole
    // change, a version bumped by hand, or changes older than those kept): the
    // copy then needs the whole picture.
    bool changedSince(std::uint64_t since, std::vector<TexelRect>* out) const;
};

}  // namespace render
