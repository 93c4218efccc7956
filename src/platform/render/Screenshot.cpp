/*
 * Reads the framebuffer bound for drawing back into a Texture and writes textures out as PNG
 * files. saveScreenshot joins the two: it takes the size from the current viewport, reads the
 * pixels, forces them opaque and saves them. Failures come back as false, and readFramebuffer
 * leaves its output untouched then.
 */
#include "platform/render/Screenshot.h"

#include <cstring>

#include <epoxy/gl.h>

#include "platform/render/Framebuffer.h"

// Our own private copy of the PNG writer, so no other library is needed.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace render {

bool readFramebuffer(glm::ivec2 size, Texture& out) {
    if (size.x <= 0 || size.y <= 0) return false;
    // Clearing old errors lets the check after glReadPixels speak for this function's calls alone.
    // The limit of 16 ends the loop even if the context keeps reporting errors.
    for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {
        // Earlier errors are not ours to report.
    }
    FramebufferScope keep;
    // Zero means the window's own framebuffer. Its samples, if it has them, are resolved by
    // glReadPixels itself, so only offscreen targets take the blit below.
    GLint source = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &source);
    GLint samples = 0;
    glGetIntegerv(GL_SAMPLES, &samples);
    Framebuffer resolved;
    if (source != 0 && samples > 0) {
        // Multisampled pixels cannot be read directly: resolve into a plain copy.
        if (!resolved.create(size, 0, nullptr)) return false;
        glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(source));
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved.id());
        // Source and destination rectangles are the same size because a multisample resolve cannot
        // scale.
        glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, resolved.id());
        glReadBuffer(GL_COLOR_ATTACHMENT0);
    } else {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(source));
        glReadBuffer(source != 0 ? GL_COLOR_ATTACHMENT0 : GL_BACK);
    }
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y) * 4);
    // Rows must arrive without padding to fit the buffer: at an alignment of 8, a row of 3 pixels
    // would grow from 12 bytes to 16.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    if (glGetError() != GL_NO_ERROR) return false;
    // GL rows run bottom to top; pictures are kept top first.
    const auto row = static_cast<std::size_t>(size.x) * 4;
    out.width = size.x;
    out.height = size.y;
    out.rgba.resize(pixels.size());
    // With a height of 3, output row 0 comes from GL row 2 and output row 2 from GL row 0.
    for (int y = 0; y < size.y; ++y)
        std::memcpy(out.rgba.data() + static_cast<std::size_t>(y) * row,
                    pixels.data() + static_cast<std::size_t>(size.y - 1 - y) * row, row);
    out.touch();
    return true;
}

bool writePng(const Texture& picture, const std::string& pngPath) {
    // Negative sides count as zero and are refused with empty pictures. The exact size match
    // matters because the PNG writer reads width * 4 bytes for each row without knowing the
    // buffer's length.
    const auto expected = static_cast<std::size_t>(picture.width > 0 ? picture.width : 0) *
                          static_cast<std::size_t>(picture.height > 0 ? picture.height : 0) * 4;
    if (expected == 0 || picture.rgba.size() != expected) return false;
    return stbi_write_png(pngPath.c_str(), picture.width, picture.height, 4, picture.rgba.data(), picture.width * 4) != 0;
}

// Only the viewport's width and height are used and reading starts at the corner (0, 0), so the
// viewport of the finished frame should still be set.
bool saveScreenshot(const std::string& pngPath) {
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    Texture shot;
    if (!readFramebuffer({viewport[2], viewport[3]}, shot)) return false;
    // Alpha is the fourth byte of each pixel: 3, 7, 11 and so on. Blending can leave it below 255,
    // which would make the PNG see-through.
    for (std::size_t i = 3; i < shot.rgba.size(); i += 4) shot.rgba[i] = 255;
    return writePng(shot, pngPath);
}

}  // namespace render
