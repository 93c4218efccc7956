/*
 * Bakes still pieces below a root object into combined meshes in that root's space. A first pass
 * counts how many renderers use each material; a second sends each accepted piece either to its
 * shared material's mesh or to a lit or unlit colour mesh, and hides its renderer. Batch objects
 * are made only after that, because a palette's width, and so its UVs, is unknown until the last
 * colour is in.
 */
#include "content/StaticBatch.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include <glm/glm.hpp>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"

namespace content {

namespace {

using engine::GameObject;
using render::Mesh;
using render::MeshRenderer;

std::uint8_t toChannel(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// An object in the list counts as well as its descendants; null entries are skipped.
bool under(const GameObject& o, const std::vector<const GameObject*>& moving) {
    return std::any_of(moving.begin(), moving.end(), [&](const GameObject* m) { return m && (&o == m || o.isDescendantOf(m)); });
}

// Appends `part` placed by `place` (mirrored placements keep their triangles facing out).
void append(Mesh& into, const Mesh& part, const glm::mat4& place, const glm::vec2* uv) {
    const glm::mat3 linear(place);
    // The inverse transpose keeps normals perpendicular to stretched surfaces. It needs an
    // invertible matrix, which the caller's determinant check ensures.
    const glm::mat3 normals = glm::transpose(glm::inverse(linear));
    const bool mirrored = glm::determinant(linear) < 0.0f;
    const auto base = static_cast<std::uint32_t>(into.vertices.size());
    for (const auto& v : part.vertices) {
        const glm::vec3 n = normals * v.normal;
        const float length = glm::length(n);
        into.vertices.push_back({glm::vec3(place * glm::vec4(v.position, 1.0f)), length > 0.0f ? n / length : n,
                                 uv ? *uv : v.uv});
    }
    // A trailing incomplete triangle is dropped: 7 indices give two triangles. Mirroring reverses
    // the winding, so (0, 1, 2) is stored as (0, 2, 1).
    for (std::size_t i = 0; i + 2 < part.indices.size(); i += 3) {
        into.indices.push_back(base + part.indices[i]);
        into.indices.push_back(base + part.indices[mirrored ? i + 2 : i + 1]);
        into.indices.push_back(base + part.indices[mirrored ? i + 1 : i + 2]);
    }
}

// A colour's index in `colours` is its palette texel. Slots are added in vertex order, so a range
// ends where the next begins.
struct ColourBatch {
    std::shared_ptr<Mesh> mesh = std::make_shared<Mesh>();
    std::vector<glm::vec3> colours;
    std::vector<std::pair<std::size_t, std::size_t>> slots;  // vertex range start, colour slot
};

}  // namespace

BatchStats batchStaticPieces(GameObject& root, const std::vector<const GameObject*>& moving) {
    BatchStats stats;
    const glm::mat4 toRoot = glm::inverse(root.transform().localToWorld());
    ColourBatch colour[2];  // lit, unlit
    // Keyed by address for lookup, while the stored shared_ptr keeps the material alive. Address
    // order can differ between runs, so `sharedOrder` records the order of first use.
    std::map<const render::Material*, std::pair<std::shared_ptr<render::Material>, std::shared_ptr<Mesh>>> shared;
    std::vector<const render::Material*> sharedOrder;
    std::map<const render::Material*, int> users;
    const auto renderers = root.getComponentsInChildren<MeshRenderer>(true);
    // Counts renderers that the next loop skips too, so a material also used by a moving piece
    // still counts as shared.
    for (MeshRenderer* r : renderers)
        if (r->sharedMaterial) ++users[r->sharedMaterial.get()];

    for (MeshRenderer* r : renderers) {
        GameObject& o = r->gameObject();
        // Only pieces that are nothing but a drawn shape, shown now.
        if (!r->enabled() || !r->visible || !o.activeSelf() || !r->mesh || r->mesh->indices.empty() ||
            !r->sharedMaterial || under(o, moving) || o.components().size() != 1 || !o.children().empty())
            continue;
        const render::Material& m = *r->sharedMaterial;
        if (m.transparent) continue;
        const glm::mat4 place = toRoot * o.transform().localToWorld();
        // A piece flattened on one axis has determinant 0 and no usable inverse for its normals,
        // so it stays drawn on its own. A uniform scale of 0.00005 gives about 1.25e-13 and is
        // skipped too.
        if (!std::isfinite(glm::determinant(glm::mat3(place))) || std::abs(glm::determinant(glm::mat3(place))) < 1e-12f)
            continue;
        if (users[&m] > 1) {
            auto [it, fresh] = shared.try_emplace(&m);
            if (fresh) {
                it->second = {r->sharedMaterial, std::make_shared<Mesh>()};
                sharedOrder.push_back(&m);
            }
            append(*it->second.second, *r->mesh, place, nullptr);
        } else if (!m.mainTexture && m.color.a >= 1.0f && r->sharedMaterial.use_count() == 1) {
            // A colour nobody else holds on to, so nobody changes it later.
            ColourBatch& b = colour[m.unlit ? 1 : 0];
            const glm::vec3 c(m.color);
            auto slot = std::find(b.colours.begin(), b.colours.end(), c);
            if (slot == b.colours.end()) slot = b.colours.insert(b.colours.end(), c);
            // Taken before the append, so the vertex count is this piece's first vertex. The UVs
            // it brings along are overwritten later.
            b.slots.emplace_back(b.mesh->vertices.size(), static_cast<std::size_t>(slot - b.colours.begin()));
            append(*b.mesh, *r->mesh, place, nullptr);
        } else {
            continue;
        }
        r->visible = false;
        ++stats.merged;
    }

    auto& world = root.world();
    auto add = [&](const std::string& name, std::shared_ptr<Mesh> mesh, std::shared_ptr<render::Material> material) {
        mesh->name = name;
        auto& o = world.create(name, &root);
        auto& r = o.addComponent<MeshRenderer>();
        r.mesh = std::move(mesh);
        r.sharedMaterial = std::move(material);
        ++stats.batches;
    };
    // Index 0 is the lit batch and 1 the unlit one, so a nonzero `lit` picks the unlit names.
    for (int lit = 0; lit < 2; ++lit) {
        ColourBatch& b = colour[lit];
        if (b.mesh->vertices.empty()) continue;
        // One texel per colour, read at its centre without filtering.
        auto palette = std::make_shared<render::Texture>();
        palette->name = "BatchPalette";
        palette->width = static_cast<int>(b.colours.size());
        palette->height = 1;
        palette->rgba.assign(b.colours.size() * 4, 255);
        for (std::size_t i = 0; i < b.colours.size(); ++i)
            for (int c = 0; c < 3; ++c) palette->rgba[i * 4 + static_cast<std::size_t>(c)] = toChannel(b.colours[i][c]);
        palette->smooth = false;
        palette->mipmaps = false;
        palette->repeat = false;
        for (std::size_t k = 0; k < b.slots.size(); ++k) {
            const std::size_t end = k + 1 < b.slots.size() ? b.slots[k + 1].first : b.mesh->vertices.size();
            // With 4 colours, slot 1 reads u = 1.5 / 4 = 0.375, the middle of the second texel.
            const glm::vec2 uv{(static_cast<float>(b.slots[k].second) + 0.5f) / static_cast<float>(palette->width), 0.5f};
            for (std::size_t v = b.slots[k].first; v < end; ++v) b.mesh->vertices[v].uv = uv;
        }
        auto material = std::make_shared<render::Material>();
        material->name = lit ? "BatchUnlit" : "BatchLit";
        material->mainTexture = std::move(palette);
        material->unlit = lit == 1;
        add(lit ? "Batch Unlit" : "Batch Lit", b.mesh, std::move(material));
    }
    for (const render::Material* key : sharedOrder) {
        // The batch gets the same material object, not a copy, so later changes to it still show.
        auto& [material, mesh] = shared[key];
        add("Batch " + (material->name.empty() ? std::string("Shared") : material->name), mesh, material);
    }
    return stats;
}

}  // namespace content
