#pragma once
// A camera's view drawn into a texture instead of the screen, readable back
// into a render::Texture so a RawImage can show it (fighter portraits).
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/render/Framebuffer.h"
#include "platform/render/Texture.h"

namespace engine { class World; }

namespace render {

class Camera;
class Renderer;

class RenderTarget {
public:
    // Needs a current GL context; none, with the reason, if the GPU refuses.
    static std::unique_ptr<RenderTarget> create(glm::ivec2 size, std::string* error = nullptr);

    glm::ivec2 size() const { return framebuffer_.size(); }
    // Draws the world as the camera sees it (no UI). The caller's framebuffer
    // binding and viewport are left as they were.
    void render(Renderer& renderer, engine::World& world, const Camera& camera);
    // Copies the last picture into `out`, resizing it and bumping its version.
    bool readInto(Texture& out) const;
    // Renders and reads back into a new texture; none on failure.
    std::shared_ptr<Texture> capture(Renderer& renderer, engine::World& world, const Camera& camera);

private:
    RenderTarget() = default;
    Framebuffer framebuffer_;
};

}  // namespace render
