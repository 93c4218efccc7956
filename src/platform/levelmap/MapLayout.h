#pragma once
// Where everything on the level map stands, worked out once from the number
// of levels: the markers climbing up a winding road, the regions the map
// passes through, and the scenery beside the road. Map units are canvas
// units of the 1280-wide reference, x from the left edge and y up from the
// map's foot. The same count always gives the same map.
#include <vector>

#include <glm/glm.hpp>

namespace levelmap {

// The lands the road climbs through, ten levels each, from the foot up.
enum class Region { Meadow, Forest, Desert, Canyon, Snow };
inline constexpr int kRegionKinds = 5;

enum class PropKind { RoundTree, Bush, Pine, Rock, Cactus, Palm, SnowPine, Snowman };
inline constexpr int kPropKinds = 8;

struct Prop {
    PropKind kind = PropKind::RoundTree;
    glm::vec2 foot{0.0f};  // the bottom centre, where it stands
    float size = 100.0f;   // its height
    bool flipped = false;
};

struct Pond {
    glm::vec2 center{0.0f};
    glm::vec2 radii{100.0f, 60.0f};
};

struct MapLayout {
    static constexpr float kWidth = 1280.0f;
    static constexpr float kSpacing = 165.0f;   // height between neighbouring levels
    static constexpr float kFoot = 270.0f;      // from the map's foot to level 1
    static constexpr float kHead = 430.0f;      // from the last level to the map's top
    static constexpr float kSwing = 330.0f;     // how far the road winds from the middle
    static constexpr float kRoadHalfWidth = 25.0f;
    static constexpr float kMarkerRadius = 50.0f;
    static constexpr int kLevelsPerRegion = 10;

    static MapLayout make(int levelCount);

    int levelCount = 0;
    float height = 0.0f;
    std::vector<glm::vec2> markers;  // level n's centre at markers[n - 1]
    std::vector<glm::vec2> road;     // the road as a dense line, from below the foot to the summit
    std::vector<float> roadArc;      // distance along the road at each of its points
    std::vector<float> markerArc;    // distance along the road at each marker
    std::vector<Prop> props;         // far ones (higher up) first, so nearer ones draw over them
    std::vector<Pond> ponds;
    std::vector<glm::vec2> signs;    // the board naming each region, beside its first level
    glm::vec2 summit{0.0f};          // the road's end, where the flag stands
    glm::vec2 title{0.0f};           // the banner at the foot

    // Level n's centre; levels out of range give the nearest end.
    glm::vec2 marker(int level) const;
    // The point that far along the road (clamped to its ends).
    glm::vec2 pointAt(float arc) const;
    // How far a point is from the middle of the road.
    float roadDistance(glm::vec2 p) const;
    // A point off the road beside level n's marker, square to the road and
    // on the side towards the middle of the map: where a box or a sign fits.
    glm::vec2 beside(int level, float distance) const;

    int regionCount() const;
    int regionOfLevel(int level) const;
    // The height where a region's land begins (0 for the first).
    float regionStart(int region) const;
    // The region at a height of the map.
    int regionAt(float y) const;
    static Region kindOf(int region) { return static_cast<Region>(region % kRegionKinds); }
};

// Scrolling: how far the view's bottom edge stands above the map's foot.
float maxScroll(float mapHeight, float viewHeight);
float clampScroll(float scroll, float mapHeight, float viewHeight);

// A fixed hash-based random source for the scenery, so that the map looks
// the same on every run and never draws from the game's random numbers.
class SceneryRandom {
public:
    explicit SceneryRandom(unsigned long long seed) : state_(seed) {}
    unsigned long long next();
    float uniform();                   // [0, 1)
    float range(float low, float high) { return low + (high - low) * uniform(); }

private:
    unsigned long long state_;
};

}  // namespace levelmap
