#pragma once
// Draws a mesh at its object's transform with a material.
#include <memory>

#include "platform/engine/Component.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace render {

class MeshRenderer : public engine::Component {
    IR_COMPONENT(MeshRenderer)
public:
    using TrackedAs = MeshRenderer;  // the world keeps the list the scene pass draws
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> sharedMaterial;

    // This renderer's own copy of the material, made on first use, so that a
    // change affects this object only.
    Material& material() {
        if (!ownsMaterial_) {
            sharedMaterial = std::make_shared<Material>(sharedMaterial ? *sharedMaterial : Material{});
            ownsMaterial_ = true;
        }
        return *sharedMaterial;
    }
    bool visible = true;

private:
    bool ownsMaterial_ = false;
};

// The scene's light and atmosphere: one directional light plus ambient, and fog.
struct RenderSettings {
    glm::vec3 lightDirection = glm::normalize(glm::vec3(-0.4f, -1.0f, 0.6f));
    glm::vec3 lightColor{1.0f, 0.97f, 0.92f};
    float lightIntensity = 1.0f;
    glm::vec3 ambientColor{0.38f, 0.40f, 0.46f};
    bool fog = false;
    glm::vec4 fogColor{0.5f, 0.5f, 0.55f, 1.0f};
    float fogStart = 20.0f;
    float fogEnd = 120.0f;
};

}  // namespace render

namespace engine { class Engine; }

namespace render {

// The render settings of the running scene, as an engine service.
struct Environment {
    explicit Environment(engine::Engine&) {}
    RenderSettings settings;
};

}  // namespace render
