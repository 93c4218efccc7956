#pragma once
// The arena floor of this visit: at the start of the scene that holds it, one
// of the floor textures "Textures/g1".."Textures/g5" is drawn at random. The
// menus read the number and dress their own floors with the same texture.
#include <memory>
#include <string>

#include "platform/engine/Component.h"

namespace engine { class Inspector; }
namespace render { struct Material; }

class GroundTextures : public engine::Component {
    IR_COMPONENT(GroundTextures)
public:
    static constexpr int kCount = 5;
    static int TexturesNumber;
    static std::string texturePath() { return "Textures/g" + std::to_string(TexturesNumber); }

    std::shared_ptr<render::Material> bg;
    std::shared_ptr<render::Material> ground;

    void start() override;

    // "GroundTextures.TexturesNumber" for scripts.
    static void registerFields(engine::Inspector& inspector);
};
