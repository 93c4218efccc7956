#pragma once
// GPU copies of meshes, made on first draw and refreshed when Mesh::version
// changes. Entries hold the mesh weakly: once the game drops a mesh, the next
// sweep frees its buffers.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include <epoxy/gl.h>

#include "platform/render/Mesh.h"

namespace render {

struct GpuMesh {
    GLuint vao = 0, vbo = 0, ebo = 0;
    GLsizei indexCount = 0;
};

class MeshCache {
public:
    MeshCache() = default;
    ~MeshCache();
    MeshCache(const MeshCache&) = delete;
    MeshCache& operator=(const MeshCache&) = delete;

    // The GPU copy, or none for an empty or malformed mesh (indices out of range).
    const GpuMesh* get(const std::shared_ptr<Mesh>& mesh);
    void sweep();
    std::size_t size() const { return entries_.size(); }

    // A GPU copy kept outside the cache, laid out as the cache's own (release it when done).
    static void upload(const Mesh& mesh, GpuMesh& gpu);
    static void release(GpuMesh& gpu);

private:
    struct Entry {
        std::weak_ptr<Mesh> source;
        std::uint64_t version = 0;
        GpuMesh gpu;
    };
    std::unordered_map<const Mesh*, Entry> entries_;
};

}  // namespace render
