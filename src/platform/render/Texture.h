#pragma once
// A picture in memory (RGBA, 8 bits per channel, rows top to bottom). The GPU
// copy is refreshed by the renderer whenever `version` changes: whole after
// `touch()` (or a plain bump of the version), or only the rectangles that
// changed when every change since the copy was made went through
// `touch(x, y, w, h)` (a glyph added to a page of a few MB).
//
// A picture drawn with mipmaps may carry its smaller levels made beforehand
// (on the worker that painted it): its upload then only sends them. Any
// change of the pixels drops them, and the upload makes them as it goes.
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

// A picture's smaller levels, each half the one before (at least 1 texel) down
// to 1 × 1, made from its pixels at `version`. Never changed once made, so the
// thread that made it and the renderer may share it.
struct MipChain {
    struct Level {
        int width = 0, height = 0;
        std::vector<std::uint8_t> rgba;
    };
    std::uint64_t version = 0;
    int width = 0, height = 0;  // the full-size picture's
    std::vector<Level> levels;  // the second level first
};

// The next smaller level of `rgba` (w × h): each texel the rounded mean of the
// (up to) 2 × 2 texels it covers.
std::vector<std::uint8_t> halveLevel(const std::uint8_t* rgba, int w, int h, int* outW, int* outH);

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

    // The smaller levels made ahead, or none (see readyMipChain).
    std::shared_ptr<const MipChain> mipChain;

    static std::shared_ptr<Texture> solid(int w, int h, std::uint32_t rgbaColor, std::string name = {});
    // The whole picture changed.
    void touch() {
        ++version;
        changes.clear();
        mipChain.reset();
    }
    // Only the pixels inside the rectangle (clipped to the picture) changed.
    void touch(int x, int y, int w, int h);
    // Everything that changed since the copy made at `since`, as rectangles
    // (touches next to each other, such as glyphs along a shelf, merged into
    // one; none when nothing changed). False when that is not known (a whole
    // change, a version bumped by hand, or changes older than those kept): the
    // copy then needs the whole picture.
    bool changedSince(std::uint64_t since, std::vector<TexelRect>* out) const;

    // Makes the smaller levels now when the picture is drawn with mipmaps (and
    // its pixels match its size), so that its upload has only to send them.
    void makeMipChain();
    // The levels made ahead when they are still those of the current pixels
    // (same version and size); none otherwise.
    const MipChain* readyMipChain() const;
};

// What a worker does to a picture it has just painted ahead of need: its mip chain.
inline void finishOnWorker(Texture& texture) { texture.makeMipChain(); }

}  // namespace render
