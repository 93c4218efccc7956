#pragma once
// Draws the world: the screen camera's 3D view, then the UI on top. Create it
// once the window's GL context is current and destroy it before the window.
// GPU copies of meshes, textures and text are cached and follow the game's
// objects: changed ones are uploaded again, dropped ones are freed.
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/render/MeshCache.h"
#include "platform/render/ScenePass.h"
#include "platform/render/GlyphAtlas.h"
#include "platform/render/TextureCache.h"
#include "platform/render/UiPass.h"

namespace engine { class World; }

namespace render {

class Camera;

class Renderer {
public:
    struct Stats {
        int meshDraws = 0;
        int uiDraws = 0;
        std::size_t cachedMeshes = 0;
        std::size_t cachedTextures = 0;
        std::size_t cachedGlyphs = 0;
        std::size_t glyphPages = 0;
    };

    // None, with the reason, when the shaders do not build on this GPU.
    static std::unique_ptr<Renderer> create(std::string* error);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // One frame into the bound framebuffer (see Window::beginFrame): the main
    // camera's view (or any camera's; a plain dark screen with none), then
    // every canvas.
    void render(engine::World& world, glm::ivec2 size);
    // Only the 3D view of one camera, for render targets.
    void renderCamera(engine::World& world, const Camera& camera, glm::ivec2 size);
    const Stats& stats() const { return stats_; }

private:
    Renderer() = default;
    void endFrame(engine::World& world);

    MeshCache meshes_;
    TextureCache textures_;
    GlyphAtlas glyphs_;
    ScenePass scene_;
    UiPass ui_;
    Stats stats_;
    bool reportedTextError_ = false;
};

}  // namespace render
