#pragma once
// The 3D view of one camera: every active mesh renderer, opaque ones first,
// then transparent ones back to front, lit by the scene's directional light
// and ambient, with optional linear fog.
#include <string>
#include <vector>

#include <epoxy/gl.h>
#include <glm/glm.hpp>

#include "platform/render/Material.h"
#include "platform/render/Shader.h"

namespace engine { class World; }

namespace render {

class Camera;
class MeshCache;
class TextureCache;
class MeshRenderer;
struct GpuMesh;
struct RenderSettings;

class ScenePass {
public:
    bool init(std::string* error);
    // Clears to the camera's colour and draws into the bound framebuffer.
    void draw(engine::World& world, const Camera& camera, glm::ivec2 size, const RenderSettings& settings,
              MeshCache& meshes, TextureCache& textures);
    int drawCalls() const { return drawCalls_; }
    // A single draw with the frame's program and the state of one layer
    // (opaque or transparent), of `mesh` over the whole viewport with
    // `texture`: what the renderer's warm-up draws so that the driver has
    // compiled that combination before a frame needs it.
    void warmUp(const GpuMesh& mesh, GLuint texture, bool transparent);

private:
    struct Item {
        MeshRenderer* renderer;
        glm::mat4 model;
        float depth;  // along the camera's view, for sorting transparent ones
    };
    void drawItem(const Item& item, MeshCache& meshes, TextureCache& textures);
    void drawMesh(const GpuMesh& gpu, const glm::mat4& model, const glm::mat3& linear, float det, const Material& m, GLuint texture);
    // The GL state of the opaque layer (depth tested and written, back faces
    // culled, no blending) or of the transparent one (blended, depth not written).
    static void useLayer(bool transparent);

    Shader shader_;
    Material fallback_;  // for renderers with no material: plain white
    std::vector<Item> opaque_, transparent_;
    int drawCalls_ = 0;
};

}  // namespace render
