/*
 * Builds a store address from a package id and hands it to the device. The result is the device's
 * own answer, so callers can record a rating on it.
 */
#include "menus/StorePage.h"

#include "platform/engine/Device.h"
#include "platform/engine/Engine.h"

namespace menus {

bool openStorePage(engine::Engine& engine, const std::string& packageId, const char* who) {
    const std::string url = engine::Device::storePageUrl(packageId);
    if (url.empty()) {
        engine.log().warning(std::string(who) + ": no valid package name configured, no store page to open");
        return false;
    }
    return engine.device().openUrl(url);
}

}  // namespace menus
