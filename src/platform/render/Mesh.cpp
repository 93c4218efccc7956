#include "platform/render/Mesh.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace render {
namespace {

std::uint32_t addVertex(Mesh& m, glm::vec3 p, glm::vec3 n, glm::vec2 uv) {
    m.vertices.push_back({p, glm::normalize(n), uv});
    return static_cast<std::uint32_t>(m.vertices.size() - 1);
}

// Adds a triangle wound counter-clockwise when seen from the side `facing`
// points to. The world is left-handed, so that is the order whose plain cross
// product points away from the viewer. Slivers with no area are dropped.
void addTriangle(Mesh& m, std::uint32_t a, std::uint32_t b, std::uint32_t c, glm::vec3 facing) {
    const glm::vec3 pa = m.vertices[a].position, pb = m.vertices[b].position, pc = m.vertices[c].position;
    const glm::vec3 ab = pb - pa, ac = pc - pa;
    const glm::vec3 cross = glm::cross(ab, ac);
    if (glm::dot(cross, cross) <= 1e-12f * glm::dot(ab, ab) * glm::dot(ac, ac)) return;
    if (glm::dot(cross, facing) > 0.0f) std::swap(b, c);
    m.indices.insert(m.indices.end(), {a, b, c});
}

// A flat rectangle facing `normal`; `up` is the picture's up, and its right is
// the viewer's right when looking at the front.
void addQuad(Mesh& m, glm::vec3 center, glm::vec3 normal, glm::vec3 up, glm::vec2 half) {
    const glm::vec3 right = glm::cross(normal, up) * half.x;
    const glm::vec3 v = up * half.y;
    const auto i0 = addVertex(m, center - right - v, normal, {0, 0});
    const auto i1 = addVertex(m, center + right - v, normal, {1, 0});
    const auto i2 = addVertex(m, center + right + v, normal, {1, 1});
    const auto i3 = addVertex(m, center - right + v, normal, {0, 1});
    addTriangle(m, i0, i1, i2, normal);
    addTriangle(m, i0, i2, i3, normal);
}

// One ring of a surface of revolution about y, listed from top to bottom.
struct ProfilePoint {
    float radius;
    float y;
    glm::vec2 normal;  // (outwards, up)
    float v;           // texture v, 1 at the top
};

// Sweeps the profile around y. The seam column is doubled so u runs 0 to 1.
void addLathe(Mesh& m, const std::vector<ProfilePoint>& profile, int segments) {
    const auto first = static_cast<std::uint32_t>(m.vertices.size());
    const auto columns = static_cast<std::uint32_t>(segments + 1);
    for (const auto& p : profile)
        for (int j = 0; j <= segments; ++j) {
            const float phi = glm::two_pi<float>() * static_cast<float>(j) / static_cast<float>(segments);
            const glm::vec3 dir{std::cos(phi), 0.0f, std::sin(phi)};
            addVertex(m, {dir.x * p.radius, p.y, dir.z * p.radius},
                      {dir.x * p.normal.x, p.normal.y, dir.z * p.normal.x},
                      {static_cast<float>(j) / static_cast<float>(segments), p.v});
        }
    for (std::uint32_t i = 0; i + 1 < profile.size(); ++i)
        for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(segments); ++j) {
            const std::uint32_t up0 = first + i * columns + j, up1 = up0 + 1;
            const std::uint32_t lo0 = up0 + columns, lo1 = lo0 + 1;
            // Outward at this quad: the average of its corner normals.
            const glm::vec3 out = m.vertices[up0].normal + m.vertices[up1].normal + m.vertices[lo0].normal +
                                  m.vertices[lo1].normal;
            addTriangle(m, lo0, lo1, up1, out);
            addTriangle(m, lo0, up1, up0, out);
        }
}

// A flat disc at height y facing straight up or down.
void addDisc(Mesh& m, float radius, float y, float facing, int segments) {
    const glm::vec3 n{0.0f, facing, 0.0f};
    const auto center = addVertex(m, {0, y, 0}, n, {0.5f, 0.5f});
    const auto first = static_cast<std::uint32_t>(m.vertices.size());
    for (int j = 0; j < segments; ++j) {
        const float phi = glm::two_pi<float>() * static_cast<float>(j) / static_cast<float>(segments);
        const float c = std::cos(phi), s = std::sin(phi);
        addVertex(m, {c * radius, y, s * radius}, n, {0.5f + 0.5f * c, 0.5f + 0.5f * s});
    }
    for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(segments); ++j)
        addTriangle(m, center, first + j, first + (j + 1) % static_cast<std::uint32_t>(segments), n);
}

// Points on a quarter or half circle of the given radius, centred at height y,
// from polar angle a0 to a1 (0 is straight up).
void addArc(std::vector<ProfilePoint>& out, float radius, float y, float a0, float a1, int steps) {
    for (int i = 0; i <= steps; ++i) {
        const float a = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(steps);
        // Poles sit exactly on the axis so their slivers drop out.
        const float s = std::abs(std::sin(a)) < 1e-6f ? 0.0f : std::sin(a), c = std::cos(a);
        out.push_back({radius * s, y + radius * c, {s, c}, 0.0f});
    }
}

// Texture v by distance along the profile, 1 at the top and 0 at the bottom.
void assignV(std::vector<ProfilePoint>& profile) {
    std::vector<float> along(profile.size(), 0.0f);
    for (std::size_t i = 1; i < profile.size(); ++i)
        along[i] = along[i - 1] + glm::length(glm::vec2(profile[i].radius - profile[i - 1].radius, profile[i].y - profile[i - 1].y));
    const float total = along.back() > 0.0f ? along.back() : 1.0f;
    for (std::size_t i = 0; i < profile.size(); ++i) profile[i].v = 1.0f - along[i] / total;
}

std::shared_ptr<Mesh> named(const char* name) {
    auto m = std::make_shared<Mesh>();
    m->name = name;
    return m;
}

}  // namespace

std::shared_ptr<Mesh> Mesh::box(glm::vec3 size) {
    auto m = named("Box");
    const glm::vec3 h = glm::abs(size) * 0.5f;
    m->vertices.reserve(24);
    m->indices.reserve(36);
    addQuad(*m, {0, 0, -h.z}, {0, 0, -1}, {0, 1, 0}, {h.x, h.y});  // front, towards a default camera
    addQuad(*m, {0, 0, h.z}, {0, 0, 1}, {0, 1, 0}, {h.x, h.y});
    addQuad(*m, {h.x, 0, 0}, {1, 0, 0}, {0, 1, 0}, {h.z, h.y});
    addQuad(*m, {-h.x, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {h.z, h.y});
    addQuad(*m, {0, h.y, 0}, {0, 1, 0}, {0, 0, 1}, {h.x, h.z});
    addQuad(*m, {0, -h.y, 0}, {0, -1, 0}, {0, 0, -1}, {h.x, h.z});
    return m;
}

std::shared_ptr<Mesh> Mesh::sphere(float radius, int segments, int rings) {
    auto m = named("Sphere");
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    std::vector<ProfilePoint> profile;
    addArc(profile, radius, 0.0f, 0.0f, glm::pi<float>(), rings);
    assignV(profile);
    addLathe(*m, profile, segments);
    return m;
}

std::shared_ptr<Mesh> Mesh::capsule(float radius, float height, int segments) {
    auto m = named("Capsule");
    segments = std::max(segments, 3);
    const int capRings = std::max(2, segments / 4);
    const float body = std::max(0.0f, height - 2.0f * radius) * 0.5f;
    std::vector<ProfilePoint> profile;
    addArc(profile, radius, body, 0.0f, glm::half_pi<float>(), capRings);
    addArc(profile, radius, -body, glm::half_pi<float>(), glm::pi<float>(), capRings);
    assignV(profile);
    addLathe(*m, profile, segments);
    return m;
}

std::shared_ptr<Mesh> Mesh::cylinder(float radius, float height, int segments) {
    auto m = named("Cylinder");
    segments = std::max(segments, 3);
    const float h = height * 0.5f;
    addLathe(*m, {{radius, h, {1, 0}, 1.0f}, {radius, -h, {1, 0}, 0.0f}}, segments);
    addDisc(*m, radius, h, 1.0f, segments);
    addDisc(*m, radius, -h, -1.0f, segments);
    return m;
}

std::shared_ptr<Mesh> Mesh::plane(glm::vec2 size) {
    auto m = named("Plane");
    addQuad(*m, {0, 0, 0}, {0, 1, 0}, {0, 0, 1}, size * 0.5f);
    return m;
}

std::shared_ptr<Mesh> Mesh::quad(glm::vec2 size) {
    auto m = named("Quad");
    addQuad(*m, {0, 0, 0}, {0, 0, -1}, {0, 1, 0}, size * 0.5f);
    return m;
}

}  // namespace render
