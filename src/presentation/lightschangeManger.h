#pragma once
// The lighting rig's gels: every two seconds the lamps' material takes one
// of the coloured light textures 1 to 3 (texture 0 is the house light the
// arena opens with and never comes back).
#include <memory>
#include <vector>

#include "platform/engine/Component.h"

namespace render {
struct Material;
struct Texture;
}  // namespace render

class lightschangeManger : public engine::Component {
    IR_COMPONENT(lightschangeManger)
public:
    static constexpr float kInterval = 2.0f;

    std::shared_ptr<render::Material> light;
    std::vector<std::shared_ptr<render::Texture>> lightmaterial;

    void start() override;
    void lightColorChange();
};
