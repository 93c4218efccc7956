#pragma once
// Draws the world: the screen camera's 3D view, then the UI on top. Create it
// once the window's GL context is current and destroy it before the window.
// GPU copies of meshes, textures and text are cached and follow the game's
// objects: changed ones are uploaded again, dropped ones are freed.
//
// Drivers compile a shader variant the first time a program draws with a new
// combination of state and texture kind (software GL takes tens of ms for
// each). The renderer warms them up in the frames after its first: before
// each frame's clear it draws a one-pixel batch for the next combinations of
// its passes' programs, layers and the texture kinds its cache makes, a few
// ms' worth per frame, so that by the time the first scene hands over no
// menu or bout pays for them. The clear wipes the pixel.
//
// Once that is done it gets ahead of the game in the same way: pictures the
// engine's resources made ahead on their worker, and the trees the game put
// on the DrawAhead list (built but not shown yet), are sent to the GPU and
// their texts' glyphs drawn, a little each frame (big pictures a band of
// rows at a time), so the frame a scene or a screen first shows them does
// not pay for it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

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
        // Sent to the GPU in the last frame: pictures (whole or the part that
        // changed) and their bytes.
        int textureUploads = 0;
        std::size_t uploadedBytes = 0;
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
    // Combinations the warm-up has still to draw.
    std::size_t warmUpLeft() const { return warmUp_.size() - warmUpNext_; }

    // Warm-up time per frame: the combinations are drawn one after another
    // until this much is spent (always at least one).
    static constexpr double kWarmUpBudgetMs = 4.0;
    // Getting ahead, per frame, after the frame's own drawing: the time for
    // the trees' texts and the bytes of pictures sent (at least one band or
    // level of one picture); none in a frame whose own drawing took longer
    // than kAheadBusyMs (a scene's first frame sending its pictures).
    static constexpr double kAheadBudgetMs = 2.5;
    static constexpr std::size_t kAheadBytes = 256 * 1024;
    static constexpr double kAheadBusyMs = 5.0;
    // Pictures still to send ahead.
    std::size_t aheadLeft() const { return ahead_.size(); }
    // A frame whose own drawing took longer than this gets nothing ahead
    // (kAheadBusyMs unless set; tests on slow builds lift it).
    void setAheadBusyMs(double ms) { aheadBusyMs_ = ms; }

private:
    Renderer() = default;
    void endFrame(engine::World& world);
    void queueWarmUp();
    void warmUp();
    void endWarmUp();
    void getAhead(engine::World& world, glm::ivec2 size);

    MeshCache meshes_;
    TextureCache textures_;
    GlyphAtlas glyphs_;
    ScenePass scene_;
    UiPass ui_;
    Stats stats_;
    bool reportedTextError_ = false;

    // The warm-up's own mesh and textures, outside the caches, freed when it ends.
    std::vector<std::function<void()>> warmUp_;
    std::size_t warmUpNext_ = 0;
    GpuMesh warmUpMesh_;
    std::vector<GLuint> warmUpTextures_;
    long long framesDrawn_ = 0;

    // Getting ahead: how many of the resources' made-ahead results were
    // looked at, and the pictures waiting to be sent, oldest first.
    double aheadBusyMs_ = kAheadBusyMs;
    std::uint64_t madeAheadFrom_ = 0;  // the resources' serial
    std::size_t madeAheadSeen_ = 0;
    std::vector<std::weak_ptr<Texture>> ahead_;
    std::vector<std::shared_ptr<Texture>> found_;  // reused by every tree
};

}  // namespace render
