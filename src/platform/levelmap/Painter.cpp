/*
 * Paints soft-edged shapes into a grid of float colours and turns the result into a byte texture.
 * Each shape is a signed distance function, negative inside and measured in pixels, which fill()
 * samples at pixel centres and converts to coverage. The covered colour then goes through blend(),
 * so later shapes lie over earlier ones and the order of calls decides what is on top. finish()
 * comes last: it spreads colour into the transparent rim, then clamps and rounds to bytes.
 */
#include "platform/levelmap/Painter.h"

#include <algorithm>
#include <cmath>

namespace levelmap {

float ellipseDistance(glm::vec2 p, glm::vec2 center, glm::vec2 radii) {
    // Good near the edge, which is all the softness needs.
    const glm::vec2 q = (p - center) / radii;
    // k is 1 on the edge, so k - 1 divided by the length of its gradient estimates the distance in
    // pixels. For a circle this is exact: radius 10 and a point 12 away give 0.2 / 0.1 = 2.
    const float k = glm::length(q);
    // The gradient has no direction at the centre and would divide by zero.
    if (k <= 0.0f) return -std::min(radii.x, radii.y);
    const glm::vec2 gradient = q / (radii * k);
    return (k - 1.0f) / std::max(glm::length(gradient), 1e-6f);
}

float segmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // Clamping t makes points beyond an end measure to that end, which rounds a capsule's caps. A
    // segment of no length acts as a single point.
    const float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * t));
}

float polygonDistance(glm::vec2 p, const std::vector<glm::vec2>& v) {
    float best = 1e9f;
    bool inside = false;
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
        best = std::min(best, segmentDistance(p, v[j], v[i]));
        // Counts crossings of a ray towards larger x; an odd number means inside. The paired >
        // tests count a shared corner once and skip level edges, so the division never meets a
        // zero height.
        if ((v[i].y > p.y) != (v[j].y > p.y) && p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
            inside = !inside;
    }
    return inside ? -best : best;
}

float roundedBoxDistance(glm::vec2 p, glm::vec2 center, glm::vec2 halfSize, float radius) {
    // Shrinks the box by the radius, then takes the radius off the distance to round the corners.
    // With half size (10, 5) and radius 2, the centre gives -3 - 2 = -5 and the square corner
    // about 0.83, so it is cut away.
    const glm::vec2 q = glm::abs(p - center) - halfSize + glm::vec2(radius);
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

std::vector<glm::vec2> starPoints(glm::vec2 center, float outer, float inner) {
    std::vector<glm::vec2> points;
    for (int i = 0; i < 10; ++i) {
        // Starts with an outer tip at the smallest y and turns 36 degrees a step, alternating
        // outer and inner points.
        const float angle = -1.5707963f + static_cast<float>(i) * 0.62831853f;
        const float r = i % 2 == 0 ? outer : inner;
        points.push_back(center + r * glm::vec2(std::cos(angle), std::sin(angle)));
    }
    return points;
}

glm::vec4 rgb(float r, float g, float b, float a) { return {r, g, b, a}; }

glm::vec4 shaded(glm::vec4 c, float factor) {
    const glm::vec3 base(c);
    // Below 1 darkens; above 1 moves towards white, reached at 2. A factor of 1.25 turns 0.4 into
    // 0.55. Alpha is kept.
    const glm::vec3 out = factor < 1.0f ? base * factor : glm::mix(base, glm::vec3(1.0f), factor - 1.0f);
    return {glm::clamp(out, glm::vec3(0.0f), glm::vec3(1.0f)), c.a};
}

Painter::Painter(int width, int height, glm::vec4 fill)
    : width_(std::max(1, width)), height_(std::max(1, height)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), fill) {}

void Painter::blend(int x, int y, glm::vec4 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || c.a <= 0.0f) return;
    glm::vec4& d = pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
    const float a = std::min(c.a, 1.0f);
    // Colours aren't premultiplied, so the weighted sum is divided by the combined alpha. Alpha
    // 0.5 over 0.5 gives 0.75, with two thirds of the colour from the new paint.
    const float out = a + d.a * (1.0f - a);
    if (out <= 0.0f) return;
    const glm::vec3 rgbOut = (glm::vec3(c) * a + glm::vec3(d) * d.a * (1.0f - a)) / out;
    d = {rgbOut, out};
}

glm::vec4 Painter::at(int x, int y) const {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
}

void Painter::fill(glm::vec2 min, glm::vec2 max, const Distance& distance, const Shade& shade) {
    // One pixel wider than the given box, to leave room for the soft edge, and cut to the canvas.
    // A box wholly outside leaves the loops empty.
    const int x0 = std::max(0, static_cast<int>(std::floor(min.x)) - 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(min.y)) - 1);
    const int x1 = std::min(width_ - 1, static_cast<int>(std::ceil(max.x)) + 1);
    const int y1 = std::min(height_ - 1, static_cast<int>(std::ceil(max.y)) + 1);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            // Coverage falls from 1 at half a pixel inside the edge to 0 at half a pixel outside,
            // with 0.5 on the edge itself.
            const float coverage = std::clamp(0.5f - distance(p), 0.0f, 1.0f);
            if (coverage <= 0.0f) continue;
            glm::vec4 c = shade(p);
            c.a *= coverage;
            blend(x, y, c);
        }
}

void Painter::fill(glm::vec2 min, glm::vec2 max, const Distance& distance, glm::vec4 color) {
    fill(min, max, distance, [color](glm::vec2) { return color; });
}

void Painter::ellipse(glm::vec2 center, glm::vec2 radii, glm::vec4 color) {
    ellipse(center, radii, [color](glm::vec2) { return color; });
}

void Painter::ellipse(glm::vec2 center, glm::vec2 radii, const Shade& shade) {
    fill(center - radii, center + radii, [=](glm::vec2 p) { return ellipseDistance(p, center, radii); }, shade);
}

void Painter::capsule(glm::vec2 a, glm::vec2 b, float radius, glm::vec4 color) {
    fill(glm::min(a, b) - glm::vec2(radius), glm::max(a, b) + glm::vec2(radius),
         [=](glm::vec2 p) { return segmentDistance(p, a, b) - radius; }, color);
}

void Painter::polygon(const std::vector<glm::vec2>& points, glm::vec4 color) {
    if (points.size() < 3) return;
    glm::vec2 lo = points.front(), hi = points.front();
    for (const auto& p : points) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // Holding points by reference is enough, since fill() finishes with the function before it
    // returns.
    fill(lo, hi, [&points](glm::vec2 p) { return polygonDistance(p, points); }, color);
}

void Painter::roundedBox(glm::vec2 center, glm::vec2 halfSize, float radius, glm::vec4 color) {
    roundedBox(center, halfSize, radius, [color](glm::vec2) { return color; });
}

void Painter::roundedBox(glm::vec2 center, glm::vec2 halfSize, float radius, const Shade& shade) {
    fill(center - halfSize, center + halfSize,
         [=](glm::vec2 p) { return roundedBoxDistance(p, center, halfSize, radius); }, shade);
}

// Transparent pixels take the colour of their painted neighbours, so that
// filtering at an edge blends towards the shape's colour and not to black.
static void bleedEdges(std::vector<glm::vec4>& px, int w, int h) {
    std::vector<char> known(px.size());
    for (std::size_t i = 0; i < px.size(); ++i) known[i] = px[i].a > 0.0f;
    for (int pass = 0; pass < 2; ++pass) {
        // New pixels are marked in a copy, so each pass grows the rim by exactly one pixel
        // whatever the scan direction. Two passes give two pixels.
        std::vector<char> nextKnown = known;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x);
                if (known[i]) continue;
                glm::vec3 sum(0.0f);
                float weight = 0.0f;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                        const std::size_t j = static_cast<std::size_t>(ny) * static_cast<std::size_t>(w) + static_cast<std::size_t>(nx);
                        if (!known[j]) continue;
                        sum += glm::vec3(px[j]);
                        weight += 1.0f;
                    }
                if (weight > 0.0f) {
                    // Alpha stays 0, so the borrowed colour shows only through filtering.
                    px[i] = {sum / weight, 0.0f};
                    nextKnown[i] = 1;
                }
            }
        known.swap(nextKnown);
    }
}

std::shared_ptr<render::Texture> Painter::finish(std::string name, bool repeat) {
    bleedEdges(pixels_, width_, height_);
    auto tex = std::make_shared<render::Texture>();
    tex->name = std::move(name);
    tex->width = width_;
    tex->height = height_;
    tex->repeat = repeat;
    tex->rgba.resize(pixels_.size() * 4);
    for (std::size_t i = 0; i < pixels_.size(); ++i) {
        // Shades may leave the 0 to 1 range, and blend() doesn't limit colour, so this clamp keeps
        // the bytes from wrapping.
        const glm::vec4 c = glm::clamp(pixels_[i], glm::vec4(0.0f), glm::vec4(1.0f));
        for (int k = 0; k < 4; ++k) tex->rgba[i * 4 + static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(std::lround(c[k] * 255.0f));
    }
    return tex;
}

}  // namespace levelmap
