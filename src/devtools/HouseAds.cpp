/*
 * Each entry point writes a single info line to the engine's log, made of one shared text and the
 * kind of ad.
 */
#include "devtools/HouseAds.h"

#include "platform/engine/Engine.h"

namespace devtools {

namespace {
constexpr const char* kNotYet = "House ads are not built in yet";
}

void showHouseImageAd(engine::Engine& engine) { engine.log().info(std::string(kNotYet) + " (house picture ad)"); }

void playHouseVideoAd(engine::Engine& engine) { engine.log().info(std::string(kNotYet) + " (house video ad)"); }

}  // namespace devtools
