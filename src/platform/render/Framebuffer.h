#pragma once
// An offscreen framebuffer: colour and depth of a fixed size, optionally
// multisampled. A multisampled one resolves into a plain texture on request,
// so it can be read back or sampled.
#include <string>

#include <epoxy/gl.h>
#include <glm/glm.hpp>

namespace render {

class Framebuffer {
public:
    Framebuffer() = default;
    ~Framebuffer();
    Framebuffer(const Framebuffer&) = delete;
    Framebuffer& operator=(const Framebuffer&) = delete;

    // Falls back to no multisampling when the driver refuses the samples.
    bool create(glm::ivec2 size, int samples, std::string* error);
    void bind() const;
    // Copies the drawn picture into the resolved colour texture and leaves it
    // bound for reading.
    void resolve() const;
    // The framebuffer holding the finished picture (after resolve()).
    GLuint readFramebuffer() const { return resolveFbo_ ? resolveFbo_ : fbo_; }
    GLuint colorTexture() const { return colorTexture_; }
    GLuint id() const { return fbo_; }
    glm::ivec2 size() const { return size_; }
    int samples() const { return samples_; }

private:
    bool build(int samples);
    void release();

    glm::ivec2 size_{0};
    int samples_ = 0;
    GLuint fbo_ = 0, colorBuffer_ = 0, depthBuffer_ = 0;  // the drawn-into buffers (renderbuffers when multisampled)
    GLuint resolveFbo_ = 0;                                // only when multisampled
    GLuint colorTexture_ = 0;                              // the picture, single-sampled
};

// Saves and restores the framebuffer binding and viewport around drawing
// somewhere else.
class FramebufferScope {
public:
    FramebufferScope();
    ~FramebufferScope();
    FramebufferScope(const FramebufferScope&) = delete;
    FramebufferScope& operator=(const FramebufferScope&) = delete;

private:
    GLint draw_ = 0, read_ = 0;
    GLint viewport_[4] = {0, 0, 0, 0};
};

}  // namespace render
