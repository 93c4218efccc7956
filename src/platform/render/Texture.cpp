/*
 * Keeps track of which texels of a CPU-side picture have changed and builds its smaller mip
 * levels. touch raises the version, logs the changed rectangle and drops the mip chain;
 * changedSince turns that log into a short list of rectangles for a copy at an older version.
 * makeMipChain halves the picture down to 1 x 1, and readyMipChain hands the result out only while
 * it matches the current version and size. Code that edits rgba directly must call touch
 * afterwards, or neither copies nor mips will notice.
 */
#include "platform/render/Texture.h"

#include <algorithm>

namespace render {

// The colour is packed as 0xRRGGBBAA: 0xFF800040 gives the bytes 255, 128, 0, 64. Width and height
// must not be negative.
std::shared_ptr<Texture> Texture::solid(int w, int h, std::uint32_t c, std::string name) {
    auto t = std::make_shared<Texture>();
    t->name = std::move(name);
    t->width = w;
    t->height = h;
    t->rgba.resize(static_cast<std::size_t>(w) * h * 4);
    for (std::size_t i = 0; i < t->rgba.size(); i += 4) {
        t->rgba[i + 0] = static_cast<std::uint8_t>(c >> 24);
        t->rgba[i + 1] = static_cast<std::uint8_t>(c >> 16);
        t->rgba[i + 2] = static_cast<std::uint8_t>(c >> 8);
        t->rgba[i + 3] = static_cast<std::uint8_t>(c);
    }
    return t;
}

void Texture::touch(int x, int y, int w, int h) {
    // The rectangle is cut to the picture: at width 64, x = 60 with w = 10 keeps 60 to 64, and x =
    // -5 with w = 10 keeps 0 to 5.
    const int x0 = std::clamp(x, 0, width), y0 = std::clamp(y, 0, height);
    const int x1 = std::clamp(x + std::max(w, 0), 0, width), y1 = std::clamp(y + std::max(h, 0), 0, height);
    ++version;
    mipChain.reset();
    // The oldest half goes: copies older than what is kept are sent whole.
    if (changes.size() >= kChangesKept) changes.erase(changes.begin(), changes.begin() + kChangesKept / 2);
    // Logged even if nothing is left of the rectangle, because changedSince needs the versions to
    // follow each other without a gap.
    changes.push_back({version, {x0, y0, x1 - x0, y1 - y0}});
}

// False means the log does not reach back far enough and the whole picture must be sent; true with
// an empty list means there is nothing to send.
bool Texture::changedSince(std::uint64_t since, std::vector<TexelRect>* out) const {
    out->clear();
    if (since > version) return false;
    if (since == version) return true;
    // Every version after `since` must be one of the kept changes, in a row up to now.
    const std::uint64_t count = version - since;
    if (changes.size() < count || changes.back().version != version) return false;
    // At version 12 with since = 9, the last three changes are needed, and the first of them must
    // be version 10.
    const std::size_t first = changes.size() - static_cast<std::size_t>(count);
    if (changes[first].version != since + 1) return false;
    const auto area = [](const TexelRect& r) { return static_cast<long long>(r.w) * r.h; };
    for (std::size_t i = first; i < changes.size(); ++i) {
        const TexelRect& r = changes[i].rect;
        if (r.empty()) continue;
        // Into the last rectangle when the box around both wastes no more than it holds.
        if (!out->empty()) {
            TexelRect& last = out->back();
            const int x0 = std::min(last.x, r.x), y0 = std::min(last.y, r.y);
            const int x1 = std::max(last.x + last.w, r.x + r.w), y1 = std::max(last.y + last.h, r.y + r.h);
            const TexelRect both{x0, y0, x1 - x0, y1 - y0};
            // Two 10 x 10 squares with a gap of 20 between them have a 40 x 10 box: 400 <= 2 *
            // 200, so they merge. With a gap of 21 the box holds 410 and they stay apart.
            if (area(both) <= 2 * (area(last) + area(r))) {
                last = both;
                continue;
            }
        }
        out->push_back(r);
    }
    return true;
}

// Averages blocks of 2 x 2 pixels, rounding to nearest through the + 2: values 0, 0, 1, 1 give 4 /
// 4 = 1. Both sides must be at least 1. An odd side above 1 loses its last row or column, so 5 x 3
// becomes 2 x 1.
std::vector<std::uint8_t> halveLevel(const std::uint8_t* rgba, int w, int h, int* outW, int* outH) {
    const int nw = std::max(1, w / 2), nh = std::max(1, h / 2);
    std::vector<std::uint8_t> out(static_cast<std::size_t>(nw) * static_cast<std::size_t>(nh) * 4);
    for (int y = 0; y < nh; ++y) {
        // The clamp matters for a side of 1, where the same row or column is read twice.
        const int y0 = std::min(h - 1, y * 2), y1 = std::min(h - 1, y * 2 + 1);
        for (int x = 0; x < nw; ++x) {
            const int x0 = std::min(w - 1, x * 2), x1 = std::min(w - 1, x * 2 + 1);
            const std::size_t a = (static_cast<std::size_t>(y0) * w + x0) * 4, b = (static_cast<std::size_t>(y0) * w + x1) * 4,
                              c = (static_cast<std::size_t>(y1) * w + x0) * 4, d = (static_cast<std::size_t>(y1) * w + x1) * 4;
            std::uint8_t* o = &out[(static_cast<std::size_t>(y) * nw + x) * 4];
            for (int k = 0; k < 4; ++k)
                o[k] = static_cast<std::uint8_t>((rgba[a + k] + rgba[b + k] + rgba[c + k] + rgba[d + k] + 2) / 4);
        }
    }
    *outW = nw;
    *outH = nh;
    return out;
}

// Leaves no chain if the texture does not want one or its buffer does not match its size. The
// full-size level is not stored: 8 x 2 gives 4 x 1, 2 x 1 and 1 x 1, and a 1 x 1 picture gives an
// empty chain.
void Texture::makeMipChain() {
    mipChain.reset();
    if (!smooth || !mipmaps || width <= 0 || height <= 0) return;
    if (rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) return;
    auto chain = std::make_shared<MipChain>();
    chain->version = version;
    chain->width = width;
    chain->height = height;
    const std::uint8_t* from = rgba.data();
    int w = width, h = height;
    while (w > 1 || h > 1) {
        MipChain::Level level;
        level.rgba = halveLevel(from, w, h, &level.width, &level.height);
        w = level.width;
        h = level.height;
        chain->levels.push_back(std::move(level));
        // Each level is made from the one just stored, so the pointer is taken again after
        // push_back.
        from = chain->levels.back().rgba.data();
    }
    mipChain = std::move(chain);
}

// The pointer belongs to the texture and holds until touch or makeMipChain drops the chain, unless
// the caller also keeps a share of it.
const MipChain* Texture::readyMipChain() const {
    if (!mipChain || mipChain->version != version || mipChain->width != width || mipChain->height != height) return nullptr;
    return mipChain.get();
}

}  // namespace render
