#pragma once
// Surface look of a mesh: a colour and a main texture with offset and scale
// (the "_MainTex" transform). Materials are shared; a renderer can make its
// own instance so that changing it affects only that object.
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "platform/render/Texture.h"

namespace render {

struct Material {
    std::string name;
    glm::vec4 color{1.0f};
    std::shared_ptr<Texture> mainTexture;
    glm::vec2 mainTextureOffset{0.0f};
    glm::vec2 mainTextureScale{1.0f};
    bool unlit = false;        // skips lighting (sky domes, crowd pictures)
    bool transparent = false;  // blends by colour alpha

    void setTextureOffset(const std::string& property, glm::vec2 offset) {
        if (property == "_MainTex") mainTextureOffset = offset;
    }
    glm::vec2 textureOffset(const std::string& property) const {
        return property == "_MainTex" ? mainTextureOffset : glm::vec2(0.0f);
    }
};

}  // namespace render
