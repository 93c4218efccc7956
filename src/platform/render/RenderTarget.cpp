/*
 * Draws a camera's view into an off-screen framebuffer and copies the pixels back into a Texture.
 * capture() does both steps; when they are called separately, render() comes first, because
 * readInto() draws nothing itself.
 */
#include "platform/render/RenderTarget.h"

#include "platform/render/Renderer.h"
#include "platform/render/Screenshot.h"

namespace render {

std::unique_ptr<RenderTarget> RenderTarget::create(glm::ivec2 size, std::string* error) {
    std::unique_ptr<RenderTarget> t(new RenderTarget());
    if (!t->framebuffer_.create(size, 4, error)) return nullptr;
    return t;
}

void RenderTarget::render(Renderer& renderer, engine::World& world, const Camera& camera) {
    // Declared before bind(), so that what it keeps is the caller's state.
    FramebufferScope keep;
    framebuffer_.bind();
    renderer.renderCamera(world, camera, framebuffer_.size());
    // Comes after the drawing, so that readInto() finds this picture.
    framebuffer_.resolve();
}

bool RenderTarget::readInto(Texture& out) const {
    FramebufferScope keep;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.readFramebuffer());
    return readFramebuffer(framebuffer_.size(), out);
}

std::shared_ptr<Texture> RenderTarget::capture(Renderer& renderer, engine::World& world, const Camera& camera) {
    render(renderer, world, camera);
    auto picture = std::make_shared<Texture>();
    picture->name = "render target";
    picture->repeat = false;
    return readInto(*picture) ? picture : nullptr;
}

}  // namespace render
