#include "platform/render/Renderer.h"

#include <epoxy/gl.h>

#include <chrono>

#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraView.h"
#include "platform/render/DrawAhead.h"
#include "platform/render/MeshRenderer.h"

namespace render {

std::unique_ptr<Renderer> Renderer::create(std::string* error) {
    std::unique_ptr<Renderer> r(new Renderer());
    if (!r->scene_.init(error) || !r->ui_.init(error)) return nullptr;
    r->queueWarmUp();
    return r;
}

Renderer::~Renderer() { endWarmUp(); }

void Renderer::queueWarmUp() {
    MeshCache::upload(*Mesh::quad(), warmUpMesh_);
    for (const auto& kind : TextureCache::everyKind()) {
        GLuint id = 0;
        glGenTextures(1, &id);
        TextureCache::upload(*kind, id);
        warmUpTextures_.push_back(id);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    // The UI first (every screen has it), then the 3D view's two layers.
    for (int pass = 0; pass < 4; ++pass)
        for (GLuint texture : warmUpTextures_)
            warmUp_.push_back([this, pass, texture] {
                if (pass < 2) ui_.warmUp(texture, pass == 1);
                else if (warmUpMesh_.vao) scene_.warmUp(warmUpMesh_, texture, pass == 3);
            });
}

void Renderer::warmUp() {
    if (warmUpNext_ >= warmUp_.size()) return;
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    glViewport(0, 0, 1, 1);
    glDisable(GL_SCISSOR_TEST);
    do {
        warmUp_[warmUpNext_++]();
    } while (warmUpNext_ < warmUp_.size() &&
             std::chrono::duration<double, std::milli>(Clock::now() - start).count() < kWarmUpBudgetMs);
    if (warmUpNext_ == warmUp_.size()) endWarmUp();
}

void Renderer::endWarmUp() {
    MeshCache::release(warmUpMesh_);
    if (!warmUpTextures_.empty()) glDeleteTextures(static_cast<GLsizei>(warmUpTextures_.size()), warmUpTextures_.data());
    warmUpTextures_.clear();
}

void Renderer::getAhead(engine::World& world, glm::ivec2 size) {
    using Clock = std::chrono::steady_clock;
    auto& engine = world.engine();
    if (engine.resources().serial() != madeAheadFrom_) {
        madeAheadFrom_ = engine.resources().serial();
        madeAheadSeen_ = 0;
    }
    for (auto& made : engine.resources().madeAheadSince<Texture>(&madeAheadSeen_)) ahead_.push_back(made);
    bool worked = false;
    if (auto* list = engine.findService<DrawAhead>()) {
        const double deadline =
            std::chrono::duration<double, std::milli>(Clock::now().time_since_epoch()).count() + kAheadBudgetMs;
        auto& trees = list->trees();
        for (auto it = trees.begin(); it != trees.end();) {
            engine::GameObject* root = it->get();
            // Gone, or on screen: the frame's drawing has it now.
            if (!root || root->isDestroyed() || root->activeInHierarchy()) {
                it = trees.erase(it);
                continue;
            }
            found_.clear();
            const bool done = ui_.prepare(*root, size, glyphs_, found_, deadline);
            if (done)
                for (MeshRenderer* r : root->getComponentsInChildren<MeshRenderer>(true)) {
                    if (r->mesh) meshes_.get(r->mesh);
                    if (r->sharedMaterial && r->sharedMaterial->mainTexture) found_.push_back(r->sharedMaterial->mainTexture);
                }
            for (auto& picture : found_) ahead_.push_back(picture);
            worked = true;
            if (!done) break;
            it = trees.erase(it);
        }
    }
    // The glyphs the trees' texts added (a new page whole, else the parts
    // that changed), so the frame that shows them has none to send.
    if (worked)
        for (const auto& page : glyphs_.pages()) textures_.get(page);
    // The pictures, oldest first, within the frame's bytes.
    std::size_t left = kAheadBytes, next = 0;
    while (next < ahead_.size() && left > 0) {
        std::size_t sent = 0;
        if (auto picture = ahead_[next].lock(); picture && !textures_.prepare(picture, left, &sent)) break;  // more of it next frame
        ++next;
        left -= std::min(left, sent);
    }
    ahead_.erase(ahead_.begin(), ahead_.begin() + static_cast<std::ptrdiff_t>(next));
}

void Renderer::render(engine::World& world, glm::ivec2 size) {
    if (size.x <= 0 || size.y <= 0) return;
    // Before the frame's clear, which wipes what the warm-up drew; the first
    // frame is left to itself.
    const auto start = std::chrono::steady_clock::now();
    if (framesDrawn_++ > 0) warmUp();
    const std::size_t uploads = textures_.uploads(), bytes = textures_.uploadedBytes();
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
    // After the drawing: what it sends or draws into the glyph pages goes to
    // the GPU with the next frame.
    const double drawnMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (warmUpLeft() == 0 && drawnMs < aheadBusyMs_) getAhead(world, size);
    stats_.textureUploads = static_cast<int>(textures_.uploads() - uploads);
    stats_.uploadedBytes = textures_.uploadedBytes() - bytes;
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
