#pragma once
// Triangle meshes in memory and the procedural shapes the game is built from.
// The GPU copy is made by the renderer on first draw.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace render {

struct Vertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
};

// Triangles are wound counter-clockwise as seen from their front, in the
// game's left-handed world (+x right, +y up, +z forward); the renderer culls
// back faces.
struct Mesh {
    std::string name;
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    std::uint64_t version = 1;  // bump after changing the geometry

    void touch() { ++version; }

    // Shapes centred on the origin, unit-sized unless stated.
    static std::shared_ptr<Mesh> box(glm::vec3 size = glm::vec3(1.0f));
    static std::shared_ptr<Mesh> sphere(float radius = 0.5f, int segments = 24, int rings = 16);
    // A capsule along y: total height includes the two caps.
    static std::shared_ptr<Mesh> capsule(float radius = 0.5f, float height = 2.0f, int segments = 20);
    static std::shared_ptr<Mesh> cylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);
    // A plane in x-z facing +y, and a quad in x-y facing -z (towards a default camera).
    static std::shared_ptr<Mesh> plane(glm::vec2 size = glm::vec2(10.0f));
    static std::shared_ptr<Mesh> quad(glm::vec2 size = glm::vec2(1.0f));
};

}  // namespace render
