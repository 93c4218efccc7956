#pragma once
// The crowd in the stands: steps a material through the frames of a sprite
// sheet, left to right and top to bottom, at a fixed number of frames per
// second of game time, starting over after the last frame.
#include <memory>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"

namespace engine { class Inspector; }
namespace render { struct Material; }

class UVScrollForCrowd : public engine::Component {
    IR_COMPONENT(UVScrollForCrowd)
public:
    std::shared_ptr<render::Material> spriteSheetMaterial;
    int spriteCount = 16;
    int uvAnimationTileX = 4;
    int uvAnimationTileY = 4;
    int framesPerSecond = 10;
    float startTime = 0.0f;
    float uIndex = 0.0f;
    float vIndex = 0.0f;
    glm::vec2 offset{0.0f};
    glm::vec2 size{1.0f};
    int restarts = 0;  // cycles run to their end and begun again


    void start() override;
    void update() override { TextureSwitch(); }
    void TextureSwitch();
    // The frame shown at game time `now`, restarting the cycle when it has run out.
    void TextureSwitchAt(float now);

    // "UVScrollForCrowd.frame", ".uIndex", ".vIndex", ".offset", ".size",
    // ".framesPerSecond", ".restarts", ".cycleTime" (seconds into the cycle) of the first live
    // crowd sheet, for scripts.
    static void registerFields(engine::Inspector& inspector);
};
