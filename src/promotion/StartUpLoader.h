#pragma once
// Puts the ad configuration loader into the start scene, set up from the
// game's settings: the online address (none: the packaged copy only) and the
// packaged configuration in the data folder.
#include <filesystem>

namespace engine { class World; }

// The packaged configuration, relative to the packaged data folder.
inline const std::filesystem::path kPackagedAdConfiguration = "ads/androidJson.json";

void buildStartUpLoader(engine::World& world);
