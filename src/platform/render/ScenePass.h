#pragma once
// The 3D view of one camera: every active mesh renderer, opaque ones first,
// then transparent ones back to front, lit by the scene's directional light
// and ambient, with optional linear fog.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Material.h"
#include "platform/render/Shader.h"

namespace engine { class World; }

namespace render {

class Camera;
class MeshCache;
class TextureCache;
class MeshRenderer;
struct RenderSettings;

class ScenePass {
public:
    bool init(std::string* error);
    // Clears to the camera's colour and draws into the bound framebuffer.
    void draw(engine::World& world, const Camera& camera, glm::ivec2 size, const RenderSettings& settings,
              MeshCache& meshes, TextureCache& textures);
    int drawCalls() const { return drawCalls_; }

private:
    struct Item {
        MeshRenderer* renderer;
        glm::mat4 model;
        float depth;  // along the camera's view, for sorting transparent ones
    };
    void drawItem(const Item& item, MeshCache& meshes, TextureCache& textures);

    Shader shader_;
    Material fallback_;  // for renderers with no material: plain white
    std::vector<Item> opaque_, transparent_;
    int drawCalls_ = 0;
};

}  // namespace render
