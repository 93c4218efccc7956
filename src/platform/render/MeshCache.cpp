/*
 * Keeps GL buffers per mesh, keyed by the mesh's address. get() refreshes an entry through
 * upload(), and sweep() frees the entries of dead meshes through release(). Both helpers also work
 * on a GpuMesh held elsewhere. The GL context that made the buffers must be current for all of
 * this, the destructor included.
 */
#include "platform/render/MeshCache.h"

#include <algorithm>
#include <cstddef>

namespace render {

MeshCache::~MeshCache() {
    for (auto& [key, entry] : entries_) release(entry.gpu);
}

// The returned pointer survives later insertions, since unordered_map does not move its elements,
// but not the sweep() that erases its entry.
const GpuMesh* MeshCache::get(const std::shared_ptr<Mesh>& mesh) {
    if (!mesh) return nullptr;
    auto& entry = entries_[mesh.get()];
    // A new mesh may reuse a freed one's address: the weak pointer tells them apart.
    const bool same = !entry.source.expired() && entry.source.lock() == mesh;
    if (!same || entry.version != mesh->version) {
        entry.source = mesh;
        // Stored even if upload() rejects the mesh, so a malformed one is checked once per
        // version, not on each call.
        entry.version = mesh->version;
        upload(*mesh, entry.gpu);
    }
    return entry.gpu.indexCount > 0 ? &entry.gpu : nullptr;
}

void MeshCache::sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.source.expired()) {
            release(it->second.gpu);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

void MeshCache::upload(const Mesh& mesh, GpuMesh& gpu) {
    const auto vertexCount = mesh.vertices.size();
    // Whole triangles with indices below the vertex count: for 4 vertices, 0 1 2 0 2 3 passes and
    // any index of 4 fails.
    const bool valid = !mesh.indices.empty() && mesh.indices.size() % 3 == 0 &&
                       std::all_of(mesh.indices.begin(), mesh.indices.end(), [&](std::uint32_t i) { return i < vertexCount; });
    if (!valid) {
        release(gpu);
        return;
    }
    if (!gpu.vao) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vbo);
        glGenBuffers(1, &gpu.ebo);
    }
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCount * sizeof(Vertex)), mesh.vertices.data(), GL_STATIC_DRAW);
    // The vertex array records this binding, so it must be bound first and unbound before any
    // other element buffer is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, uv)));
    glBindVertexArray(0);
    gpu.indexCount = static_cast<GLsizei>(mesh.indices.size());
}

void MeshCache::release(GpuMesh& gpu) {
    if (gpu.vao) {
        glDeleteVertexArrays(1, &gpu.vao);
        glDeleteBuffers(1, &gpu.vbo);
        glDeleteBuffers(1, &gpu.ebo);
    }
    // Zeroed names make a second release() harmless and the next upload() generate new buffers.
    gpu = {};
}

}  // namespace render
