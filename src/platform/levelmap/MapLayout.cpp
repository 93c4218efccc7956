/*
 * Builds a whole map from a level count in a fixed chain. Markers follow sine curves, a spline
 * through them becomes the road, and signs, ponds and props are then added, the last two only
 * where distance tests against earlier pieces allow. Each stage reads what the stages before it
 * stored in the layout, so their order matters. Ponds and props draw from separate generators with
 * fixed seeds, so neither shifts the other's random numbers. The query methods afterwards rely on
 * the same link between levels and road points.
 */
#include "platform/levelmap/MapLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/levelmap/Painter.h"

namespace levelmap {

namespace {

constexpr float kMiddle = MapLayout::kWidth * 0.5f;
// Also the index step between stops. The lead-in point is stop 0, so level n sits exactly at
// road[n * 20], which markerArc and beside() count on.
constexpr int kRoadSteps = 20;  // road points between two neighbouring stops

// Catmull-Rom spline: gives p1 at t = 0 and p2 at t = 1, so the road passes through the stops
// themselves; p0 and p3 only bend it.
glm::vec2 catmullRom(glm::vec2 p0, glm::vec2 p1, glm::vec2 p2, glm::vec2 p3, float t) {
    const float t2 = t * t, t3 = t2 * t;
    return 0.5f * ((2.0f * p1) + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
}

// Markers and summit must be set before this runs.
void buildRoad(MapLayout& m) {
    // The road comes in from below the foot, passes every marker and climbs on to the summit.
    std::vector<glm::vec2> stops;
    stops.push_back({m.markers.front().x - 90.0f, -80.0f});
    stops.insert(stops.end(), m.markers.begin(), m.markers.end());
    stops.push_back(m.summit);
    const std::size_t n = stops.size();
    m.road.clear();
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const glm::vec2 p0 = stops[i == 0 ? 0 : i - 1], p1 = stops[i], p2 = stops[i + 1];
        const glm::vec2 p3 = stops[std::min(n - 1, i + 2)];
        for (int s = 0; s < kRoadSteps; ++s) m.road.push_back(catmullRom(p0, p1, p2, p3, static_cast<float>(s) / kRoadSteps));
    }
    // The loop stops short of t = 1, so shared stops aren't stored twice and the final one is
    // added here. Three levels make 5 stops and 4 * 20 + 1 = 81 points.
    m.road.push_back(stops.back());
    m.roadArc.assign(m.road.size(), 0.0f);
    for (std::size_t i = 1; i < m.road.size(); ++i) m.roadArc[i] = m.roadArc[i - 1] + glm::length(m.road[i] - m.road[i - 1]);
    m.markerArc.clear();
    for (int level = 1; level <= m.levelCount; ++level)
        m.markerArc.push_back(m.roadArc[static_cast<std::size_t>(level) * kRoadSteps]);
}

// The margin widens both radii, and the division turns the ellipse into a unit circle. The edge
// itself counts as outside.
bool insidePond(const MapLayout& m, glm::vec2 p, float margin) {
    for (const Pond& pond : m.ponds) {
        const glm::vec2 d = (p - pond.center) / (pond.radii + glm::vec2(margin));
        if (glm::dot(d, d) < 1.0f) return true;
    }
    return false;
}

float nearestMarker(const MapLayout& m, glm::vec2 p) {
    float best = 1e9f;
    for (const glm::vec2& c : m.markers) best = std::min(best, glm::length(p - c));
    return best;
}

void placePonds(MapLayout& m) {
    SceneryRandom rng(0x9e3779b97f4a7c15ULL);
    for (int r = 0; r < m.regionCount(); ++r) {
        if (MapLayout::kindOf(r) == Region::Canyon) continue;  // dry rock
        const float y0 = m.regionStart(r) + 200.0f;
        const float y1 = (r + 1 < m.regionCount() ? m.regionStart(r + 1) : m.height) - 260.0f;
        // At most one pond per region. A region too short for the gaps, or one where all 24 tries
        // fail, simply has none.
        for (int attempt = 0; attempt < 24 && y1 > y0; ++attempt) {
            Pond pond;
            pond.radii = {rng.range(105.0f, 150.0f), rng.range(52.0f, 72.0f)};
            const bool left = rng.uniform() < 0.5f;
            pond.center = {left ? rng.range(150.0f, 300.0f) : rng.range(980.0f, 1130.0f), rng.range(y0, y1)};
            if (m.roadDistance(pond.center) < pond.radii.x + 70.0f) continue;
            if (nearestMarker(m, pond.center) < pond.radii.x + 90.0f) continue;
            m.ponds.push_back(pond);
            break;
        }
    }
}

// Thresholds are cumulative: in the meadow a roll of 0.6 passes 0.55 but not 0.85, so it gives a
// bush, a 30% share.
PropKind pickProp(Region region, float roll) {
    switch (region) {
        case Region::Meadow: return roll < 0.55f ? PropKind::RoundTree : roll < 0.85f ? PropKind::Bush : PropKind::Rock;
        case Region::Forest: return roll < 0.6f ? PropKind::Pine : roll < 0.85f ? PropKind::RoundTree : PropKind::Bush;
        case Region::Desert: return roll < 0.5f ? PropKind::Cactus : roll < 0.75f ? PropKind::Rock : PropKind::Palm;
        case Region::Canyon: return roll < 0.55f ? PropKind::Rock : roll < 0.85f ? PropKind::Pine : PropKind::Bush;
        case Region::Snow: return roll < 0.75f ? PropKind::SnowPine : roll < 0.92f ? PropKind::Rock : PropKind::Snowman;
    }
    return PropKind::Bush;
}

float propHeight(PropKind kind, SceneryRandom& rng) {
    switch (kind) {
        case PropKind::RoundTree: return rng.range(105.0f, 140.0f);
        case PropKind::Pine:
        case PropKind::SnowPine: return rng.range(115.0f, 160.0f);
        case PropKind::Palm: return rng.range(120.0f, 150.0f);
        case PropKind::Cactus: return rng.range(70.0f, 100.0f);
        case PropKind::Bush: return rng.range(45.0f, 62.0f);
        case PropKind::Rock: return rng.range(40.0f, 68.0f);
        case PropKind::Snowman: return rng.range(70.0f, 84.0f);
    }
    return 60.0f;
}

void placeProps(MapLayout& m) {
    SceneryRandom rng(0x2545f4914f6cdd1dULL);
    constexpr float kCell = 92.0f;
    const int columns = static_cast<int>(MapLayout::kWidth / kCell);
    const int rows = static_cast<int>(m.height / kCell) + 1;
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < columns; ++col) {
            const glm::vec2 cell{(col + 0.5f) * kCell, (row + 0.5f) * kCell};
            // Thicker towards the edges, sparse along the road.
            const float edge = std::abs(cell.x - kMiddle) / kMiddle;
            const float roll = rng.uniform();
            const glm::vec2 jitter{rng.range(-0.45f, 0.45f) * kCell, rng.range(-0.45f, 0.45f) * kCell};
            const float kindRoll = rng.uniform();
            // The chance of a prop grows with the square of the distance from the middle: about
            // 0.64 in the first column (x = 46), about 0.12 near the centre.
            if (roll > 0.12f + 0.6f * edge * edge) continue;
            Prop prop;
            prop.foot = cell + jitter;
            const int region = m.regionAt(prop.foot.y);
            prop.kind = pickProp(MapLayout::kindOf(region), kindRoll);
            // Size and flip are drawn before the placement tests, so altering those tests leaves
            // later cells' random numbers unchanged. Altering the density rule above shifts them.
            prop.size = propHeight(prop.kind, rng);
            prop.flipped = rng.uniform() < 0.5f;
            const glm::vec2 body = prop.foot + glm::vec2(0.0f, prop.size * 0.35f);
            if (prop.foot.y < 40.0f || prop.foot.y + prop.size > m.height - 10.0f) continue;
            if (prop.foot.x < 30.0f || prop.foot.x > MapLayout::kWidth - 30.0f) continue;
            // Clearances grow with the prop. At size 100 the foot needs 72 units from the road's
            // middle, and the body point, 35 units higher, needs 55.
            if (m.roadDistance(prop.foot) < MapLayout::kRoadHalfWidth + 22.0f + prop.size * 0.25f) continue;
            if (m.roadDistance(body) < MapLayout::kRoadHalfWidth + prop.size * 0.3f) continue;
            if (nearestMarker(m, body) < MapLayout::kMarkerRadius + 60.0f + prop.size * 0.3f) continue;
            if (insidePond(m, prop.foot, 24.0f)) continue;
            bool nearSign = false;
            for (const glm::vec2& s : m.signs)
                nearSign = nearSign || (std::abs(prop.foot.x - s.x) < 150.0f && prop.foot.y > s.y - 70.0f && prop.foot.y < s.y + 60.0f);
            if (nearSign) continue;
            if (std::abs(prop.foot.x - m.title.x) < 320.0f && std::abs(prop.foot.y - m.title.y) < 120.0f) continue;
            if (glm::length(prop.foot - m.summit) < 140.0f) continue;
            m.props.push_back(prop);
        }
    // Stable, so props at equal heights keep their grid order.
    std::stable_sort(m.props.begin(), m.props.end(), [](const Prop& a, const Prop& b) { return a.foot.y > b.foot.y; });
}

}  // namespace

unsigned long long SceneryRandom::next() {
    // splitmix64
    unsigned long long z = (state_ += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// Keeps the top 24 of 64 bits, which a float holds exactly, so the largest result stays just below
// 1 instead of rounding up to it.
float SceneryRandom::uniform() { return static_cast<float>(next() >> 40) / static_cast<float>(1ULL << 24); }

MapLayout MapLayout::make(int levelCount) {
    MapLayout m;
    // At least one level, because back() below and front() in buildRoad() need a marker.
    m.levelCount = std::max(1, levelCount);
    m.height = kFoot + kSpacing * static_cast<float>(m.levelCount - 1) + kHead;
    for (int i = 0; i < m.levelCount; ++i) {
        const float t = static_cast<float>(i);
        // A long swing from side to side, never quite the same twice.
        const float swing = std::sin(t * 0.62f) * (0.82f + 0.18f * std::cos(t * 0.37f));
        // Swing stays within -1 to 1, so x stays between 310 and 970. The wobble shortens a step
        // by at most 24 of its 165 units, so heights still rise with the level, as regionAt()
        // needs. Level 2 lands near (829, 447).
        m.markers.push_back({kMiddle + kSwing * swing, kFoot + kSpacing * t + 12.0f * std::sin(t * 1.3f)});
    }
    const glm::vec2 last = m.markers.back();
    m.summit = {last.x > kMiddle ? last.x - 230.0f : last.x + 230.0f, last.y + 200.0f};
    m.title = {kMiddle, 118.0f};
    // Ponds and props measure their distance to the road, so it has to exist before them.
    buildRoad(m);
    // A board on the open side of each region's first level, out at the edge.
    for (int r = 0; r < m.regionCount(); ++r) {
        const glm::vec2 first = m.marker(r * kLevelsPerRegion + 1);
        const float y = r == 0 ? first.y + 70.0f : m.regionStart(r) + 40.0f;
        // Level 1 stands exactly in the middle, which isn't greater than kMiddle, so its board
        // goes right, to x = 1130.
        m.signs.push_back({first.x > kMiddle ? 150.0f : kWidth - 150.0f, y});
    }
    placePonds(m);
    placeProps(m);
    return m;
}

glm::vec2 MapLayout::marker(int level) const {
    return markers[static_cast<std::size_t>(std::clamp(level, 1, levelCount) - 1)];
}

glm::vec2 MapLayout::pointAt(float arc) const {
    if (road.empty()) return {};
    if (arc <= 0.0f) return road.front();
    if (arc >= roadArc.back()) return road.back();
    // The returns above leave arc strictly between the ends, so i is at least 1 and road[i - 1]
    // exists.
    const auto it = std::upper_bound(roadArc.begin(), roadArc.end(), arc);
    const std::size_t i = static_cast<std::size_t>(it - roadArc.begin());
    const float span = roadArc[i] - roadArc[i - 1];
    const float t = span > 0.0f ? (arc - roadArc[i - 1]) / span : 0.0f;
    return glm::mix(road[i - 1], road[i], t);
}

float MapLayout::roadDistance(glm::vec2 p) const {
    float best = 1e9f;
    for (std::size_t i = 1; i < road.size(); ++i) {
        const glm::vec2 a = road[i - 1], b = road[i];
        // Skips a segment whose height gap to p already exceeds the best distance, as it can't be
        // nearer. With no road the result stays 1e9.
        if (std::min(a.y, b.y) - best > p.y || std::max(a.y, b.y) + best < p.y) continue;
        best = std::min(best, segmentDistance(p, a, b));
    }
    return best;
}

glm::vec2 MapLayout::beside(int level, float distance) const {
    const glm::vec2 at = marker(level);
    const std::size_t k = static_cast<std::size_t>(std::clamp(level, 1, levelCount)) * kRoadSteps;
    const glm::vec2 along = road[std::min(road.size() - 1, k + 1)] - road[k - 1];
    glm::vec2 side = glm::length(along) > 0.0f ? glm::normalize(glm::vec2(-along.y, along.x)) : glm::vec2(1.0f, 0.0f);
    // A marker left of the middle gets a side pointing right; others, level 1 at the exact middle
    // included, get one pointing left.
    if ((side.x > 0.0f) != (at.x < kMiddle)) side = -side;
    return at + side * distance;
}

int MapLayout::regionCount() const { return (levelCount + kLevelsPerRegion - 1) / kLevelsPerRegion; }

int MapLayout::regionOfLevel(int level) const { return (std::clamp(level, 1, levelCount) - 1) / kLevelsPerRegion; }

float MapLayout::regionStart(int region) const {
    if (region <= 0) return 0.0f;
    const int last = region * kLevelsPerRegion;  // the last level of the region below
    // Asking for the region after the last gives the map's top.
    if (last >= levelCount) return height;
    return (marker(last).y + marker(last + 1).y) * 0.5f;
}

// A height exactly on a border belongs to the upper region. Heights off the map give the first or
// last region.
int MapLayout::regionAt(float y) const {
    int region = 0;
    while (region + 1 < regionCount() && y >= regionStart(region + 1)) ++region;
    return region;
}

// Zero when the map is shorter than the view, which also keeps the bounds in clampScroll() in
// order.
float maxScroll(float mapHeight, float viewHeight) { return std::max(0.0f, mapHeight - viewHeight); }

float clampScroll(float scroll, float mapHeight, float viewHeight) {
    return std::clamp(scroll, 0.0f, maxScroll(mapHeight, viewHeight));
}

}  // namespace levelmap
