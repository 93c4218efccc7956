#pragma once
// The arena's haze: every three seconds it takes a new colour (blue, green,
// red or yellow) with the fog on. The haze belongs to the arena: when the
// arena goes, the scene's fog goes back to what it was before.
#include <optional>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/render/MeshRenderer.h"

class FogColorChanger : public engine::Component {
    IR_COMPONENT(FogColorChanger)
public:
    static constexpr float kInterval = 3.0f;
    // The haze of draw n (1 to 4): blue, green, red, yellow, deep enough that
    // the stands stay dark behind it.
    static glm::vec4 colorFor(int n);

    // How far the haze starts and thickens, set by the arena that holds it.
    float fogStart = 30.0f;
    float fogEnd = 140.0f;

    void start() override;
    void onDestroy() override;
    void Fogcolor();

private:
    std::optional<render::RenderSettings> before_;
};
