#pragma once
// The steel cage over the ring: it remembers where it started and can be
// hauled back up to its resting height.
#include <glm/glm.hpp>

#include "platform/engine/Component.h"

namespace engine { class World; }

class RandomCageManagement : public engine::Component {
    IR_COMPONENT(RandomCageManagement)
public:
    static constexpr float kRestHeight = 15.0f;

    glm::vec3 initialPosition{0.0f};

    void start() override;
    // Called by the arena's events: back up to the resting height, over the same spot.
    void resetPosition();
    // Resets every live cage of the world (none in an arena without one).
    static void resetAll(engine::World& world);
};
