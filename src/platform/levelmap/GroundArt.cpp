/*
 * Paints one horizontal band of the map into an RGBA texture, pixel by pixel on the CPU. Each
 * pixel centre is turned into map units, and its colour is built in layers: land, blended border,
 * specks, ponds, road, then darker sides. Later layers cover or tint earlier ones, so their order
 * matters. Noise and specks depend only on map position and fixed seeds, so neighbouring bands
 * agree at their seam and a band painted twice comes out the same. Road distances are worked out
 * once for the whole band before the pixel loop.
 */
#include "platform/levelmap/GroundArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/levelmap/Painter.h"
#include "platform/render/Texture.h"

namespace levelmap {

namespace {

// The ground runs from dark through base to light as the patch noise rises; road is the road's
// surface and roadEdge its rim.
struct Land {
    glm::vec3 base, dark, light;
    glm::vec3 road, roadEdge;
};

Land landOf(Region region) {
    switch (region) {
        case Region::Meadow: return {{0.47f, 0.75f, 0.31f}, {0.35f, 0.62f, 0.24f}, {0.58f, 0.83f, 0.37f}, {0.91f, 0.80f, 0.57f}, {0.60f, 0.45f, 0.27f}};
        case Region::Forest: return {{0.28f, 0.56f, 0.28f}, {0.18f, 0.42f, 0.21f}, {0.37f, 0.64f, 0.32f}, {0.86f, 0.74f, 0.52f}, {0.52f, 0.38f, 0.22f}};
        case Region::Desert: return {{0.95f, 0.81f, 0.52f}, {0.86f, 0.67f, 0.40f}, {0.99f, 0.89f, 0.64f}, {0.80f, 0.60f, 0.38f}, {0.58f, 0.40f, 0.22f}};
        case Region::Canyon: return {{0.80f, 0.55f, 0.38f}, {0.64f, 0.40f, 0.27f}, {0.88f, 0.67f, 0.48f}, {0.93f, 0.87f, 0.75f}, {0.50f, 0.36f, 0.27f}};
        case Region::Snow: return {{0.90f, 0.94f, 0.99f}, {0.74f, 0.82f, 0.94f}, {1.00f, 1.00f, 1.00f}, {0.76f, 0.84f, 0.95f}, {0.48f, 0.58f, 0.78f}};
    }
    // Reached only for a value outside the cases above; the Meadow case returns, so this calls
    // itself just once.
    return landOf(Region::Meadow);
}

// The casts make negative coordinates wrap as unsigned numbers, so the multiplications are well
// defined and the same point gives the same hash on every platform.
std::uint32_t hash(std::int32_t x, std::int32_t y, std::uint32_t seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 0x8da6b343u ^ static_cast<std::uint32_t>(y) * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return h;
}

// Uses the low 24 bits, which a float holds exactly, so the result reaches both 0 and 1.
float unit(std::uint32_t h) { return static_cast<float>(h & 0xffffff) / static_cast<float>(0xffffff); }

// Smooth value noise in [0, 1], one lattice point per `cell` map units.
float noise(float x, float y, float cell, std::uint32_t seed) {
    const float fx = x / cell, fy = y / cell;
    // Rounding down, not towards zero, keeps tx and ty in 0 to 1 for negative coordinates too. At
    // x = -10 with cell 40, fx is -0.25, ix is -1 and tx is 0.75, which eases to sx of about 0.84.
    const float ix = std::floor(fx), iy = std::floor(fy);
    const float tx = fx - ix, ty = fy - iy;
    const float sx = tx * tx * (3.0f - 2.0f * tx), sy = ty * ty * (3.0f - 2.0f * ty);
    const auto xi = static_cast<std::int32_t>(ix), yi = static_cast<std::int32_t>(iy);
    const float a = unit(hash(xi, yi, seed)), b = unit(hash(xi + 1, yi, seed));
    const float c = unit(hash(xi, yi + 1, seed)), d = unit(hash(xi + 1, yi + 1, seed));
    return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

float smoothstep(float e0, float e1, float x) {
    // The edges may be given in falling order, which turns the curve round: smoothstep(6, 4.5, d)
    // is 1 at 4.5 and below, and 0 from 6 up. Equal edges would divide by zero.
    const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// The bare ground of one land at a point.
glm::vec3 ground(Region region, const Land& land, float x, float y, float patches, float grain) {
    // Snow shows its patches faintly: strong ones read as dirty clouds.
    const float contrast = region == Region::Snow ? 0.4f : 1.0f;
    patches = 0.5f + (patches - 0.5f) * contrast;
    // Patches of 0.5 give the base colour itself, 0.25 lies halfway to dark and 0.75 halfway to
    // light. Snow's contrast has by now narrowed its range to 0.3 to 0.7, so it never reaches
    // either end.
    glm::vec3 c = patches < 0.5f ? glm::mix(land.dark, land.base, patches * 2.0f)
                                 : glm::mix(land.base, land.light, (patches - 0.5f) * 2.0f);
    switch (region) {
        case Region::Desert: {
            // The inner sine bends the bands by up to 46 map units as x changes, so the ripples,
            // about 90 units apart, don't run as straight lines.
            const float ripple = std::sin((y + 46.0f * std::sin(x * 0.011f)) * 0.07f);
            c *= 0.96f + 0.05f * ripple;
            break;
        }
        case Region::Canyon: {
            const float strata = std::sin(y * 0.045f + patches * 5.0f);
            c *= 0.95f + 0.06f * strata;
            break;
        }
        default: break;
    }
    return c * (0.97f + 0.06f * grain);
}

// Small things scattered on the ground: flowers, fallen leaves, pebbles, sparkles.
glm::vec3 specks(Region region, glm::vec3 c, float x, float y) {
    constexpr float kCell = 16.0f;
    const auto cx = static_cast<std::int32_t>(std::floor(x / kCell)), cy = static_cast<std::int32_t>(std::floor(y / kCell));
    const std::uint32_t h = hash(cx, cy, 77u);
    const float chance = region == Region::Meadow ? 0.10f : region == Region::Snow ? 0.05f : 0.04f;
    if (unit(h) > chance) return c;
    // One speck at most per cell, its centre between 0.2 and 0.8 of the cell's side. That leaves
    // 3.2 units to the cell's edge, so a speck of radius 2.6 lies wholly in its own cell and the
    // neighbours need no look.
    const glm::vec2 at{(static_cast<float>(cx) + 0.2f + 0.6f * unit(h >> 3)) * kCell,
                       (static_cast<float>(cy) + 0.2f + 0.6f * unit(h >> 7)) * kCell};
    const float d = glm::length(glm::vec2(x, y) - at);
    const float r = region == Region::Meadow ? 3.4f : 2.6f;
    if (d > r) return c;
    glm::vec3 speck;
    switch (region) {
        case Region::Meadow: {
            const glm::vec3 petals[] = {{1.0f, 1.0f, 1.0f}, {1.0f, 0.86f, 0.25f}, {1.0f, 0.55f, 0.70f}};
            speck = petals[(h >> 11) % 3];
            break;
        }
        case Region::Forest: speck = {0.62f, 0.44f, 0.18f}; break;
        case Region::Snow: speck = {1.0f, 1.0f, 1.0f}; break;
        default: speck = c * 0.78f; break;
    }
    // The rim fades over the last 1.2 units of the radius: full colour up to r - 1.2, half at r -
    // 0.6, none at r.
    return glm::mix(c, speck, smoothstep(r, r - 1.2f, d));
}

// The default distance is far beyond any road test, so pixels no segment reaches count as open
// ground.
struct RoadSample {
    float distance = 1e9f;
    float arc = 0.0f;
};

// The road's distance and the distance along it, for every pixel of a band.
std::vector<RoadSample> roadSamples(const MapLayout& m, float bottom, int w, int h) {
    std::vector<RoadSample> out(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    // Must stay above the widest distance paintGroundBand() tests, the half width plus 12 for the
    // shadow; otherwise the shadow would be cut off at the edge of a segment's box.
    const float reach = MapLayout::kRoadHalfWidth + 14.0f;
    const float top = bottom + static_cast<float>(h) / kGroundScale;
    for (std::size_t i = 1; i < m.road.size(); ++i) {
        const glm::vec2 a = m.road[i - 1], b = m.road[i];
        const glm::vec2 lo = glm::min(a, b) - glm::vec2(reach), hi = glm::max(a, b) + glm::vec2(reach);
        if (hi.y < bottom || lo.y > top) continue;
        const int x0 = std::max(0, static_cast<int>(lo.x * kGroundScale));
        const int x1 = std::min(w - 1, static_cast<int>(hi.x * kGroundScale) + 1);
        // Rows count downwards from the band's top while y grows upwards, so the higher edge gives
        // the first row. In band 0, whose top is 512, a box from y 300 to 400 covers rows 56 to
        // 107; the extra row makes up for the rounding down.
        const int r0 = std::max(0, static_cast<int>((top - hi.y) * kGroundScale));
        const int r1 = std::min(h - 1, static_cast<int>((top - lo.y) * kGroundScale) + 1);
        const glm::vec2 ab = b - a;
        // Two equal road points would give a zero length and a division by zero; with this floor t
        // becomes 0 and the distance is taken to the point itself.
        const float len2 = std::max(glm::dot(ab, ab), 1e-6f);
        for (int row = r0; row <= r1; ++row)
            for (int col = x0; col <= x1; ++col) {
                const glm::vec2 p{(static_cast<float>(col) + 0.5f) / kGroundScale, top - (static_cast<float>(row) + 0.5f) / kGroundScale};
                const float t = std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
                const float d = glm::length(p - (a + ab * t));
                RoadSample& s = out[static_cast<std::size_t>(row) * static_cast<std::size_t>(w) + static_cast<std::size_t>(col)];
                // The nearest segment wins, also where the road bends back near itself. At a
                // shared point both segments give the same arc, so the dots run on evenly across
                // joints. roadArc needs an entry for each road point.
                if (d < s.distance) s = {d, m.roadArc[i - 1] + t * (m.roadArc[i] - m.roadArc[i - 1])};
            }
    }
    return out;
}

glm::vec3 water(Region region, glm::vec3 c, const Pond& pond, glm::vec2 p) {
    const float e = ellipseDistance(p, pond.center, pond.radii);
    if (e > 16.0f) return c;
    const bool ice = region == Region::Snow;
    const glm::vec3 shore = ice ? glm::vec3(0.97f, 0.98f, 1.0f) : glm::vec3(0.93f, 0.85f, 0.62f);
    // From outside inwards the ground darkens to 0.86 of its colour at 8, and the shore blend
    // below starts from that same 0.86, so no line shows where the two meet.
    if (e > 8.0f) return c * (0.86f + 0.14f * smoothstep(8.0f, 16.0f, e));  // the bank's shade
    if (e > 0.0f) return glm::mix(shore, c * 0.86f, smoothstep(5.0f, 8.0f, e));
    // Zero at the water's edge and 1 from 40 units inside; at e = -20 the shallow and deep colours
    // mix half and half.
    const float depth = smoothstep(0.0f, -40.0f, e);
    glm::vec3 w = ice ? glm::mix(glm::vec3(0.74f, 0.90f, 1.0f), glm::vec3(0.56f, 0.78f, 0.96f), depth)
                      : glm::mix(glm::vec3(0.40f, 0.74f, 0.95f), glm::vec3(0.14f, 0.44f, 0.80f), depth);
    // Broken rings of ripples, or long shine streaks on the ice.
    const float broken = noise(p.x, p.y, 26.0f, 21u);
    if (e < -8.0f) {
        // The sine of e draws rings that follow the shore about 21 units apart, the first near e =
        // -15.7. On ice it follows a slanting line instead, and the noise breaks both into pieces.
        const bool shine = ice ? std::sin((p.x * 0.8f + p.y) * 0.06f) > 0.97f && broken > 0.45f
                               : std::sin(e * 0.3f) > 0.94f && broken > 0.55f;
        if (shine) w = glm::mix(w, glm::vec3(1.0f), ice ? 0.55f : 0.35f);
    }
    // The first 4 units of water blend from the shore colour, which hides the hard edge at e = 0.
    return glm::mix(shore, w, smoothstep(0.0f, -4.0f, e));
}

}  // namespace

// Rounds up so a partly filled last band is painted too: a height of 1300 gives 3 bands.
int groundBandCount(const MapLayout& layout) { return static_cast<int>(std::ceil(layout.height / kGroundBandHeight)); }

glm::vec4 groundColour(Region region) { return {landOf(region).base, 1.0f}; }

std::shared_ptr<render::Texture> paintGroundBand(const MapLayout& m, int band) {
    const int w = static_cast<int>(MapLayout::kWidth * kGroundScale);
    const int h = static_cast<int>(kGroundBandHeight * kGroundScale);
    const float bottom = static_cast<float>(band) * kGroundBandHeight;
    const float top = bottom + kGroundBandHeight;
    const std::vector<RoadSample> road = roadSamples(m, bottom, w, h);
    std::vector<const Pond*> ponds;
    // The margin of 20 is wider than the 16 at which water() stops changing the ground, so a pond
    // just outside the band still lends it its bank.
    for (const Pond& p : m.ponds)
        if (p.center.y + p.radii.y + 20.0f > bottom && p.center.y - p.radii.y - 20.0f < top) ponds.push_back(&p);

    auto tex = std::make_shared<render::Texture>();
    tex->name = "LevelMap/Ground/" + std::to_string(band);
    tex->width = w;
    tex->height = h;
    tex->repeat = false;
    tex->mipmaps = false;  // always drawn larger than painted: smaller copies would never be used
    tex->rgba.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    for (int row = 0; row < h; ++row) {
        const float y = top - (static_cast<float>(row) + 0.5f) / kGroundScale;
        for (int col = 0; col < w; ++col) {
            const float x = (static_cast<float>(col) + 0.5f) / kGroundScale;
            // The land, and where two lands meet, a wavy border between them.
            const float wobble = 46.0f * std::sin(x * 0.011f + y * 0.002f) + 40.0f * (noise(x, y, 90.0f, 5u) - 0.5f);
            const int region = m.regionAt(y + wobble);
            const Region kind = MapLayout::kindOf(region);
            const Land land = landOf(kind);
            // The weights add up to 1, so patches stays within 0 to 1 as ground() expects.
            const float patches = noise(x, y, 150.0f, 11u) * 0.7f + noise(x, y, 40.0f, 13u) * 0.3f;
            // Adding band * h gives each pixel row of the map its own number, so the bands don't
            // all repeat one grain pattern. With h at 256, row 10 of band 2 hashes as 522.
            const float grain = unit(hash(col, row + band * h, 3u));
            glm::vec3 c = ground(kind, land, x, y, patches, grain);
            if (region > 0) {
                // Soften the border with the land below.
                const float into = y + wobble - m.regionStart(region);
                if (into < 50.0f) {
                    const Region below = MapLayout::kindOf(region - 1);
                    const glm::vec3 under = ground(below, landOf(below), x, y, patches, grain);
                    c = glm::mix(under, c, smoothstep(-50.0f, 50.0f, into));
                }
            }
            c = specks(kind, c, x, y);
            for (const Pond* pond : ponds) c = water(kind, c, *pond, {x, y});

            const RoadSample& s = road[static_cast<std::size_t>(row) * static_cast<std::size_t>(w) + static_cast<std::size_t>(col)];
            const float half = MapLayout::kRoadHalfWidth;
            if (s.distance < half + 12.0f) {
                if (s.distance > half) {
                    c *= 0.78f + 0.22f * smoothstep(half, half + 12.0f, s.distance);  // the road's shadow
                } else {
                    glm::vec3 surface = land.road * (0.95f + 0.07f * grain);
                    // White stepping dots down the middle.
                    const float u = std::fmod(s.arc, 38.0f) - 19.0f;
                    const float dot = std::sqrt(u * u + s.distance * s.distance);
                    surface = glm::mix(surface, glm::vec3(1.0f), 0.75f * smoothstep(6.0f, 4.5f, dot));
                    // The surface gives way to the rim colour between 7 and 5 units from the
                    // road's edge. The last 1.5 units then darken to 0.78, the factor at which the
                    // shadow outside begins.
                    const float edge = smoothstep(half - 7.0f, half - 5.0f, s.distance);
                    c = glm::mix(surface, land.roadEdge, edge);
                    c = glm::mix(c, c * 0.78f, smoothstep(half - 1.5f, half, s.distance));
                }
            }
            // Darker towards the sides, so the eye stays on the road.
            const float side = std::min(x, MapLayout::kWidth - x);
            // The sides keep 0.8 of their brightness, a point 85 units in has 0.9, and from 170
            // units on nothing changes.
            c *= 0.80f + 0.20f * smoothstep(0.0f, 170.0f, side);

            std::uint8_t* px = &tex->rgba[(static_cast<std::size_t>(row) * static_cast<std::size_t>(w) + static_cast<std::size_t>(col)) * 4];
            // Clamped before the cast, since grain can lift a bright colour above 1 (white snow to
            // 1.03) and a float too large for a byte has no defined conversion. Adding 0.5 rounds
            // to the nearest step.
            for (int k = 0; k < 3; ++k) px[k] = static_cast<std::uint8_t>(std::clamp(c[k], 0.0f, 1.0f) * 255.0f + 0.5f);
            px[3] = 255;
        }
    }
    return tex;
}

}  // namespace levelmap
