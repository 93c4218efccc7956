#pragma once
// Reading pictures back from the GPU and saving them as PNG files.
#include <string>

#include <glm/glm.hpp>

#include "platform/render/Texture.h"

namespace render {

// Copies the framebuffer bound for drawing (the window's back buffer or an
// offscreen one) into `out`, top row first, bumping its version. A
// multisampled framebuffer is resolved on the way.
bool readFramebuffer(glm::ivec2 size, Texture& out);
bool writePng(const Texture& picture, const std::string& pngPath);
// Saves the frame just drawn: call after rendering and before Window::present().
// The picture is made fully opaque, as it looks on screen.
bool saveScreenshot(const std::string& pngPath);

}  // namespace render
