#pragma once
// What makes the bout readable beyond the fighters' moves: the thrown fires
// drawn where the bout has them, a spark where a hit lands, and a shake of
// the camera for heavy ones. It sits on the "Game" object with the battle.
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"

namespace fighting {

struct HitReport;

class BattleEffects : public engine::Component {
    IR_COMPONENT(BattleEffects)
public:
    void update() override;
    // A spark at the defender's body where the hit landed.
    void onHit(const HitReport& hit);

private:
    void syncProjectiles();
    void spark(glm::vec3 at, bool blocked, bool heavy);

    std::vector<engine::Ref<engine::GameObject>> fires_;
    struct Spark {
        engine::Ref<engine::GameObject> object;
        float age = 0.0f;
        float life = 0.18f;
        float size = 0.5f;
    };
    std::vector<Spark> sparks_;
};

}  // namespace fighting
