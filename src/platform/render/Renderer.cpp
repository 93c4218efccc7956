#include "platform/render/Renderer.h"

#include <epoxy/gl.h>

#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraView.h"
#include "platform/render/MeshRenderer.h"

namespace render {

std::unique_ptr<Renderer> Renderer::create(std::string* error) {
    std::unique_ptr<Renderer> r(new Renderer());
    if (!r->scene_.init(error) || !r->ui_.init(error)) return nullptr;
    return r;
}

Renderer::~Renderer() = default;

void Renderer::render(engine::World& world, glm::ivec2 size) {
    if (size.x <= 0 || size.y <= 0) return;
    stats_.meshDraws = 0;
    if (Camera* camera = screenCamera(world)) {
        renderCamera(world, *camera, size);
    } else {
        glViewport(0, 0, size.x, size.y);
        glDisable(GL_SCISSOR_TEST);
        glDepthMask(GL_TRUE);
        glClearColor(0.05f, 0.05f, 0.07f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    ui_.draw(world, size, textures_, glyphs_);
    stats_.uiDraws = ui_.drawCalls();
    endFrame(world);
}

void Renderer::renderCamera(engine::World& world, const Camera& camera, glm::ivec2 size) {
    if (size.x <= 0 || size.y <= 0) return;
    scene_.draw(world, camera, size, world.engine().service<Environment>().settings, meshes_, textures_);
    stats_.meshDraws += scene_.drawCalls();
}

void Renderer::endFrame(engine::World& world) {
    if (!reportedTextError_ && !glyphs_.error().empty()) {
        world.engine().log().error("text cannot be drawn: " + glyphs_.error());
        reportedTextError_ = true;
    }
    // Glyph pages go first so that the texture sweep frees the copies of dropped ones.
    glyphs_.endFrame();
    meshes_.sweep();
    textures_.sweep();
    stats_.cachedMeshes = meshes_.size();
    stats_.cachedTextures = textures_.size();
    stats_.cachedGlyphs = glyphs_.glyphs();
    stats_.glyphPages = glyphs_.pages().size();
}

}  // namespace render
