#include "platform/render/Texture.h"

#include <algorithm>

namespace render {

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
    const int x0 = std::clamp(x, 0, width), y0 = std::clamp(y, 0, height);
    const int x1 = std::clamp(x + std::max(w, 0), 0, width), y1 = std::clamp(y + std::max(h, 0), 0, height);
    ++version;
    // The oldest half goes: copies older than what is kept are sent whole.
    if (changes.size() >= kChangesKept) changes.erase(changes.begin(), changes.begin() + kChangesKept / 2);
    changes.push_back({version, {x0, y0, x1 - x0, y1 - y0}});
}

bool Texture::changedSince(std::uint64_t since, std::vector<TexelRect>* out) const {
    out->clear();
    if (since > version) return false;
    if (since == version) return true;
    // Every version after `since` must be one of the kept changes, in a row up to now.
    const std::uint64_t count = version - since;
    if (changes.size() < count || changes.back().version != version) return false;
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
            if (area(both) <= 2 * (area(last) + area(r))) {
                last = both;
                continue;
            }
        }
        out->push_back(r);
    }
    return true;
}

}  // namespace render
