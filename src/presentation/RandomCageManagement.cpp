#include "presentation/RandomCageManagement.h"

#include "platform/engine/Engine.h"

void RandomCageManagement::start() { initialPosition = gameObject().transform().localPosition; }

void RandomCageManagement::resetPosition() {
    engine().log().info("reset pos...");
    auto& t = gameObject().transform();
    t.localPosition = {t.localPosition.x, kRestHeight, t.localPosition.z};
}
