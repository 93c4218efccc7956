#include "platform/render/Mesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <tuple>

namespace render {
namespace {

struct Shape {
    const char* name;
    std::function<std::shared_ptr<Mesh>()> make;
    bool closed;
    glm::vec3 halfExtent;  // expected bounds, centred on the origin
};

std::vector<Shape> shapes() {
    return {
        {"box", [] { return Mesh::box({2.0f, 4.0f, 6.0f}); }, true, {1.0f, 2.0f, 3.0f}},
        {"sphere", [] { return Mesh::sphere(1.5f, 24, 16); }, true, {1.5f, 1.5f, 1.5f}},
        {"capsule", [] { return Mesh::capsule(0.5f, 3.0f, 20); }, true, {0.5f, 1.5f, 0.5f}},
        {"short capsule is a sphere", [] { return Mesh::capsule(0.5f, 0.4f, 20); }, true, {0.5f, 0.5f, 0.5f}},
        {"cylinder", [] { return Mesh::cylinder(0.75f, 2.0f, 24); }, true, {0.75f, 1.0f, 0.75f}},
        {"plane", [] { return Mesh::plane({10.0f, 4.0f}); }, false, {5.0f, 0.0f, 2.0f}},
        {"quad", [] { return Mesh::quad({3.0f, 1.0f}); }, false, {1.5f, 0.5f, 0.0f}},
    };
}

glm::vec3 corner(const Mesh& m, std::size_t triangle, int k) { return m.vertices[m.indices[triangle * 3 + k]].position; }

using Key = std::tuple<long, long, long>;
Key key(glm::vec3 p) { return {std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)}; }

TEST(MeshBuilders, IndicesNormalsUvsAndBoundsAreSound) {
    for (const Shape& s : shapes()) {
        SCOPED_TRACE(s.name);
        const auto m = s.make();
        ASSERT_FALSE(m->indices.empty());
        ASSERT_EQ(m->indices.size() % 3, 0u);
        glm::vec3 lo(1e9f), hi(-1e9f);
        for (const auto& v : m->vertices) {
            EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
            EXPECT_TRUE(v.uv.x >= 0.0f && v.uv.x <= 1.0f && v.uv.y >= 0.0f && v.uv.y <= 1.0f);
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
        }
        for (auto i : m->indices) ASSERT_LT(i, m->vertices.size());
        for (int a = 0; a < 3; ++a) {
            EXPECT_NEAR(hi[a], s.halfExtent[a], 1e-4f);
            EXPECT_NEAR(lo[a], -s.halfExtent[a], 1e-4f);
        }
    }
}

// Front faces are counter-clockwise on screen. In the game's left-handed world
// that makes the plain cross product of a front face point away from the
// viewer, against the surface normal. Getting this wrong culls the shapes'
// outsides and shows their insides.
TEST(MeshBuilders, EveryTriangleFacesAlongItsNormals) {
    for (const Shape& s : shapes()) {
        SCOPED_TRACE(s.name);
        const auto m = s.make();
        for (std::size_t t = 0; t < m->indices.size() / 3; ++t) {
            const glm::vec3 a = corner(*m, t, 0), b = corner(*m, t, 1), c = corner(*m, t, 2);
            const glm::vec3 n = m->vertices[m->indices[t * 3]].normal + m->vertices[m->indices[t * 3 + 1]].normal +
                                m->vertices[m->indices[t * 3 + 2]].normal;
            const glm::vec3 cross = glm::cross(b - a, c - a);
            ASSERT_GT(glm::length(cross), 0.0f) << "sliver " << t;
            ASSERT_LT(glm::dot(cross, n), 0.0f) << "triangle " << t << " is wound backwards";
            if (s.closed) {
                ASSERT_GT(glm::dot(n, (a + b + c) / 3.0f), 0.0f) << "triangle " << t << " faces inwards";
            }
        }
    }
}

// Closed shapes have no holes: every edge is walked once each way by the two
// triangles that share it (positions compared, since seams duplicate vertices).
TEST(MeshBuilders, ClosedShapesHaveEveryEdgeSharedByTwoTriangles) {
    for (const Shape& s : shapes()) {
        if (!s.closed) continue;
        SCOPED_TRACE(s.name);
        const auto m = s.make();
        std::map<std::pair<Key, Key>, int> edges;
        for (std::size_t t = 0; t < m->indices.size() / 3; ++t)
            for (int k = 0; k < 3; ++k) ++edges[{key(corner(*m, t, k)), key(corner(*m, t, (k + 1) % 3))}];
        for (const auto& [edge, count] : edges) {
            ASSERT_EQ(count, 1) << "an edge is walked twice the same way";
            const auto back = edges.find({edge.second, edge.first});
            ASSERT_TRUE(back != edges.end() && back->second == 1) << "an open edge";
        }
    }
}

TEST(MeshBuilders, FlatShapesFaceTheirWayWithTextureUpright) {
    const auto box = Mesh::box();
    EXPECT_EQ(box->vertices.size(), 24u);
    EXPECT_EQ(box->indices.size(), 36u);
    struct Case {
        std::shared_ptr<Mesh> mesh;
        glm::vec3 normal;
        glm::vec3 textureUp;  // where v grows
    };
    for (const Case& c : {Case{Mesh::plane(), {0, 1, 0}, {0, 0, 1}}, Case{Mesh::quad(), {0, 0, -1}, {0, 1, 0}}}) {
        SCOPED_TRACE(c.mesh->name);
        for (const auto& v : c.mesh->vertices) {
            EXPECT_EQ(v.normal, c.normal);
            EXPECT_EQ(v.uv.y > 0.5f, glm::dot(v.position, c.textureUp) > 0.0f);
            // Seen from the front, u grows to the viewer's right: +x for both.
            EXPECT_EQ(v.uv.x > 0.5f, v.position.x > 0.0f);
        }
    }
}

TEST(MeshBuilders, DetailFollowsTheSegmentCounts) {
    const auto coarse = Mesh::sphere(0.5f, 8, 4), fine = Mesh::sphere(0.5f, 32, 16);
    EXPECT_LT(coarse->indices.size(), fine->indices.size());
    // Degenerate requests still make a closed, drawable shape.
    EXPECT_FALSE(Mesh::sphere(0.5f, 1, 1)->indices.empty());
    EXPECT_FALSE(Mesh::cylinder(0.5f, 1.0f, 0)->indices.empty());
}

}  // namespace
}  // namespace render
