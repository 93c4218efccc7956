/*
 * Paints the map's pictures in code, each on a canvas of its own, in layers from back to front:
 * usually shadow, dark outline, body, highlights. Shapes are distance functions in pixels,
 * negative inside, with y growing downwards; subtracting a number grows a shape and taking the
 * minimum joins several. paint() picks the picture for a sprite, and sprite() hands it out through
 * the resources, painting it on first use. paintArtAhead() registers the same paths beforehand
 * with pictures made on another thread, so it has to run before sprite() asks for them.
 */
#include "platform/levelmap/MapArt.h"

#include <cmath>
#include <future>
#include <string>
#include <vector>

#include "platform/engine/Resources.h"
#include "platform/levelmap/GroundPainter.h"
#include "platform/levelmap/Painter.h"
#include "platform/render/Texture.h"

namespace levelmap {

namespace {

using Tex = std::shared_ptr<render::Texture>;

const glm::vec4 kInk = rgb(0.10f, 0.09f, 0.12f);

// A vertical gradient between two colours over a span of rows.
Shade vertical(glm::vec4 top, glm::vec4 bottom, float y0, float y1) {
    // Rows above y0 keep the top colour and rows below y1 the bottom one. The two must differ,
    // since their distance is the divisor.
    return [=](glm::vec2 p) { return glm::mix(top, bottom, std::clamp((p.y - y0) / (y1 - y0), 0.0f, 1.0f)); };
}

// A soft blot: several rings of falling alpha.
void softShadow(Painter& p, glm::vec2 c, glm::vec2 r, float alpha) {
    // The ellipses shrink from full size through 0.88, 0.76 and 0.64 to 0.52, so the middle is
    // covered five times and the rim once, which makes the edge fade.
    for (int i = 0; i < 5; ++i) {
        const float k = 1.0f - static_cast<float>(i) * 0.12f;
        p.ellipse(c, r * k, rgb(0, 0, 0, alpha * 0.28f));
    }
}

// Four discs share a centre, each smaller than the one before, so only a band of each stays
// visible: ink from 57 to 55, the pale rim down to 46, a dark groove down to 44, then the coloured
// face. The shadow's centre lies 10 pixels lower, so it shows below the disc.
Tex marker(glm::vec4 top, glm::vec4 bottom, glm::vec4 rimLow, const char* name) {
    Painter p(128, 128);
    const glm::vec2 c(64, 60);
    softShadow(p, {64, 70}, {56, 52}, 0.55f);
    p.ellipse(c, {57, 57}, kInk);
    p.ellipse(c, {55, 55}, vertical(rgb(1, 1, 1), rimLow, 6, 114));
    p.ellipse(c, {46, 46}, shaded(bottom, 0.6f));
    p.ellipse(c, {44, 44}, vertical(top, bottom, 18, 104));
    // A glossy band across the top half.
    p.ellipse({64, 38}, {33, 17}, vertical(rgb(1, 1, 1, 0.55f), rgb(1, 1, 1, 0.05f), 22, 55));
    return p.finish(name);
}

Tex glow() {
    Painter p(128, 128);
    p.fill({0, 0}, {128, 128}, [](glm::vec2 q) { return glm::length(q - glm::vec2(64)) - 63.0f; }, [](glm::vec2 q) {
        const float d = glm::length(q - glm::vec2(64)) / 63.0f;
        // The alpha falls from the centre to nothing at 63 pixels. The factor 1.3 with the cap at
        // 1 gives a solid core about 12 pixels in radius; halfway out, 0.5 to the power 1.2 is
        // 0.44, which gives an alpha of about 0.57.
        const float a = std::pow(std::clamp(1.0f - d, 0.0f, 1.0f), 1.2f);
        return rgb(1.0f, 0.86f, 0.25f, std::min(1.0f, a * 1.3f));
    });
    return p.finish("LevelMap/Glow");
}

Tex ring() {
    Painter p(128, 128);
    const glm::vec2 c(64);
    // The absolute value turns a circle's edge into a band: radius 56 with 7 on either side covers
    // 49 to 63. The white band that follows covers 51.5 to 60.5, leaving 2.5 pixels of dark edge
    // inside and outside.
    p.fill({0, 0}, {128, 128}, [c](glm::vec2 q) { return std::abs(glm::length(q - c) - 56.0f) - 7.0f; },
           rgb(0.10f, 0.10f, 0.14f, 0.5f));
    p.fill({0, 0}, {128, 128}, [c](glm::vec2 q) { return std::abs(glm::length(q - c) - 56.0f) - 4.5f; }, rgb(1, 1, 1));
    return p.finish("LevelMap/Ring");
}

Tex star(bool filled) {
    Painter p(64, 64);
    const auto points = starPoints({32, 34}, 29, 13);
    const Distance shape = [&points](glm::vec2 q) { return polygonDistance(q, points); };
    if (filled) {
        // The same star grown by 3 pixels goes down first; the true shape then covers all but that
        // margin, which stays as the outline. The other sprites get their outlines the same way.
        p.fill({0, 0}, {64, 64}, [&](glm::vec2 q) { return shape(q) - 3.0f; }, rgb(0.42f, 0.22f, 0.04f));
        p.fill({0, 0}, {64, 64}, shape, vertical(rgb(1.0f, 0.95f, 0.50f), rgb(0.98f, 0.62f, 0.08f), 8, 58));
        p.ellipse({26, 24}, {7, 4}, rgb(1, 1, 1, 0.55f));
    } else {
        p.fill({0, 0}, {64, 64}, [&](glm::vec2 q) { return shape(q) - 3.0f; }, rgb(0.05f, 0.05f, 0.08f, 0.55f));
        p.fill({0, 0}, {64, 64}, shape, rgb(0.30f, 0.30f, 0.36f, 0.9f));
    }
    return p.finish(filled ? "LevelMap/Star" : "LevelMap/StarEmpty");
}

Tex lock() {
    Painter p(64, 64);
    const glm::vec2 c(32, 26);
    // The shackle: the top half of a thick ring.
    const Distance shackle = [c](glm::vec2 q) {
        const float ring = std::abs(glm::length(q - c) - 12.0f) - 3.5f;
        // Below row 32 the distance is made huge, so neither the shackle nor its outline, which is
        // only 2 pixels wider, is painted there. The body drawn next starts at row 27 and hides
        // the cut ends.
        return q.y > c.y + 6.0f ? 1e3f : ring;
    };
    p.fill({0, 0}, {64, 64}, [&](glm::vec2 q) { return shackle(q) - 2.0f; }, kInk);
    p.fill({0, 0}, {64, 64}, shackle, vertical(rgb(0.92f, 0.92f, 0.95f), rgb(0.55f, 0.56f, 0.62f), 10, 32));
    p.roundedBox({32, 42}, {19, 15}, 5, kInk);
    p.roundedBox({32, 42}, {17, 13}, 4, vertical(rgb(1.0f, 0.86f, 0.36f), rgb(0.86f, 0.56f, 0.10f), 29, 55));
    p.ellipse({32, 39}, {4.5f, 4.5f}, kInk);
    p.capsule({32, 40}, {32, 48}, 2.2f, kInk);
    return p.finish("LevelMap/Lock");
}

// The character token: a round frame on a pin, its picture drawn over the frame.
Tex pin() {
    Painter p(120, 150);
    const glm::vec2 c(60, 56);
    // A circle and a triangle joined by the minimum. At row 92, where the triangle starts, the
    // circle is still about 37.5 pixels wide to each side and the triangle 36, so its corners lie
    // inside the circle and the outline runs on without a step.
    const Distance shape = [c](glm::vec2 q) {
        const float circle = glm::length(q - c) - 52.0f;
        const float point = polygonDistance(q, {{24, 92}, {96, 92}, {60, 146}});
        return std::min(circle, point);
    };
    p.fill({0, 0}, {120, 150}, [&](glm::vec2 q) { return shape(q) - 3.0f; }, kInk);
    p.fill({0, 0}, {120, 150}, shape, vertical(rgb(1.0f, 0.36f, 0.30f), rgb(0.70f, 0.08f, 0.10f), 4, 146));
    // The white disc leaves a 7 pixel band of the frame's colour around it.
    p.ellipse(c, {45, 45}, rgb(1, 1, 1));
    p.ellipse({44, 22}, {14, 6}, rgb(1, 1, 1, 0.45f));
    return p.finish("LevelMap/Pin");
}

// A fighter's head in a headband: the token's picture until the game gives its own.
Tex face() {
    Painter p(128, 128);
    // A constant negative distance counts every pixel as inside, so the gradient fills the whole
    // canvas as a backdrop.
    p.fill({0, 0}, {128, 128}, [](glm::vec2) { return -1.0f; }, vertical(rgb(0.45f, 0.70f, 1.0f), rgb(0.16f, 0.34f, 0.72f), 0, 128));
    const glm::vec4 skin = rgb(0.96f, 0.76f, 0.60f);
    p.ellipse({64, 132}, {50, 34}, rgb(0.85f, 0.15f, 0.15f));  // shoulders
    p.ellipse({64, 100}, {12, 12}, shaded(skin, 0.85f));       // neck
    p.ellipse({64, 64}, {33, 38}, skin);
    p.ellipse({64, 34}, {34, 18}, rgb(0.12f, 0.10f, 0.10f));  // hair
    p.roundedBox({64, 44}, {34, 6}, 4, rgb(0.90f, 0.12f, 0.14f));  // headband
    p.polygon({{96, 42}, {114, 34}, {110, 52}}, rgb(0.90f, 0.12f, 0.14f));
    p.ellipse({51, 66}, {4, 5}, kInk);
    p.ellipse({77, 66}, {4, 5}, kInk);
    // The mouth is the lower part of a thin ring of radius 14 around a point above it; cutting
    // away everything over row 80 leaves a smile.
    p.fill({40, 76}, {88, 92}, [](glm::vec2 q) {
        return q.y < 80.0f ? 1e3f : std::abs(glm::length(q - glm::vec2(64, 72)) - 14.0f) - 1.8f;
    }, rgb(0.45f, 0.16f, 0.14f));
    return p.finish("LevelMap/Face");
}

Tex shadow() {
    Painter p(64, 32);
    softShadow(p, {32, 16}, {31, 15}, 1.0f);
    return p.finish("LevelMap/Shadow");
}

Tex roundTree() {
    Painter p(128, 160);
    softShadow(p, {64, 150}, {46, 9}, 0.5f);
    // The trunk reaches up to row 104 while the foliage comes down to row 120, so painting the
    // foliage later hides the trunk's top.
    p.roundedBox({64, 128}, {9, 24}, 4, kInk);
    p.roundedBox({64, 128}, {7, 22}, 3, vertical(rgb(0.62f, 0.40f, 0.22f), rgb(0.40f, 0.24f, 0.12f), 104, 150));
    const glm::vec2 blobs[] = {{40, 78}, {88, 78}, {64, 52}, {64, 88}};
    const float radii[] = {30, 30, 40, 32};
    // Four circles joined into one shape before it is outlined. Outlining them one by one would
    // draw dark arcs through the foliage.
    const Distance canopy = [&](glm::vec2 q) {
        float d = 1e3f;
        for (int i = 0; i < 4; ++i) d = std::min(d, glm::length(q - blobs[i]) - radii[i]);
        return d;
    };
    p.fill({0, 0}, {128, 130}, [&](glm::vec2 q) { return canopy(q) - 3.0f; }, rgb(0.08f, 0.22f, 0.08f));
    p.fill({0, 0}, {128, 130}, canopy, vertical(rgb(0.48f, 0.80f, 0.30f), rgb(0.20f, 0.50f, 0.16f), 12, 118));
    p.ellipse({50, 40}, {16, 10}, rgb(0.72f, 0.95f, 0.50f, 0.6f));
    p.ellipse({82, 70}, {9, 6}, rgb(0.72f, 0.95f, 0.50f, 0.4f));
    return p.finish("LevelMap/RoundTree");
}

Tex bush() {
    Painter p(96, 64);
    softShadow(p, {48, 56}, {40, 7}, 0.45f);
    const Distance shape = [](glm::vec2 q) {
        // The two lower circles only touch at row 38, which would leave a notch between them
        // underneath; the rounded box fills it down to row 56.
        return std::min({glm::length(q - glm::vec2(28, 38)) - 20.0f, glm::length(q - glm::vec2(68, 38)) - 20.0f,
                         glm::length(q - glm::vec2(48, 28)) - 22.0f, roundedBoxDistance(q, {48, 46}, {36, 10}, 8)});
    };
    p.fill({0, 0}, {96, 64}, [&](glm::vec2 q) { return shape(q) - 3.0f; }, rgb(0.08f, 0.22f, 0.08f));
    p.fill({0, 0}, {96, 64}, shape, vertical(rgb(0.46f, 0.76f, 0.30f), rgb(0.20f, 0.46f, 0.16f), 8, 58));
    for (glm::vec2 b : {glm::vec2(34, 30), glm::vec2(60, 24), glm::vec2(70, 42), glm::vec2(44, 44)})
        p.ellipse(b, {3.2f, 3.2f}, rgb(0.95f, 0.25f, 0.35f));
    return p.finish("LevelMap/Bush");
}

Tex pine(bool snowy) {
    Painter p(112, 176);
    softShadow(p, {56, 166}, {40, 8}, 0.5f);
    p.roundedBox({56, 150}, {8, 18}, 3, kInk);
    p.roundedBox({56, 150}, {6, 16}, 2, rgb(0.45f, 0.28f, 0.14f));
    // The tiers go from the top down and overlap: the second starts at row 40, above the first
    // one's foot at row 70. Being painted later, each lower tier lays its tip and outline over the
    // tier above.
    const float tiers[][3] = {{10, 70, 30}, {40, 108, 40}, {72, 144, 50}};  // top, bottom, half width
    for (const auto& t : tiers) {
        const std::vector<glm::vec2> tri{{56, t[0]}, {56 + t[2], t[1]}, {56 - t[2], t[1]}};
        p.fill({0, 0}, {112, 176}, [&](glm::vec2 q) { return polygonDistance(q, tri) - 3.0f; }, rgb(0.04f, 0.16f, 0.10f));
        p.polygon(tri, snowy ? rgb(0.18f, 0.42f, 0.36f) : rgb(0.14f, 0.46f, 0.26f));
        // The sunny side.
        p.polygon({{56, t[0] + 4}, {56, t[1] - 2}, {56 - t[2] + 6, t[1] - 2}},
                  snowy ? rgb(0.26f, 0.54f, 0.46f) : rgb(0.22f, 0.58f, 0.32f));
        // The cap's outer corners sit 0.55 of the way down the tier's slanted sides, and its
        // middle only 0.42, so the lower edge rises to a notch. On the first tier the corners are
        // at row 43, 16.5 pixels from the centre, and the notch is at about row 35.
        if (snowy)
            p.polygon({{56, t[0]}, {56 + t[2] * 0.55f, t[0] + (t[1] - t[0]) * 0.55f}, {56, t[0] + (t[1] - t[0]) * 0.42f},
                       {56 - t[2] * 0.55f, t[0] + (t[1] - t[0]) * 0.55f}},
                      rgb(0.97f, 0.98f, 1.0f));
    }
    return p.finish(snowy ? "LevelMap/SnowPine" : "LevelMap/Pine");
}

// Painted light grey; the map tints it to the land it lies on.
Tex rock() {
    Painter p(96, 72);
    softShadow(p, {50, 62}, {42, 8}, 0.5f);
    // The light top and the dark right side reuse corners of this outline and share the edge from
    // (66, 16) to (58, 34), so the facets meet without gaps. Move a shared corner in every list
    // that has it.
    const std::vector<glm::vec2> shape{{10, 62}, {18, 30}, {40, 12}, {66, 16}, {86, 38}, {90, 62}};
    p.fill({0, 0}, {96, 72}, [&](glm::vec2 q) { return polygonDistance(q, shape) - 3.0f; }, kInk);
    p.polygon(shape, rgb(0.66f, 0.65f, 0.66f));
    p.polygon({{18, 30}, {40, 12}, {66, 16}, {58, 34}, {30, 38}}, rgb(0.86f, 0.86f, 0.88f));
    p.polygon({{66, 16}, {86, 38}, {90, 62}, {62, 62}, {58, 34}}, rgb(0.52f, 0.51f, 0.53f));
    return p.finish("LevelMap/Rock");
}

Tex cactus() {
    Painter p(80, 112);
    softShadow(p, {40, 104}, {28, 6}, 0.5f);
    const Distance shape = [](glm::vec2 q) {
        // Each part is a line given thickness: 11 pixels to each side for the trunk, 7 for the
        // arms. The arms' inner ends, at x 32 and 48, lie inside the trunk, which spans 29 to 51,
        // so the joints do not show.
        return std::min({segmentDistance(q, {40, 20}, {40, 100}) - 11.0f, segmentDistance(q, {16, 40}, {16, 60}) - 7.0f,
                         segmentDistance(q, {16, 62}, {32, 62}) - 7.0f, segmentDistance(q, {64, 30}, {64, 52}) - 7.0f,
                         segmentDistance(q, {64, 54}, {48, 54}) - 7.0f});
    };
    p.fill({0, 0}, {80, 112}, [&](glm::vec2 q) { return shape(q) - 3.0f; }, rgb(0.05f, 0.18f, 0.08f));
    p.fill({0, 0}, {80, 112}, shape, [](glm::vec2 q) {
        // The shading runs across, light on the left from x 20 to dark at x 80, so vertical()
        // cannot be used here.
        return glm::mix(rgb(0.42f, 0.74f, 0.30f), rgb(0.22f, 0.50f, 0.20f), std::clamp((q.x - 20.0f) / 60.0f, 0.0f, 1.0f));
    });
    p.capsule({36, 26}, {36, 94}, 1.6f, rgb(0.62f, 0.88f, 0.45f, 0.7f));
    p.ellipse({40, 10}, {6, 5}, rgb(1.0f, 0.45f, 0.65f));
    return p.finish("LevelMap/Cactus");
}

Tex palm() {
    Painter p(128, 160);
    softShadow(p, {60, 152}, {40, 8}, 0.5f);
    // A bending trunk of rings.
    for (int i = 0; i < 9; ++i) {
        const float t = static_cast<float>(i) / 8.0f;
        // Squaring t puts most of the bend near the top: halfway up, the trunk has moved 4 of its
        // 16 pixels sideways, to (60, 98). It ends at (72, 48), just under the point the leaves
        // grow from.
        const glm::vec2 at{56.0f + 16.0f * t * t, 148.0f - 100.0f * t};
        p.ellipse(at, {9.5f, 7.5f}, kInk);
        p.ellipse(at, {8, 6}, i % 2 ? rgb(0.66f, 0.46f, 0.26f) : rgb(0.56f, 0.38f, 0.20f));
    }
    const glm::vec2 top{72, 46};
    // Angles are in radians and y grows downwards, so the negative ones point up; 0.2 and 2.9
    // point slightly down to the right and left.
    for (float angle : {-2.7f, -2.0f, -1.2f, -0.5f, 0.2f, 2.9f}) {
        const glm::vec2 dir{std::cos(angle), std::sin(angle)};
        // The tip lies 50 pixels out and then 14 lower, which makes the leaf droop. With the two
        // side points halfway along, the leaf is a four-cornered blade that is widest in the
        // middle.
        const glm::vec2 tip = top + dir * 50.0f + glm::vec2(0, 14);
        const glm::vec2 side = glm::vec2(-dir.y, dir.x) * 9.0f;
        const std::vector<glm::vec2> leaf{top, top + dir * 25.0f + side + glm::vec2(0, 2), tip, top + dir * 25.0f - side};
        p.fill({0, 0}, {128, 160}, [&](glm::vec2 q) { return polygonDistance(q, leaf) - 2.5f; }, rgb(0.04f, 0.18f, 0.06f));
        p.polygon(leaf, rgb(0.24f, 0.62f, 0.24f));
    }
    p.ellipse({68, 52}, {6, 6}, rgb(0.45f, 0.28f, 0.12f));
    p.ellipse({78, 54}, {6, 6}, rgb(0.40f, 0.24f, 0.10f));
    return p.finish("LevelMap/Palm");
}

Tex snowman() {
    Painter p(80, 100);
    softShadow(p, {40, 94}, {28, 6}, 0.5f);
    p.ellipse({40, 70}, {25, 23}, kInk);
    p.ellipse({40, 70}, {23, 21}, vertical(rgb(1, 1, 1), rgb(0.78f, 0.85f, 0.95f), 50, 92));
    p.ellipse({40, 36}, {17, 16}, kInk);
    p.ellipse({40, 36}, {15, 14}, vertical(rgb(1, 1, 1), rgb(0.80f, 0.86f, 0.96f), 22, 50));
    // The hat's brim spans rows 17 to 23 and covers the top of the head, so it has to be painted
    // after it.
    p.roundedBox({40, 20}, {13, 3}, 1, kInk);
    p.roundedBox({40, 12}, {8, 8}, 2, kInk);
    p.ellipse({35, 34}, {2, 2}, kInk);
    p.ellipse({45, 34}, {2, 2}, kInk);
    p.polygon({{40, 37}, {54, 40}, {40, 41}}, rgb(1.0f, 0.50f, 0.10f));
    // Painted last, over rows 47 to 53, the scarf covers the place where the head's outline
    // overlaps the body.
    p.roundedBox({40, 50}, {16, 3}, 2, rgb(0.90f, 0.15f, 0.15f));
    return p.finish("LevelMap/Snowman");
}

Tex giftBox() {
    Painter p(96, 96);
    softShadow(p, {48, 88}, {38, 7}, 0.55f);
    p.roundedBox({48, 60}, {36, 28}, 6, kInk);
    p.roundedBox({48, 60}, {34, 26}, 5, vertical(rgb(0.70f, 0.35f, 1.0f), rgb(0.42f, 0.12f, 0.72f), 34, 86));
    // The lid is 4 pixels wider than the box on each side and covers its top rows, so it follows
    // the box. The gold bands come after both, in two pieces, one for each part.
    p.roundedBox({48, 36}, {40, 10}, 5, kInk);
    p.roundedBox({48, 36}, {38, 8}, 4, vertical(rgb(0.82f, 0.50f, 1.0f), rgb(0.58f, 0.24f, 0.88f), 28, 44));
    p.roundedBox({48, 60}, {7, 27}, 2, rgb(1.0f, 0.82f, 0.22f));
    p.roundedBox({48, 36}, {7, 9}, 2, rgb(1.0f, 0.82f, 0.22f));
    for (float side : {-1.0f, 1.0f}) {
        p.ellipse({48 + side * 13, 20}, {13, 8}, kInk);
        p.ellipse({48 + side * 13, 20}, {11, 6}, rgb(1.0f, 0.86f, 0.30f));
    }
    // The two loops meet exactly at x 48; the knot is painted over that point.
    p.ellipse({48, 24}, {6, 6}, rgb(1.0f, 0.72f, 0.12f));
    return p.finish("LevelMap/GiftBox");
}

Tex board() {
    Painter p(256, 112);
    // The posts start at row 66 and the board ends at row 86, so the board, painted later, hides
    // their tops. The shadow comes in between and falls over their feet.
    for (float x : {40.0f, 216.0f}) {
        p.roundedBox({x, 88}, {7, 22}, 2, kInk);
        p.roundedBox({x, 88}, {5, 20}, 2, rgb(0.46f, 0.28f, 0.14f));
    }
    softShadow(p, {128, 106}, {110, 6}, 0.4f);
    p.roundedBox({128, 46}, {122, 40}, 12, kInk);
    p.roundedBox({128, 46}, {119, 37}, 10, vertical(rgb(0.80f, 0.56f, 0.32f), rgb(0.60f, 0.38f, 0.18f), 8, 84));
    for (float y : {30.0f, 58.0f}) p.capsule({22, y}, {234, y}, 1.2f, rgb(0.45f, 0.28f, 0.12f, 0.45f));
    for (glm::vec2 nail : {glm::vec2(20, 20), glm::vec2(236, 20), glm::vec2(20, 72), glm::vec2(236, 72)})
        p.ellipse(nail, {3, 3}, rgb(0.30f, 0.20f, 0.12f));
    return p.finish("LevelMap/Board");
}

Tex flag() {
    Painter p(128, 192);
    softShadow(p, {40, 182}, {34, 7}, 0.5f);
    p.roundedBox({40, 176}, {24, 8}, 4, rgb(0.50f, 0.48f, 0.50f));
    p.roundedBox({40, 104}, {5, 74}, 2, kInk);
    p.roundedBox({40, 104}, {3.5f, 72}, 2, rgb(0.85f, 0.86f, 0.90f));
    p.ellipse({40, 28}, {8, 8}, kInk);
    p.ellipse({40, 28}, {6.5f, 6.5f}, rgb(1.0f, 0.82f, 0.22f));
    // The cloth starts at x 44, one pixel inside the pole's edge, so no gap shows between them.
    // The corner at (92, 62), set back between two outer ones, makes the notch in the flying end.
    const std::vector<glm::vec2> cloth{{44, 38}, {86, 34}, {122, 48}, {92, 62}, {118, 82}, {76, 80}, {44, 90}};
    p.fill({0, 0}, {128, 192}, [&](glm::vec2 q) { return polygonDistance(q, cloth) - 3.0f; }, kInk);
    p.fill({0, 0}, {128, 192}, [&](glm::vec2 q) { return polygonDistance(q, cloth); },
           vertical(rgb(1.0f, 0.30f, 0.22f), rgb(0.72f, 0.06f, 0.10f), 34, 90));
    p.polygon(starPoints({72, 60}, 13, 6), rgb(1.0f, 0.86f, 0.30f));
    return p.finish("LevelMap/Flag");
}

// A ribbon banner with folded tails, for the map's title.
Tex ribbon() {
    Painter p(512, 128);
    for (float side : {-1.0f, 1.0f}) {
        const float x = 256 + side * 200;
        // Multiplying by side mirrors one list of corners for both ends. The point at 40, between
        // two at 60, cuts the notch into the tail, and the main band, painted afterwards, covers
        // the tails' inner edges.
        const std::vector<glm::vec2> tail{{x, 44}, {x + side * 60, 44}, {x + side * 40, 76}, {x + side * 60, 108}, {x, 108}};
        p.fill({0, 0}, {512, 128}, [&](glm::vec2 q) { return polygonDistance(q, tail) - 3.0f; }, kInk);
        p.polygon(tail, rgb(0.58f, 0.06f, 0.08f));
    }
    p.roundedBox({256, 66}, {214, 46}, 10, kInk);
    // The gold box is 7 pixels larger on every side than the red one that follows, which leaves it
    // showing as a border.
    p.roundedBox({256, 66}, {211, 43}, 8, rgb(1.0f, 0.80f, 0.26f));
    p.roundedBox({256, 66}, {204, 36}, 6, vertical(rgb(0.98f, 0.26f, 0.20f), rgb(0.70f, 0.06f, 0.08f), 30, 102));
    p.roundedBox({256, 44}, {196, 9}, 6, rgb(1, 1, 1, 0.18f));
    return p.finish("LevelMap/Ribbon");
}

// A new sprite needs a case here, and one in spriteAspect() too if its canvas is not square. A
// value without a case falls through to the null texture at the end.
Tex paint(Sprite which) {
    switch (which) {
        case Sprite::MarkerOpen: return marker(rgb(1.0f, 0.74f, 0.28f), rgb(0.92f, 0.30f, 0.08f), rgb(0.88f, 0.78f, 0.62f), "LevelMap/MarkerOpen");
        case Sprite::MarkerWon: return marker(rgb(0.48f, 0.80f, 1.0f), rgb(0.10f, 0.36f, 0.80f), rgb(0.74f, 0.80f, 0.90f), "LevelMap/MarkerWon");
        case Sprite::MarkerLocked: return marker(rgb(0.72f, 0.73f, 0.76f), rgb(0.40f, 0.41f, 0.46f), rgb(0.62f, 0.63f, 0.66f), "LevelMap/MarkerLocked");
        case Sprite::Glow: return glow();
        case Sprite::Ring: return ring();
        case Sprite::Star: return star(true);
        case Sprite::StarEmpty: return star(false);
        case Sprite::Lock: return lock();
        case Sprite::Pin: return pin();
        case Sprite::Face: return face();
        case Sprite::Shadow: return shadow();
        case Sprite::RoundTree: return roundTree();
        case Sprite::Bush: return bush();
        case Sprite::Pine: return pine(false);
        case Sprite::Rock: return rock();
        case Sprite::Cactus: return cactus();
        case Sprite::Palm: return palm();
        case Sprite::SnowPine: return pine(true);
        case Sprite::Snowman: return snowman();
        case Sprite::GiftBox: return giftBox();
        case Sprite::Board: return board();
        case Sprite::Flag: return flag();
        case Sprite::Ribbon: return ribbon();
    }
    return nullptr;
}

}  // namespace

namespace {

// The path is made from the enum's number, not from the name given to finish(). Both sprite() and
// paintArtAhead() use it, which is how one finds what the other registered.
std::string spritePath(Sprite which) { return "LevelMap/Sprite/" + std::to_string(static_cast<int>(which)); }

// This holds only while Ribbon is the last sprite and the values run from 0 without gaps. A sprite
// added after it would be left out of the batch and painted on first use instead.
constexpr int kSpriteCount = static_cast<int>(Sprite::Ribbon) + 1;

}  // namespace

void paintArtAhead(engine::Resources& resources, int levelCount) {
    // Painting reads nothing but its own arguments; the pictures reach the
    // resources only through the future, on the thread that loads them.
    std::shared_future<std::vector<Tex>> all = std::async(std::launch::async, [] {
        std::vector<Tex> out;
        // The pictures are added in enum order, because the loaders below use the sprite's number
        // as the index.
        for (int i = 0; i < kSpriteCount; ++i) out.push_back(paint(static_cast<Sprite>(i)));
        return out;
    }).share();
    // Each loader holds a copy of the shared future. get() waits for the whole batch, not just for
    // its own picture, and throws again in the loader if the painting threw.
    for (int i = 0; i < kSpriteCount; ++i)
        resources.add<render::Texture>(spritePath(static_cast<Sprite>(i)), [all, i] { return all.get()[static_cast<std::size_t>(i)]; });

    // The level count is part of the path, so maps of different lengths keep separate layouts and
    // painters, while a second call with the same count finds the ones already registered.
    const std::string layoutPath = "LevelMap/Layout/" + std::to_string(levelCount);
    if (!resources.has<const MapLayout>(layoutPath))
        resources.add<const MapLayout>(layoutPath, [levelCount] { return std::make_shared<const MapLayout>(MapLayout::make(levelCount)); });
    auto layout = resources.load<const MapLayout>(layoutPath);
    const std::string painterPath = "LevelMap/GroundPainter/" + std::to_string(levelCount);
    // The loader captures the layout pointer, so the painter is built from the same layout object
    // that is registered under the layout path.
    if (!resources.has<GroundPainter>(painterPath))
        resources.add<GroundPainter>(painterPath, [layout] { return std::make_shared<GroundPainter>(layout); });
    resources.load<GroundPainter>(painterPath);  // its worker starts on the bands from the foot up
}

std::shared_ptr<render::Texture> sprite(engine::Resources& resources, Sprite which) {
    const std::string path = spritePath(which);
    // Nothing is registered here if the path is already known, so pictures from the batch take
    // precedence; without a batch, the sprite is painted when it is loaded.
    if (!resources.has<render::Texture>(path)) resources.add<render::Texture>(path, [which] { return paint(which); });
    return resources.load<render::Texture>(path);
}

Sprite propSprite(PropKind kind) {
    switch (kind) {
        case PropKind::RoundTree: return Sprite::RoundTree;
        case PropKind::Bush: return Sprite::Bush;
        case PropKind::Pine: return Sprite::Pine;
        case PropKind::Rock: return Sprite::Rock;
        case PropKind::Cactus: return Sprite::Cactus;
        case PropKind::Palm: return Sprite::Palm;
        case PropKind::SnowPine: return Sprite::SnowPine;
        case PropKind::Snowman: return Sprite::Snowman;
    }
    // Reached only by a value outside the listed kinds; a bush is drawn in its place.
    return Sprite::Bush;
}

// Height divided by width of the canvas each sprite is painted on, so the two must change
// together. A round tree is 160 by 128, or 1.25: drawn 100 wide, it stands 125 high.
float spriteAspect(Sprite which) {
    switch (which) {
        case Sprite::RoundTree: return 160.0f / 128.0f;
        case Sprite::Bush: return 64.0f / 96.0f;
        case Sprite::Pine:
        case Sprite::SnowPine: return 176.0f / 112.0f;
        case Sprite::Rock: return 72.0f / 96.0f;
        case Sprite::Cactus: return 112.0f / 80.0f;
        case Sprite::Palm: return 160.0f / 128.0f;
        case Sprite::Snowman: return 100.0f / 80.0f;
        case Sprite::Pin: return 150.0f / 120.0f;
        case Sprite::Shadow: return 0.5f;
        case Sprite::Board: return 112.0f / 256.0f;
        case Sprite::Flag: return 192.0f / 128.0f;
        case Sprite::Ribbon: return 0.25f;
        // The sprites not listed are painted on square canvases, among them the markers, the
        // stars, the lock and the gift box.
        default: return 1.0f;
    }
}

}  // namespace levelmap
