/*
 * Notes a cage's local position at start and, on request, lifts one cage or all the active ones to
 * a fixed height.
 */
#include "presentation/RandomCageManagement.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

void RandomCageManagement::start() { initialPosition = gameObject().transform().localPosition; }

void RandomCageManagement::resetPosition() {
    engine().log().info("reset pos...");
    auto& t = gameObject().transform();
    // Height comes from kRestHeight, not from initialPosition; x and z stay as they are now.
    t.localPosition = {t.localPosition.x, kRestHeight, t.localPosition.z};
}

void RandomCageManagement::resetAll(engine::World& world) {
    for (auto* cage : world.findComponents<RandomCageManagement>())
        if (cage->isActiveAndEnabled()) cage->resetPosition();
}
