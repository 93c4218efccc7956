#pragma once
// A picture in memory (RGBA, 8 bits per channel, rows top to bottom). The GPU
// copy is refreshed by the renderer whenever `version` changes.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace render {

struct Texture {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    std::uint64_t version = 1;  // bump after changing the pixels
    bool repeat = true;         // wrap mode: repeat (true) or clamp
    bool smooth = true;         // linear filtering
    bool mipmaps = true;        // smooth pictures shown smaller than their size (ground tiles, avatars)

    static std::shared_ptr<Texture> solid(int w, int h, std::uint32_t rgbaColor, std::string name = {});
    void touch() { ++version; }
};

}  // namespace render
