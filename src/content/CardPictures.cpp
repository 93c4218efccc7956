/*
 * Paints the combo cards, clothing pictures and screen ornaments pixel by pixel, and registers the
 * functions that do so under texture names. A shape is a function from a point to a signed
 * distance in pixels; a colour is a fixed value or a function of the same point. Painter::fill
 * turns the pair into covered pixels and Painter::blend lays them over what the texture already
 * holds. The order of drawing calls therefore decides what lies in front, so the pictures are
 * built from back to front. Each picture function makes its own Painter and returns the finished
 * texture through done().
 */
#include "content/CardPictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/Resources.h"
#include "platform/fighting/Moves.h"
#include "platform/render/TextCache.h"
#include "platform/render/Texture.h"

namespace content {

namespace {

using glm::vec2;
using glm::vec3;
using glm::vec4;
using render::Texture;

constexpr float kPi = 3.14159265f;

// ---- shapes as signed distances (pixels; negative inside) ---------------

float circle(vec2 p, vec2 c, float r) { return glm::length(p - c) - r; }

// `half` is the full half size, rounded corners included: the box is shrunk by r and the distance
// then grown by r again. With half {42, 18} and r 18 the inner box has no height left, so the ends
// become half circles.
float roundBox(vec2 p, vec2 centre, vec2 half, float r) {
    const vec2 q = glm::abs(p - centre) - half + vec2(r);
    return glm::length(glm::max(q, vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

// A capsule: the segment a–b thickened by r.
float capsule(vec2 p, vec2 a, vec2 b, float r) {
    const vec2 pa = p - a, ba = b - a;
    // Clamping h to 0..1 keeps the nearest point on the segment, which gives the round ends. The
    // 1e-6 floor covers a equal to b: h becomes 0 and the capsule is a plain circle instead of a
    // division by zero.
    const float h = std::clamp(glm::dot(pa, ba) / std::max(glm::dot(ba, ba), 1e-6f), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - r;
}

// Keeps the smallest squared distance to an edge and takes one root at the end; the sign comes
// from counting edge crossings. The points may run in either direction, but the list must not be
// empty and neighbouring points must differ, because each edge is divided by its own squared
// length.
float polygon(vec2 p, const std::vector<vec2>& v) {
    float d = glm::dot(p - v[0], p - v[0]);
    float s = 1.0f;
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const vec2 e = v[j] - v[i], w = p - v[i];
        const vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        // An edge counts as crossed when p.y lies in its half-open span and p is on the right side
        // of it, so a corner shared by two edges is not counted twice. Each crossing flips the
        // sign: an odd number leaves it negative, meaning inside.
        const bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

// Walks round the centre alternating outer and inner corners, two per point. With turn 0 the first
// tip is at -90 degrees, which is straight up because y grows downwards; five points give ten
// corners 36 degrees apart.
std::vector<vec2> starPoints(vec2 c, float outer, float inner, int points, float turn = 0.0f) {
    std::vector<vec2> v;
    for (int i = 0; i < points * 2; ++i) {
        const float a = turn - kPi / 2 + static_cast<float>(i) * kPi / static_cast<float>(points);
        const float r = i % 2 == 0 ? outer : inner;
        v.push_back(c + vec2(std::cos(a), std::sin(a)) * r);
    }
    return v;
}

struct Bounds {
    float x0, y0, x1, y1;
    // An empty list leaves the box inside out (x0 far above x1), and fill then has no pixels to
    // visit.
    static Bounds around(const std::vector<vec2>& v, float pad) {
        Bounds b{1e9f, 1e9f, -1e9f, -1e9f};
        for (vec2 p : v) b = {std::min(b.x0, p.x), std::min(b.y0, p.y), std::max(b.x1, p.x), std::max(b.y1, p.y)};
        return {b.x0 - pad, b.y0 - pad, b.x1 + pad, b.y1 + pad};
    }
    // The default pad of 2 leaves room for the soft edge, which reaches half a pixel beyond the
    // shape.
    static Bounds box(vec2 centre, vec2 half, float pad = 2.0f) {
        return {centre.x - half.x - pad, centre.y - half.y - pad, centre.x + half.x + pad, centre.y + half.y + pad};
    }
};

vec4 rgb(float r, float g, float b, float a = 1.0f) { return {r, g, b, a}; }
// k may be above 1 to lighten; the channels are clamped so a bright colour saturates instead of
// overflowing. Alpha is left as it was.
vec4 shade(vec4 c, float k) { return {glm::clamp(vec3(c) * k, vec3(0.0f), vec3(1.0f)), c.a}; }
vec4 mixed(vec4 a, vec4 b, float t) { return glm::mix(a, b, std::clamp(t, 0.0f, 1.0f)); }

// ---- a picture being painted ---------------------------------------------

class Painter {
public:
    Painter(int w, int h, std::string name) : tex_(Texture::solid(w, h, 0x00000000u, std::move(name))) {
        tex_->repeat = false;
    }
    std::shared_ptr<Texture> done() { return tex_; }
    int width() const { return tex_->width; }
    int height() const { return tex_->height; }

    // Source-over with straight alpha, so soft edges on a clear picture keep their colour.
    void blend(int x, int y, vec4 c) {
        // Clipping is done here, so text or shapes may hang over the border without writing
        // outside the pixel array.
        if (x < 0 || y < 0 || x >= tex_->width || y >= tex_->height || c.a <= 0.0f) return;
        auto* p = &tex_->rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(tex_->width) + static_cast<std::size_t>(x)) * 4];
        const float da = p[3] / 255.0f;
        const float a = std::clamp(c.a, 0.0f, 1.0f);
        // The mixed colour is divided by the resulting alpha because it is stored unmultiplied.
        // White at alpha 0.25 on a clear pixel gives out 0.25 and 0.25 / 0.25 = 1, so the pixel
        // stores 255 in each colour channel and 64 in alpha rather than a dark grey.
        const float out = a + da * (1.0f - a);
        for (int k = 0; k < 3; ++k) {
            const float v = (c[k] * a + p[k] / 255.0f * da * (1.0f - a)) / std::max(out, 1e-6f);
            p[k] = static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
        }
        p[3] = static_cast<std::uint8_t>(out * 255.0f + 0.5f);
    }

    // Fills a shape given as a distance, anti-aliased over one pixel, with a
    // colour that may vary over the picture (a colour, or a function of the point).
    template <class Shape, class Colour>
    void fill(Bounds b, const Shape& shape, const Colour& colour) {
        // The bounds save work but also cut: a part of the shape outside them is not painted, so
        // they must include the half-pixel soft edge. They are clipped to the texture before the
        // loops.
        const int x0 = std::max(0, static_cast<int>(std::floor(b.x0))), y0 = std::max(0, static_cast<int>(std::floor(b.y0)));
        const int x1 = std::min(tex_->width, static_cast<int>(std::ceil(b.x1))), y1 = std::min(tex_->height, static_cast<int>(std::ceil(b.y1)));
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                // Samples the middle of the pixel, so a shape edge on a whole coordinate falls
                // exactly between two pixels and stays sharp.
                const vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                // A pixel half a unit inside the edge is fully covered, one on the edge is half
                // covered and one half a unit outside is empty. This holds only if the shape
                // measures in pixels; scaled distances would make the edge too hard or too
                // blurred.
                const float cover = std::clamp(0.5f - shape(p), 0.0f, 1.0f);
                if (cover <= 0.0f) continue;
                vec4 c;
                // The choice is made at compile time from the argument's type, so a plain vec4 is
                // never called as a function and a gradient is evaluated only for covered pixels.
                if constexpr (std::is_invocable_v<Colour, vec2>) c = colour(p);
                else c = colour;
                c.a *= cover;
                blend(x, y, c);
            }
    }
    // The shape with a darker rim of `rim` pixels around it, in one pass.
    template <class Shape, class Colour>
    void outlined(Bounds b, const Shape& shape, const Colour& colour, vec4 rimColour, float rim) {
        // The rim lies outside the shape, so the bounds grow with it; callers pass bounds for the
        // shape alone.
        const Bounds grown{b.x0 - rim, b.y0 - rim, b.x1 + rim, b.y1 + rim};
        fill(grown, [&](vec2 p) { return shape(p) - rim; }, [&](vec2 p) {
            vec4 inside;
            if constexpr (std::is_invocable_v<Colour, vec2>) inside = colour(p);
            else inside = colour;
            // The shape's own coverage chooses between rim and inside. With rim 5, a pixel 3
            // outside the shape has distance -2 to the grown one and is opaque, while t is 0.5 - 3
            // = -2.5, clamped to 0, which gives the pure rim colour.
            return mixed(rimColour, inside, 0.5f - shape(p));
        });
    }

    void disc(vec2 c, float r, vec4 colour) { fill(Bounds::box(c, vec2(r)), [=](vec2 p) { return circle(p, c, r); }, colour); }
    void bar(vec2 a, vec2 b, float r, vec4 colour) {
        // The points alone have no thickness, so the pad must include r as well as the soft edge.
        fill(Bounds::around({a, b}, r + 2), [=](vec2 p) { return capsule(p, a, b, r); }, colour);
    }
    void star(vec2 c, float outer, float inner, int points, vec4 colour, float turn = 0.0f) {
        const auto v = starPoints(c, outer, inner, points, turn);
        fill(Bounds::around(v, 2), [v](vec2 p) { return polygon(p, v); }, colour);
    }
    // An arc of a circle drawn as a tapering stroke, from angle a0 to a1 (radians, y down).
    void arc(vec2 c, float radius, float a0, float a1, float r0, float r1, vec4 colour) {
        // The curve is made of 24 straight bars whose round ends close the joints. a1 may be less
        // than a0, which sweeps the other way. Each bar takes its thickness from its starting end,
        // so the last is one step short of r1: from 2 to 7 it is about 6.8.
        constexpr int kSteps = 24;
        for (int i = 0; i < kSteps; ++i) {
            const float t0 = static_cast<float>(i) / kSteps, t1 = static_cast<float>(i + 1) / kSteps;
            const float b0 = a0 + (a1 - a0) * t0, b1 = a0 + (a1 - a0) * t1;
            bar(c + vec2(std::cos(b0), std::sin(b0)) * radius, c + vec2(std::cos(b1), std::sin(b1)) * radius,
                r0 + (r1 - r0) * t0, colour);
        }
    }

    // A line of text centred on a point, shrunk until it fits `maxWidth`.
    void text(const std::string& s, vec2 centre, int pixels, vec4 colour, float maxWidth, vec4 outline = {0, 0, 0, 0}) {
        if (!texts_) texts_ = std::make_unique<render::TextCache>();
        render::TextCache& cache = *texts_;
        // The loop lowers the size one pixel at a time until the measured width fits. It stops at
        // 8 pixels even if the line is still too wide, and it stops at once if measuring fails,
        // keeping the size reached so far.
        int w = 0, h = 0;
        while (pixels > 8 && cache.measure(s, pixels, true, &w, &h) && static_cast<float>(w) > maxWidth) --pixels;
        render::TextStyle style;
        style.pixelSize = pixels;
        style.bold = true;
        // An outline colour with alpha 0, the default, means no outline. Otherwise the outlined
        // text is stamped first and the plain text over it; its width follows the shrunken size,
        // so 34 pixels give 3 and 26 give 2.
        if (outline.a > 0.0f) {
            style.outline = std::max(2, pixels / 10);
            if (auto ring = cache.get(s, style)) stamp(*ring, centre, outline);
            // The same style object is reused, so the outline must be cleared or the second stamp
            // would cover the first with the same thick letters.
            style.outline = 0;
        }
        if (auto glyphs = cache.get(s, style)) stamp(*glyphs, centre, colour);
    }

private:
    // A white-on-clear picture (text) tinted and laid centred on a point.
    void stamp(const Texture& glyphs, vec2 centre, vec4 colour) {
        const int ox = static_cast<int>(std::lround(centre.x - glyphs.width * 0.5f));
        const int oy = static_cast<int>(std::lround(centre.y - glyphs.height * 0.5f));
        for (int y = 0; y < glyphs.height; ++y)
            for (int x = 0; x < glyphs.width; ++x) {
                // Only the alpha byte of the glyph picture is read; the colour comes wholly from
                // the caller, whose own alpha scales the result.
                const float a = glyphs.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(glyphs.width) + static_cast<std::size_t>(x)) * 4 + 3] / 255.0f;
                if (a > 0.0f) blend(ox + x, oy + y, {vec3(colour), colour.a * a});
            }
    }
    std::shared_ptr<Texture> tex_;
    std::unique_ptr<render::TextCache> texts_;  // opened on the first text
};


// ---- combo cards -----------------------------------------------------------

enum class Strike { Hook, Uppercut, Cross, FrontKick, Roundhouse };

// Copying into a string compares the text rather than the pointers, so clip must not be null. A
// name without a match is drawn as a Cross, so a new clip still gets a picture.
Strike strikeOf(const char* clip) {
    const std::string c = clip;
    if (c == "Hook") return Strike::Hook;
    if (c == "Uppercut") return Strike::Uppercut;
    if (c == "RoundhouseKick") return Strike::Roundhouse;
    if (c == "FrontKick") return Strike::FrontKick;
    return Strike::Cross;
}

// Entry k - 1 belongs to card k, and the colour table below uses the same order. Keep both at
// kComboCards entries: a shorter list still compiles and leaves the last cards with empty names or
// zero colours.
const std::array<std::string, kComboCards> kCardNames = {
    "TRIPLE HOOK", "RISING UPPERCUT", "WHIRLWIND KICK", "PISTON KICKS", "IRON FISTS",
    "HOOK STORM",  "SKY UPPERCUT",    "TORNADO KICK",   "THUNDER KICKS", "DRAGON RUSH",
};

// Each card its own colour, the frame bronze, silver or gold by rank.
const std::array<vec4, kComboCards> kCardColours = {
    rgb(0.20f, 0.55f, 0.95f), rgb(0.10f, 0.72f, 0.74f), rgb(0.28f, 0.76f, 0.32f), rgb(0.93f, 0.72f, 0.14f),
    rgb(0.95f, 0.48f, 0.14f), rgb(0.90f, 0.24f, 0.22f), rgb(0.82f, 0.24f, 0.68f), rgb(0.56f, 0.30f, 0.92f),
    rgb(0.32f, 0.36f, 0.96f), rgb(1.00f, 0.78f, 0.20f),
};

vec4 frameColour(int k) {
    if (k <= 3) return rgb(0.80f, 0.50f, 0.26f);  // bronze
    if (k <= 6) return rgb(0.78f, 0.82f, 0.88f);  // silver
    return rgb(1.0f, 0.80f, 0.22f);               // gold
}

// A fighter's silhouette throwing the strike, facing right, centred on `at`.
// Returns where the blow lands.
vec2 drawFighter(Painter& p, vec2 at, float s, Strike strike, vec4 body, vec4 glove) {
    // Joints are in figure units around `at`, with y downwards: heads have negative y and planted
    // feet lie near 146. The poses below fill the fields by position, so reordering the fields
    // would silently bend every figure.
    struct Pose {
        vec2 head, neck, hip;
        vec2 strikeElbow, strikeFist;    // the arm that hits (or guards, in a kick)
        vec2 guardElbow, guardFist;
        vec2 frontKnee, frontFoot, backKnee, backFoot;
        vec2 impact;
    };
    Pose q{};
    // Each impact point lies a little beyond the fist or foot that hits. For the Cross the fist is
    // at x 104 and the impact at 134, so the burst sits in front of the glove instead of on it.
    switch (strike) {
        case Strike::Cross:
            q = {{18, -86}, {10, -56}, {-6, 36}, {52, -52}, {104, -54}, {26, -24}, {34, -60},
                 {30, 90}, {50, 146}, {-34, 92}, {-64, 146}, {134, -54}};
            break;
        case Strike::Hook:
            q = {{14, -86}, {6, -56}, {-4, 36}, {46, -76}, {88, -56}, {24, -22}, {30, -60},
                 {28, 92}, {46, 146}, {-30, 92}, {-58, 146}, {116, -58}};
            break;
        case Strike::Uppercut:
            q = {{10, -76}, {4, -46}, {-6, 44}, {40, -24}, {52, -98}, {-20, -20}, {-8, -56},
                 {32, 94}, {56, 146}, {-36, 96}, {-62, 146}, {60, -132}};
            break;
        case Strike::FrontKick:
            q = {{-22, -86}, {-16, -56}, {0, 36}, {14, -30}, {20, -66}, {-40, -30}, {-30, -64},
                 {58, 22}, {116, 14}, {-8, 92}, {-18, 148}, {142, 12}};
            break;
        case Strike::Roundhouse:
            q = {{-40, -74}, {-30, -46}, {0, 36}, {-2, -24}, {8, -58}, {-56, -20}, {-52, -54},
                 {50, -14}, {106, -52}, {-6, 92}, {-14, 148}, {132, -58}};
            break;
    }
    // Moves and scales points only. Limb and disc radii do not pass through it and need their own
    // factor s, or the figure would change its build with its size.
    auto P = [&](vec2 v) { return at + v * s; };
    const float limb = 12.0f * s, torso = 19.0f * s;
    // The arms start a little below the neck, 12 percent of the way to the hip. For the Cross that
    // is (10, -56) moved towards (-6, 36), about (8, -45).
    const vec2 shoulder = glm::mix(q.neck, q.hip, 0.12f);
    // Back limbs first, a shade darker, so the figure reads in depth.
    const vec4 back = shade(body, 0.7f);
    p.bar(P(q.hip), P(q.backKnee), limb, back);
    p.bar(P(q.backKnee), P(q.backFoot), limb * 0.9f, back);
    p.bar(P(q.backFoot), P(q.backFoot + vec2(18, 0)), limb * 0.7f, back);
    p.bar(P(shoulder), P(q.guardElbow), limb * 0.9f, back);
    p.bar(P(q.guardElbow), P(q.guardFist), limb * 0.85f, back);
    p.disc(P(q.guardFist), 15.0f * s, shade(glove, 0.75f));
    // Body and head.
    p.bar(P(q.hip), P(q.neck), torso, body);
    p.disc(P(q.head), 23.0f * s, body);
    // Front limbs.
    p.bar(P(q.hip), P(q.frontKnee), limb * 1.05f, body);
    p.bar(P(q.frontKnee), P(q.frontFoot), limb, body);
    // A planted foot points ahead; a kicking one shows its sole, toes up.
    const bool kicking = q.frontFoot.y < 100.0f;
    p.bar(P(q.frontFoot), P(q.frontFoot + (kicking ? vec2(4, -18) : vec2(18, 0))), limb * 0.75f, body);
    p.bar(P(shoulder), P(q.strikeElbow), limb, body);
    p.bar(P(q.strikeElbow), P(q.strikeFist), limb * 0.95f, body);
    p.disc(P(q.strikeFist), 17.0f * s, glove);
    p.disc(P(q.strikeFist) + vec2(-5, -6) * s, 6.0f * s, mixed(glove, rgb(1, 1, 1), 0.45f));  // the glove's shine
    // The point is already in picture pixels, so the caller can draw the burst there without
    // scaling it again.
    return P(q.impact);
}

// Motion trails showing how the strike travels.
void drawTrail(Painter& p, vec2 at, float s, Strike strike, vec4 c) {
    // Uses the same mapping as drawFighter; the caller must give both the same `at` and s, or the
    // trail no longer meets the limb.
    auto P = [&](vec2 v) { return at + v * s; };
    switch (strike) {
        case Strike::Cross:
            for (int i = 0; i < 3; ++i) p.bar(P({20.0f, -70.0f + 16.0f * i}), P({78.0f, -70.0f + 16.0f * i}), (2.5f - 0.5f * std::abs(i - 1)) * s, c);
            break;
        // Angles grow clockwise on screen. This arc starts at the left, passes over the top and
        // ends at the upper right, and its thickness rises from 2 to 7, so the heavy end marks
        // where the blow is going.
        case Strike::Hook: p.arc(P({50, -40}), 58 * s, kPi * 0.95f, kPi * 1.80f, 2 * s, 7 * s, c); break;
        case Strike::Uppercut: p.arc(P({110, -40}), 66 * s, kPi * 0.65f, kPi * 1.12f, 2 * s, 7 * s, c); break;
        case Strike::FrontKick:
            for (int i = 0; i < 3; ++i) p.bar(P({46.0f, 0.0f + 13.0f * i}), P({92.0f, 0.0f + 13.0f * i}), (2.5f - 0.5f * std::abs(i - 1)) * s, c);
            break;
        // The end angle is below the start angle, so the sweep runs anticlockwise from under the
        // figure up to the right. The centre (0, 36) is the hip of the Roundhouse pose, so the
        // trail turns about the joint that swings the leg.
        case Strike::Roundhouse: p.arc(P({0, 36}), 100 * s, kPi * 0.42f, -kPi * 0.22f, 2 * s, 8 * s, c); break;
    }
}

std::shared_ptr<Texture> comboCard(int k) {
    constexpr int W = 320, H = 448;
    Painter p(W, H, "Cards/" + std::to_string(k));
    // k counts from 1 while the tables and the move lookup count from 0. There is no range check
    // here, so k must lie in 1..kComboCards.
    const vec4 colour = kCardColours[static_cast<std::size_t>(k - 1)];
    const vec4 frame = frameColour(k);
    // The pose and the hit count both come from the move data, so a changed move changes its card.
    // The title comes from the name table and does not follow.
    const auto& move = fighting::moveData(fighting::specialMove(k - 1));
    const Strike strike = strikeOf(move.clip);
    const vec2 mid(W * 0.5f, H * 0.5f);

    // The frame, in one pass: a dark edge, the metal band with a sheen, and
    // the face inside with light rays fanning out behind the fighter.
    const vec2 outerHalf{W * 0.5f - 2, H * 0.5f - 2}, bandHalf{W * 0.5f - 7, H * 0.5f - 7}, faceHalf{W * 0.5f - 20, H * 0.5f - 20};
    const vec2 glowAt(W * 0.5f, 190);
    const vec4 edge = rgb(0.06f, 0.05f, 0.08f), light = mixed(colour, rgb(1, 1, 1), 0.35f), dark = shade(colour, 0.35f);
    p.fill(Bounds::box(mid, {W * 0.5f, H * 0.5f}), [&](vec2 q) { return roundBox(q, mid, outerHalf, 30); }, [&](vec2 q) {
        // The three rounded boxes are nested with half widths 158, 153 and 140, leaving a dark
        // edge of 5 pixels and a metal band of 13. These values are coverages: the steps below
        // blend by them, which keeps the inner borders soft within a single fill.
        const float inBand = 0.5f - roundBox(q, mid, bandHalf, 26), inFace = 0.5f - roundBox(q, mid, faceHalf, 18);
        vec4 c = edge;
        if (inBand > 0.0f) {
            // t runs from 0 at the top left corner to 1 at the bottom right; the sine bends that
            // gradient into bright and dark streaks, and mixed clamps any overshoot.
            const float t = (q.x + q.y) / static_cast<float>(W + H);
            c = mixed(c, mixed(shade(frame, 1.15f), shade(frame, 0.65f), t + 0.25f * std::sin(t * 14.0f)), inBand);
        }
        if (inFace > 0.0f) {
            const float d = glm::length(q - glowAt) / 230.0f;
            vec4 f = mixed(light, dark, d);
            const float a = std::atan2(q.y - glowAt.y, q.x - glowAt.x);
            // atan2 can be negative and fmod keeps the sign, so a full turn is added first. The
            // circle splits into 16 sectors with one half of each lightened, giving 16 rays. Their
            // strength falls to nothing 230 pixels from the glow, where 1 - d reaches 0; beyond
            // that the clamp in mixed holds it there.
            if (std::fmod(a + 2 * kPi, kPi / 8) < kPi / 16) f = mixed(f, rgb(1, 1, 1), 0.10f * (1.0f - d));
            c = mixed(c, f, inFace);
        }
        return c;
    });
    // Higher cards burn: flames rise behind the figure.
    if (k >= 6) {
        for (int i = 0; i < 5; ++i) {
            // Five flames 45 pixels apart with tips between y 90 and 150. The card number shifts
            // the sine, so each card gets its own outline, yet a card looks the same each time it
            // is painted.
            const float x = 70.0f + 45.0f * i, top = 120.0f - 30.0f * std::sin(i * 1.7f + k);
            const std::vector<vec2> flame{{x - 26, 300}, {x - 18, 220}, {x - 4, top + 40}, {x + 2, top}, {x + 12, top + 50},
                                          {x + 26, 230}, {x + 26, 300}};
            // The gradient goes from yellow at alpha 0.85 at the base, y 300, to a fully clear red
            // at y 100. Halfway, at y 200, alpha is 0.425, so the flames thin out into the card's
            // face.
            p.fill(Bounds::around(flame, 2), [flame](vec2 q) { return polygon(q, flame); },
                   [&](vec2 q) { return mixed(rgb(1.0f, 0.85f, 0.25f, 0.85f), rgb(0.95f, 0.25f, 0.05f, 0.0f), (300 - q.y) / 200.0f); });
        }
    }
    // The pictogram: trails, the fighter, the blow and its hit count.
    const vec2 figure(W * 0.5f - 26, 196);
    const float s = 0.98f;
    drawTrail(p, figure, s, strike, rgb(1, 1, 1, 0.85f));
    // The trails are already down, so the fighter covers their near ends. The burst must wait for
    // this call because its position is the return value.
    const vec2 impact = drawFighter(p, figure, s, strike, rgb(0.07f, 0.07f, 0.12f), rgb(0.86f, 0.10f, 0.10f));
    // The larger star is turned by 0.2 radians, so its tips show between those of the smaller one
    // laid over it.
    p.star(impact, 34, 15, 8, rgb(1.0f, 0.62f, 0.10f), 0.2f);
    p.star(impact, 22, 10, 8, rgb(1.0f, 0.95f, 0.55f), 0.0f);

    // The number, top left, in a badge of the frame's metal.
    const vec2 badge(58, 58);
    // Three discs of radius 36, 32 and 26, largest first, leave a dark ring of 4 pixels and a
    // metal ring of 6 around the number.
    p.disc(badge, 36, rgb(0.06f, 0.05f, 0.08f));
    p.disc(badge, 32, frame);
    p.disc(badge, 26, shade(colour, 0.45f));
    p.text(std::to_string(k), badge + vec2(0, -1), 34, rgb(1, 1, 1), 44, rgb(0, 0, 0, 0.6f));
    // Hits, top right.
    const vec2 hits(W - 64.0f, 54);
    p.fill(Bounds::box(hits, {44, 20}), [&](vec2 q) { return roundBox(q, hits, {42, 18}, 18); }, rgb(0.06f, 0.05f, 0.08f, 0.85f));
    p.text(std::string("\xC3\x97") + std::to_string(move.hits) + " HITS", hits, 17, rgb(1.0f, 0.86f, 0.30f), 80);

    // The name on a ribbon at the foot of the card.
    const vec2 ribbon(W * 0.5f, H - 70.0f);
    // The tails are a wider, darker shape painted before the ribbon, so only their ends and lower
    // part show behind it.
    const std::vector<vec2> tails{{24, ribbon.y - 16}, {W - 24.0f, ribbon.y - 16}, {W - 8.0f, ribbon.y + 28}, {8, ribbon.y + 28}};
    p.fill(Bounds::around(tails, 2), [tails](vec2 q) { return polygon(q, tails); }, shade(frame, 0.5f));
    p.fill(Bounds::box(ribbon, {W * 0.5f - 22, 30}), [&](vec2 q) { return roundBox(q, ribbon, {W * 0.5f - 26, 26}, 10); },
           [&](vec2 q) { return mixed(rgb(0.16f, 0.12f, 0.18f), rgb(0.05f, 0.04f, 0.07f), (q.y - ribbon.y + 26) / 52.0f); });
    // The width limit is 320 - 70 = 250 pixels against a ribbon 268 wide, so a long name shrinks
    // and keeps about 9 pixels free on each side.
    p.text(kCardNames[static_cast<std::size_t>(k - 1)], ribbon, 26, rgb(1, 1, 1), W - 70.0f, rgb(0, 0, 0, 0.7f));
    p.text("COMBO", {W * 0.5f, H - 26.0f}, 16, shade(frame, 1.2f), 120);
    return p.done();
}

// ---- clothing --------------------------------------------------------------

using Pattern = std::function<vec4(vec2)>;

// Slope 0 gives upright stripes; other values make them lean. The 1000 keeps the sum positive,
// since fmod of a negative number is negative and would count as stripe. With period 16, width 8
// and slope -1, the point (10, 200) gives 810, remainder 10, which is base colour.
Pattern stripes(vec4 base, vec4 stripe, float period, float width, float slope) {
    return [=](vec2 q) { return std::fmod(q.x + q.y * slope + 1000.0f, period) < width ? stripe : base; };
}

// Irregular tiger stripes running across the garment.
Pattern tiger(vec4 base, vec4 stripe) {
    return [=](vec2 q) {
        // Two sines of different lengths push the stripes sideways by up to 15 pixels depending on
        // height. The thickness varies separately between 2 and 12 pixels within each 34 pixel
        // band, so stripes never fill the cloth.
        const float wave = std::sin(q.y * 0.09f) * 10.0f + std::sin(q.y * 0.23f + 1.3f) * 5.0f;
        const float band = std::fmod(q.x + wave + 1000.0f, 34.0f);
        const float thick = 7.0f + 5.0f * std::sin(q.y * 0.05f + q.x * 0.02f);
        return band < thick ? stripe : base;
    };
}

Pattern camo(vec4 a, vec4 b, vec4 c) {
    return [=](vec2 q) {
        // Adds three waves of unlike length and direction so that the patches show no obvious
        // grid, then cuts the sum into three levels. Raising a threshold shrinks the colours above
        // it.
        const float n = std::sin(q.x * 0.07f) * std::cos(q.y * 0.06f) + std::sin((q.x + q.y) * 0.045f + 2.0f) * 0.8f +
                        std::cos(q.x * 0.13f - q.y * 0.05f) * 0.4f;
        return n > 0.55f ? c : n > -0.25f ? b : a;
    };
}

Pattern stars(vec4 base, vec4 star) {
    // The outline is computed once and copied into the returned function, which then only tests it
    // per pixel.
    const auto shape = starPoints({0, 0}, 9, 4, 5);
    return [=](vec2 q) {
        const vec2 cell = glm::floor(q / 36.0f);
        // One star sits in each 36 pixel cell, moved 6 pixels right in odd rows. Its centre is
        // then at 24 and its tip reaches at most 33, still inside the cell, so neighbouring cells
        // need no test. A bigger star or shift would be cut at the cell border.
        const vec2 c = cell * 36.0f + vec2(18.0f + 6.0f * std::fmod(cell.y, 2.0f), 18.0f);
        return glm::length(q - c) < 10.0f && polygon(q - c, shape) < 0 ? star : base;
    };
}

// Soft folds and a light from above, over any pattern.
vec4 lit(vec4 c, vec2 q, float top, float bottom) {
    // The floor of 1 prevents a division by zero when top and bottom coincide. Brightness goes
    // from 1.08 at the top to 0.86 at the bottom, with the folds adding or removing up to 0.06.
    const float t = (q.y - top) / std::max(bottom - top, 1.0f);
    const float fold = 0.06f * std::sin(q.x * 0.11f + q.y * 0.02f);
    return shade(c, 1.08f - 0.22f * t + fold);
}

struct Garment {
    Pattern cloth;
    vec4 trim;
};

// A gi jacket (or, with short sleeves, a fight shirt) seen from the front.
std::shared_ptr<Texture> top(int item, const Garment& g, bool gi) {
    // The zero is a fixed part of the name, so the number has two digits only for items 1 to 9.
    // The string matches the one used in registerCardPictures.
    Painter p(256, 256, "Textures/Shirt/Top0" + std::to_string(item));
    const vec4 rim = rgb(0.05f, 0.05f, 0.08f);
    const std::vector<vec2> body{{70, 62}, {104, 44}, {152, 44}, {186, 62}, {184, 226}, {72, 226}};
    const std::vector<vec2> leftSleeve = gi ? std::vector<vec2>{{72, 62}, {100, 50}, {80, 150}, {34, 172}, {16, 150}}
                                            : std::vector<vec2>{{72, 62}, {100, 50}, {88, 112}, {46, 124}, {34, 96}};
    std::vector<vec2> rightSleeve;
    // Mirrors the sleeve about x = 128, so 72 becomes 184. This reverses the direction of the
    // points, which polygon accepts.
    for (vec2 v : leftSleeve) rightSleeve.push_back({256 - v.x, v.y});
    // Taking the smallest distance joins body and sleeves into one shape. The rim then follows the
    // outer contour, with no dark line where a sleeve overlaps the body.
    auto shape = [&](vec2 q) {
        return std::min({polygon(q, body), polygon(q, leftSleeve), polygon(q, rightSleeve)});
    };
    auto cloth = [&](vec2 q) { return lit(g.cloth(q), q, 44, 226); };
    p.outlined({10, 38, 246, 232}, shape, cloth, rim, 5);
    // Lapels crossing into a V, and for a gi the belt.
    const vec4 trim = g.trim;
    p.bar({106, 46}, {140, 150}, 9, trim);
    p.bar({150, 46}, {128, 118}, 9, shade(trim, 0.85f));
    const std::vector<vec2> neck{{112, 44}, {144, 44}, {128, 92}};
    // This is translucent, so it darkens the cloth and lapels already painted there instead of
    // replacing them, and must come after them.
    p.fill({100, 40, 156, 110}, [&neck](vec2 q) { return polygon(q, neck); }, rgb(0.10f, 0.08f, 0.10f, 0.55f));
    if (gi) {
        p.fill({68, 170, 188, 200}, [](vec2 q) { return roundBox(q, {128, 186}, {58, 11}, 4); }, rgb(0.08f, 0.08f, 0.10f));
        p.bar({124, 190}, {108, 224}, 6, rgb(0.08f, 0.08f, 0.10f));
        p.bar({132, 190}, {150, 222}, 6, rgb(0.08f, 0.08f, 0.10f));
        // The knot comes last because it hides where the two belt ends start.
        p.disc({128, 186}, 9, rgb(0.14f, 0.14f, 0.18f));
    } else {
        p.bar({74, 222}, {182, 222}, 5, trim);  // a hem
    }
    return p.done();
}

// Fight shorts (or long gi trousers) seen from the front.
std::shared_ptr<Texture> bottom(int item, const Garment& g, bool longLegs) {
    Painter p(256, 256, "Textures/Trouser/Bottom0" + std::to_string(item));
    const vec4 rim = rgb(0.05f, 0.05f, 0.08f);
    const float foot = longLegs ? 240.0f : 186.0f;
    // The legs overlap by a few pixels at the waist (x 126 to 130) and meet at (128, 120), so
    // their union has no gap above the crotch. Only the foot height differs between shorts and
    // trousers.
    const std::vector<vec2> left{{56, 62}, {130, 62}, {128, 120}, {124, foot}, {60, foot}, {50, 110}};
    const std::vector<vec2> right{{126, 62}, {200, 62}, {206, 110}, {196, foot}, {132, foot}, {128, 120}};
    auto shape = [&](vec2 q) { return std::min(polygon(q, left), polygon(q, right)); };
    auto cloth = [&](vec2 q) { return lit(g.cloth(q), q, 44, foot); };
    p.outlined({40, 30, 216, foot + 4}, shape, cloth, rim, 5);
    // The waistband with its drawstring, and a stripe down each side.
    p.outlined({48, 30, 208, 76}, [](vec2 q) { return roundBox(q, {128, 52}, {76, 16}, 6); },
               [&](vec2 q) { return lit(g.trim, q, 36, 68); }, rim, 4);
    p.bar({120, 58}, {112, 84}, 3, rgb(1, 1, 1));
    p.bar({136, 58}, {144, 84}, 3, rgb(1, 1, 1));
    if (!longLegs) {
        p.bar({58, 76}, {62, foot - 8}, 5, g.trim);
        p.bar({198, 76}, {194, foot - 8}, 5, g.trim);
    }
    return p.done();
}

// Item i of each kind; the first box gives the last item, so it is the showiest.
std::shared_ptr<Texture> clothing(bool isTop, int i) {
    const vec4 white = rgb(0.96f, 0.96f, 0.94f), black = rgb(0.10f, 0.10f, 0.12f), red = rgb(0.82f, 0.12f, 0.12f);
    const vec4 gold = rgb(1.0f, 0.78f, 0.22f), blue = rgb(0.15f, 0.32f, 0.80f), green = rgb(0.18f, 0.55f, 0.25f);
    if (isTop) {
        // i counts from 0, while the number handed on counts from 1. The default case takes 5 and
        // anything else outside 0 to 4.
        switch (i) {
            case 0: return top(1, {[=](vec2) { return white; }, black}, true);
            case 1: return top(2, {[=](vec2) { return black; }, red}, true);
            case 2: return top(3, {stripes(blue, white, 22, 5, 0), white}, true);
            case 3: return top(4, {stripes(red, gold, 40, 12, 0.8f), gold}, false);
            case 4: return top(5, {camo(rgb(0.20f, 0.30f, 0.16f), rgb(0.36f, 0.44f, 0.22f), rgb(0.55f, 0.50f, 0.30f)), black}, false);
            default: return top(6, {tiger(gold, black), black}, true);
        }
    }
    switch (i) {
        case 0: return bottom(1, {[=](vec2) { return red; }, white}, false);
        case 1: return bottom(2, {stars(blue, white), red}, false);
        case 2: return bottom(3, {stripes(black, gold, 30, 6, 0), gold}, false);
        case 3: return bottom(4, {[=](vec2) { return white; }, white}, true);
        case 4: return bottom(5, {stripes(green, rgb(0.12f, 0.40f, 0.18f), 16, 8, -1.0f), white}, false);
        default: return bottom(6, {tiger(rgb(0.55f, 0.20f, 0.80f), black), gold}, false);
    }
}

// ---- the screens' dressing -------------------------------------------------

std::shared_ptr<Texture> padlock() {
    Painter p(128, 128, "Textures/Cards/Lock");
    const vec4 rim = rgb(0.05f, 0.05f, 0.08f), steel = rgb(0.80f, 0.82f, 0.88f);
    // With y downwards, the sweep from pi to 2 pi is the upper half of the circle. The steel
    // stroke of 8 over a rim of 12 leaves 4 pixels of dark on each side.
    p.arc({64, 56}, 26, kPi, 2 * kPi, 12, 12, rim);
    p.arc({64, 56}, 26, kPi, 2 * kPi, 8, 8, steel);
    p.bar({38, 56}, {38, 66}, 12, rim);
    p.bar({90, 56}, {90, 66}, 12, rim);
    p.bar({38, 56}, {38, 66}, 8, steel);
    p.bar({90, 56}, {90, 66}, 8, steel);
    auto body = [](vec2 q) { return roundBox(q, {64, 88}, {40, 30}, 10); };
    // The body follows the shackle and covers the lower ends of its legs, which reach past the
    // body's top edge at y 58.
    p.outlined({20, 54, 108, 124}, body, [](vec2 q) { return mixed(rgb(1.0f, 0.84f, 0.30f), rgb(0.80f, 0.52f, 0.10f), (q.y - 58) / 60.0f); },
               rim, 4);
    p.disc({64, 84}, 9, rim);
    p.bar({64, 86}, {64, 104}, 5, rim);
    return p.done();
}

std::shared_ptr<Texture> tick() {
    Painter p(128, 128, "Textures/Cards/Claimed");
    p.disc({64, 64}, 60, rgb(0.05f, 0.18f, 0.08f));
    p.fill({0, 0, 128, 128}, [](vec2 q) { return circle(q, {64, 64}, 54); },
           [](vec2 q) { return mixed(rgb(0.40f, 0.88f, 0.40f), rgb(0.10f, 0.55f, 0.20f), q.y / 128.0f); });
    // Both strokes share the point (56, 86), where their round ends merge into a clean corner.
    p.bar({38, 66}, {56, 86}, 9, rgb(1, 1, 1));
    p.bar({56, 86}, {92, 44}, 9, rgb(1, 1, 1));
    return p.done();
}

// Soft rays of light around a reward.
std::shared_ptr<Texture> rays() {
    Painter p(256, 256, "Textures/Rewards/Rays");
    const vec2 c(128, 128);
    p.fill({0, 0, 256, 256}, [c](vec2 q) { return glm::length(q - c) - 126.0f; }, [c](vec2 q) {
        const float d = glm::length(q - c) / 126.0f;
        const float a = std::atan2(q.y - c.y, q.x - c.x);
        // The cosine makes 12 rays. The factor must be a whole number, or a seam would show where
        // atan2 jumps from pi to -pi.
        const float ray = 0.5f + 0.5f * std::cos(a * 12.0f);
        // The squared falloff reaches zero at the rim, so the circle has no visible border.
        // Halfway out the glow is 0.25: a ray's centre gets alpha 0.25 and the gap between rays
        // about 0.09.
        const float glow = (1.0f - d) * (1.0f - d);
        return vec4(1.0f, 0.92f, 0.55f, std::clamp(glow * (0.35f + 0.65f * ray * ray), 0.0f, 1.0f));
    });
    return p.done();
}

// The treasure chest of the card alert: its base, and its lid drawn apart so it can open.
std::shared_ptr<Texture> chestBase() {
    Painter p(256, 160, "Textures/Chest/Base");
    const vec4 rim = rgb(0.10f, 0.05f, 0.03f), wood = rgb(0.62f, 0.34f, 0.14f), band = rgb(1.0f, 0.76f, 0.22f);
    auto box = [](vec2 q) { return roundBox(q, {128, 84}, {118, 70}, 10); };
    p.outlined({4, 8, 252, 158}, box, [&](vec2 q) {
        // Darkens 2.5 pixels out of every 34 to draw the joints between the planks.
        const float plank = std::fmod(q.y, 34.0f) < 2.5f ? 0.7f : 1.0f;
        return shade(wood, plank * (1.1f - 0.3f * (q.y - 14) / 140.0f));
    }, rim, 5);
    for (float x : {40.0f, 216.0f}) p.fill({x - 16, 10, x + 16, 156}, [x](vec2 q) { return roundBox(q, {x, 84}, {12, 70}, 3); }, band);
    p.fill({98, 10, 158, 80}, [](vec2 q) { return roundBox(q, {128, 40}, {24, 28}, 6); }, band);
    p.disc({128, 38}, 8, rim);
    p.bar({128, 40}, {128, 56}, 4, rim);
    return p.done();
}

std::shared_ptr<Texture> chestLid() {
    Painter p(256, 112, "Textures/Chest/Lid");
    const vec4 rim = rgb(0.10f, 0.05f, 0.03f), wood = rgb(0.66f, 0.37f, 0.16f), band = rgb(1.0f, 0.76f, 0.22f);
    auto lid = [](vec2 q) {
        const vec2 c(128, 112);
        // Dividing by the two radii turns the ellipse into a unit circle, and multiplying by 104
        // brings the result back to roughly pixels, which the soft edge and the 5 pixel rim depend
        // on. The maximum with q.y - 108 keeps just the part above that line, giving the lid its
        // flat bottom.
        const float dome = glm::length((q - c) / vec2(120.0f, 104.0f)) - 1.0f;
        return std::max(dome * 104.0f, q.y - 108.0f);
    };
    p.outlined({0, 0, 256, 112}, lid, [&](vec2 q) { return shade(wood, 1.2f - 0.4f * q.y / 112.0f); }, rim, 5);
    // The maximum of two distances is their overlap, so the metal bands are cut to the dome's
    // curve instead of sticking out above it. The strip along the bottom is cut in the same way
    // and covers the bands' feet.
    for (float x : {40.0f, 216.0f})
        p.fill({x - 16, 0, x + 16, 112}, [&](vec2 q) { return std::max(lid(q), std::abs(q.x - x) - 12.0f); }, band);
    p.fill({0, 92, 256, 112}, [&](vec2 q) { return std::max(lid(q), 94.0f - q.y); }, shade(band, 0.85f));
    return p.done();
}

// The mystery box of the map: a wrapped gift with a ribbon and a question mark.
std::shared_ptr<Texture> giftBox() {
    Painter p(256, 256, "Textures/MysteryBox");
    const vec4 rim = rgb(0.08f, 0.04f, 0.10f), paper = rgb(0.55f, 0.22f, 0.85f), ribbon = rgb(1.0f, 0.80f, 0.22f);
    auto box = [](vec2 q) { return roundBox(q, {128, 160}, {96, 84}, 10); };
    auto lid = [](vec2 q) { return roundBox(q, {128, 88}, {110, 24}, 10); };
    p.outlined({20, 60, 236, 250}, box, [&](vec2 q) { return shade(paper, 1.05f - 0.35f * (q.y - 76) / 170.0f); }, rim, 5);
    p.outlined({10, 56, 246, 120}, lid, shade(paper, 1.2f), rim, 5);
    // The ribbon crosses both box and lid, so it has to follow them.
    p.fill({100, 60, 156, 248}, [](vec2 q) { return roundBox(q, {128, 154}, {18, 92}, 2); }, ribbon);
    // The bow.
    p.fill({50, 0, 206, 72}, [](vec2 q) {
        // Each loop is an ellipse measured in units of its radii. The factor 22 below turns that
        // back into approximate pixels for the soft edge.
        const float l = glm::length((q - vec2(94, 40)) / vec2(40, 24)) - 1.0f;
        const float r = glm::length((q - vec2(162, 40)) / vec2(40, 24)) - 1.0f;
        return std::min(l, r) * 22.0f;
    }, ribbon);
    p.disc({128, 56}, 16, shade(ribbon, 0.85f));
    p.text("?", {128, 170}, 96, rgb(1, 1, 1), 200, rgb(0.2f, 0.05f, 0.3f, 0.8f));
    return p.done();
}

}  // namespace

// Returns a reference in both cases, so an out-of-range k yields a static empty string that
// outlives the call. Card 0 or kComboCards + 1 gives the empty name, which makes this usable
// without checking k first.
const std::string& comboCardName(int k) {
    static const std::string none;
    return k >= 1 && k <= kComboCards ? kCardNames[static_cast<std::size_t>(k - 1)] : none;
}

void registerCardPictures(engine::Resources& r) {
    // k is captured by value because the loop variable is gone by the time a stored function runs
    // later; a reference would dangle. The same holds for i below.
    for (int k = 1; k <= kComboCards; ++k) r.add<Texture>("Cards/" + std::to_string(k), [k] { return comboCard(k); });
    // Names use i + 1 and the painter takes i. Because clothing draws an index of 5 or more as
    // item six, raising kClothingItems past six needs new cases there, or the extra names show the
    // same garment.
    for (int i = 0; i < kClothingItems; ++i) {
        r.add<Texture>("Textures/Shirt/Top0" + std::to_string(i + 1), [i] { return clothing(true, i); });
        r.add<Texture>("Textures/Trouser/Bottom0" + std::to_string(i + 1), [i] { return clothing(false, i); });
    }
    r.add<Texture>("Textures/Cards/Lock", padlock);
    r.add<Texture>("Textures/Cards/Claimed", tick);
    r.add<Texture>("Textures/Rewards/Rays", rays);
    r.add<Texture>("Textures/Chest/Base", chestBase);
    r.add<Texture>("Textures/Chest/Lid", chestLid);
    r.add<Texture>("Textures/MysteryBox", giftBox);
}

}  // namespace content
