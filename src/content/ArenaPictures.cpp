#include "content/ArenaPictures.h"

#include <cmath>
#include <string>

#include "platform/engine/Resources.h"
#include "platform/levelmap/Painter.h"

namespace content {

namespace {

using levelmap::Painter;
using levelmap::rgb;

constexpr float kTau = 6.2831853f;

float hash(int a, int b, int salt) {
    unsigned h = static_cast<unsigned>(a) * 374761393u + static_cast<unsigned>(b) * 668265263u + static_cast<unsigned>(salt) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

// One spectator in frame `frame` of the cycle: shoulders, head, and arms that
// rise and fall with the spectator's own rhythm (whole periods per cycle, so
// the last frame runs into the first).
void spectator(Painter& p, glm::vec2 seat, int row, int k, int frame, float light) {
    static const glm::vec3 shirts[] = {{0.72f, 0.14f, 0.12f}, {0.16f, 0.26f, 0.62f}, {0.82f, 0.80f, 0.74f},
                                       {0.18f, 0.18f, 0.20f}, {0.80f, 0.62f, 0.18f}, {0.20f, 0.52f, 0.30f},
                                       {0.45f, 0.20f, 0.52f}};
    static const glm::vec3 skins[] = {{0.88f, 0.68f, 0.52f}, {0.64f, 0.44f, 0.30f}, {0.38f, 0.25f, 0.17f}, {0.78f, 0.58f, 0.42f}};
    static const glm::vec3 hairs[] = {{0.08f, 0.06f, 0.05f}, {0.30f, 0.18f, 0.08f}, {0.55f, 0.45f, 0.30f}, {0.12f, 0.10f, 0.09f}};
    const glm::vec3 shirt = shirts[static_cast<int>(hash(k, row, 1) * 6.99f)] * light;
    const glm::vec3 skin = skins[static_cast<int>(hash(k, row, 2) * 3.99f)] * light;
    const glm::vec3 hair = hairs[static_cast<int>(hash(k, row, 3) * 3.99f)] * light;
    const float phase = hash(k, row, 4) * kTau;
    const float t = kTau * static_cast<float>(frame) / static_cast<float>(kCrowdFrames);
    const float kind = hash(k, row, 5);
    const float bob = 1.6f * std::sin(t * 2.0f + phase);
    // Cheerers throw their arms up, clappers keep them in front, the rest watch.
    float raise = 0.0f;
    if (kind < 0.35f) raise = std::max(0.0f, std::sin(t + phase));
    const glm::vec2 body = seat + glm::vec2(0.0f, -bob * (kind < 0.7f ? 1.0f : 0.3f));
    const glm::vec2 head = body + glm::vec2(0.0f, -11.0f);
    const float armLength = 13.0f;
    for (const float side : {-1.0f, 1.0f}) {
        const glm::vec2 shoulder = body + glm::vec2(side * 6.0f, -2.0f);
        glm::vec2 hand;
        if (kind < 0.35f) hand = shoulder + glm::vec2(side * (4.0f + 2.0f * raise), 6.0f - (6.0f + armLength) * raise);
        else if (kind < 0.6f) hand = body + glm::vec2(side * (1.5f + 2.5f * (0.5f + 0.5f * std::sin(t * 4.0f + phase))), -6.0f);
        else hand = shoulder + glm::vec2(side * 1.0f, 9.0f);
        p.capsule(shoulder, hand, 2.2f, rgb(shirt.r * 0.9f, shirt.g * 0.9f, shirt.b * 0.9f));
        p.ellipse(hand, {2.3f, 2.3f}, rgb(skin.r, skin.g, skin.b));
    }
    p.roundedBox(body + glm::vec2(0.0f, 6.0f), {7.5f, 8.0f}, 5.0f, rgb(shirt.r, shirt.g, shirt.b));
    p.ellipse(head, {4.6f, 5.4f}, rgb(skin.r, skin.g, skin.b));
    p.ellipse(head + glm::vec2(0.0f, -2.6f), {4.8f, 3.2f}, rgb(hair.r, hair.g, hair.b));
    // Now and then a phone's camera flashes.
    if (hash(k * 31 + frame, row, 6) > 0.985f) {
        p.ellipse(head + glm::vec2(5.0f, 2.0f), {6.0f, 6.0f}, rgb(1.0f, 1.0f, 0.95f, 0.35f));
        p.ellipse(head + glm::vec2(5.0f, 2.0f), {2.4f, 2.4f}, rgb(1.0f, 1.0f, 0.97f, 0.95f));
    }
}

// The stands in frames: 4 × 4 tiles of 256 × 128 pixels, each four tiers of
// twelve spectators over the steps of the seating, in frame order from the
// top-left tile.
std::shared_ptr<render::Texture> crowdSheet() {
    constexpr int tileW = 256, tileH = 128;
    Painter p(tileW * kCrowdSheetColumns, tileH * kCrowdSheetRows, rgb(0.05f, 0.04f, 0.04f));
    for (int frame = 0; frame < kCrowdFrames; ++frame) {
        const glm::vec2 origin{static_cast<float>((frame % kCrowdSheetColumns) * tileW),
                               static_cast<float>((frame / kCrowdSheetColumns) * tileH)};
        for (int row = 0; row < 4; ++row) {
            // The step each tier sits on: a lit edge over the dark riser.
            const float stepY = origin.y + 30.0f + row * 32.0f;
            p.fill(origin + glm::vec2(0.0f, stepY - origin.y - 2.0f), origin + glm::vec2(tileW, stepY - origin.y + 4.0f),
                   [](glm::vec2) { return -1.0f; }, rgb(0.12f + 0.03f * row, 0.10f + 0.03f * row, 0.10f + 0.03f * row));
        }
        for (int row = 0; row < 4; ++row) {
            const float light = 0.5f + 0.17f * row;  // the front tiers catch the ring's light
            for (int k = 0; k < 12; ++k) {
                const float x = 11.0f + k * 21.0f + (row % 2) * 10.0f + (hash(k, row, 7) - 0.5f) * 4.0f;
                if (x > tileW - 10.0f) continue;
                spectator(p, origin + glm::vec2(x, 16.0f + row * 32.0f), row, k, frame, light);
            }
        }
    }
    auto tex = p.finish("crowdsheet");
    tex->repeat = false;
    return tex;
}

// A gel over the ring's light: the light's colour in a soft pool, clear at the rim.
std::shared_ptr<render::Texture> gel(int n) {
    static const glm::vec3 colors[] = {{1.0f, 0.96f, 0.86f}, {1.0f, 0.68f, 0.22f}, {0.35f, 0.55f, 1.0f}, {1.0f, 0.28f, 0.30f}};
    const glm::vec3 c = colors[n % kLightGels];
    constexpr int size = 128;
    Painter p(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = (x + 0.5f) / size * 2.0f - 1.0f, dy = (y + 0.5f) / size * 2.0f - 1.0f;
            const float d = std::sqrt(dx * dx + dy * dy);
            const float a = 0.42f * std::clamp(1.0f - d, 0.0f, 1.0f) * std::clamp(1.0f - d, 0.0f, 1.0f) * (3.0f - 2.0f * std::clamp(1.0f - d, 0.0f, 1.0f));
            p.blend(x, y, rgb(c.r, c.g, c.b, a));
        }
    return p.finish("gel" + std::to_string(n));
}

}  // namespace

void registerArenaPictures(engine::Resources& r) {
    r.addPure<render::Texture>(kCrowdSheet, crowdSheet);
    for (int n = 0; n < kLightGels; ++n) r.addPure<render::Texture>("Textures/Stage/Light" + std::to_string(n), [n] { return gel(n); });
}

}  // namespace content
