#pragma once
// The ring arena's moving pictures: the crowd's sprite sheet and the gels of
// the light over the ring.
namespace engine { class Resources; }

namespace content {
inline constexpr const char* kCrowdSheet = "Textures/Stage/CrowdSheet";
inline constexpr int kCrowdSheetColumns = 4, kCrowdSheetRows = 4, kCrowdFrames = 16;
// "Textures/Stage/Light0".."Light3": 0 the house white, then amber, blue and red.
inline constexpr int kLightGels = 4;
void registerArenaPictures(engine::Resources& resources);
}  // namespace content
