/*
 * Deactivates its object on enabling unless the device reports local-area or carrier reach; any
 * other answer counts as offline.
 */
#include "promotion/CheckIfInternet.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

void CheckIfInternet::onEnable() {
    const auto reach = engine().device().reachability();
    if (reach != engine::Reachability::ViaLocalArea && reach != engine::Reachability::ViaCarrier)
        gameObject().setActive(false);
}
