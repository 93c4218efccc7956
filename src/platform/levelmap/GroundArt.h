#pragma once
// The ground under the level map: the lands of each region with soft borders
// between them, ponds, and the road with its stepping dots, painted in
// horizontal bands so that only what comes into view needs painting.
#include <memory>

#include "platform/levelmap/MapLayout.h"

namespace render { struct Texture; }

namespace levelmap {

inline constexpr float kGroundBandHeight = 512.0f;  // map units per band
inline constexpr float kGroundScale = 0.5f;         // texture pixels per map unit

int groundBandCount(const MapLayout& layout);
// Band 0 is at the foot of the map; its texture's top row is the band's top.
std::shared_ptr<render::Texture> paintGroundBand(const MapLayout& layout, int band);
// The ground's colour in a region, for what shows before a band is painted.
glm::vec4 groundColour(Region region);

}  // namespace levelmap
