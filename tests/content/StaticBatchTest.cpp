// The venues' static pieces merged into a few meshes: which pieces merge, and
// that the merged geometry stands exactly where the pieces stood, in the
// pieces' colours, facing the same way.
#include "content/StaticBatch.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/Engine.h"
#include "platform/render/MeshRenderer.h"

namespace {

using engine::GameObject;
using render::Mesh;
using render::MeshRenderer;

class StaticBatch : public ::testing::Test {
protected:
    engine::Engine e{engine::EngineOptions::inMemory(3)};
    GameObject& root = e.world().create("Stage");

    void SetUp() override {
        root.transform().localPosition = {3.0f, -1.0f, 2.0f};
        root.transform().setLocalEulerAngles({0.0f, 30.0f, 0.0f});
    }
    MeshRenderer& piece(const std::string& name, glm::vec4 color, GameObject* parent = nullptr) {
        auto& o = e.world().create(name, parent ? parent : &root);
        o.transform().localPosition = {1.0f, 2.0f, -4.0f};
        o.transform().setLocalEulerAngles({10.0f, 45.0f, 0.0f});
        auto& r = o.addComponent<MeshRenderer>();
        r.mesh = Mesh::box({1.0f, 2.0f, 0.5f});
        r.material().color = color;
        return r;
    }
    MeshRenderer* batch(const std::string& name) {
        auto* o = root.find(name);
        return o ? o->getComponent<MeshRenderer>() : nullptr;
    }
};

glm::vec3 worldOf(const MeshRenderer& r, std::size_t vertex) {
    return glm::vec3(r.transform().localToWorld() * glm::vec4(r.mesh->vertices[vertex].position, 1.0f));
}

// Which pieces merge: plain colours by lighting mode, shared materials by
// material; transparent, textured, held and moving pieces stay as they are.
TEST_F(StaticBatch, MergesPlainColoursAndSharedMaterialsAndLeavesTheRest) {
    auto& red = piece("Red", {0.8f, 0.1f, 0.1f, 1.0f});
    auto& blue = piece("Blue", {0.1f, 0.2f, 0.8f, 1.0f});
    auto& glow = piece("Glow", {1.0f, 0.9f, 0.6f, 1.0f});
    glow.material().unlit = true;
    auto& beam = piece("Beam", {1.0f, 1.0f, 1.0f, 0.1f});
    beam.material().transparent = true;
    auto& wall = piece("Wall", {1.0f, 1.0f, 1.0f, 1.0f});
    wall.material().mainTexture = render::Texture::solid(2, 2, 0x808080ffu);
    auto& held = piece("Held", {0.2f, 0.9f, 0.2f, 1.0f});
    const std::shared_ptr<render::Material> script = held.sharedMaterial;  // a script that recolours it
    auto& cage = e.world().create("Cage", &root);
    auto& bar = piece("Bar", {0.2f, 0.2f, 0.2f, 1.0f}, &cage);
    auto crowd = std::make_shared<render::Material>();
    crowd->name = "Crowd";
    crowd->mainTexture = render::Texture::solid(4, 4, 0xffffffffu);
    auto& panelA = piece("PanelA", {1, 1, 1, 1});
    auto& panelB = piece("PanelB", {1, 1, 1, 1});
    panelA.sharedMaterial = panelB.sharedMaterial = crowd;
    panelB.gameObject().transform().localPosition.x += 5.0f;

    const content::BatchStats stats = content::batchStaticPieces(root, {&cage});
    EXPECT_EQ(stats.merged, 5);   // red, blue, glow, two panels
    EXPECT_EQ(stats.batches, 3);  // lit, unlit, the crowd's

    struct Case { MeshRenderer* r; bool merged; };
    for (const Case c : {Case{&red, true}, {&blue, true}, {&glow, true}, {&panelA, true}, {&panelB, true},
                         {&beam, false}, {&wall, false}, {&held, false}, {&bar, false}})
        EXPECT_EQ(c.r->visible, !c.merged) << c.r->gameObject().name();

    MeshRenderer* lit = batch("Batch Lit");
    MeshRenderer* unlit = batch("Batch Unlit");
    MeshRenderer* shared = batch("Batch Crowd");
    ASSERT_TRUE(lit && unlit && shared);
    EXPECT_FALSE(lit->sharedMaterial->unlit);
    EXPECT_TRUE(unlit->sharedMaterial->unlit);
    EXPECT_EQ(shared->sharedMaterial, crowd) << "the crowd keeps its animated material";
    EXPECT_EQ(lit->mesh->vertices.size(), 2 * red.mesh->vertices.size());
    EXPECT_EQ(shared->mesh->indices.size(), 2 * panelA.mesh->indices.size());
}

// The batch stands where the pieces stood (the root moved and turned), and
// every vertex reads its own piece's colour from the palette's texel centre.
TEST_F(StaticBatch, KeepsEveryPiecesPlaceAndColour) {
    auto& red = piece("Red", {0.8f, 0.1f, 0.1f, 1.0f});
    auto& blue = piece("Blue", {0.1f, 0.2f, 0.8f, 1.0f});
    blue.gameObject().transform().localPosition = {-2.0f, 0.5f, 7.0f};
    content::batchStaticPieces(root, {});
    MeshRenderer* lit = batch("Batch Lit");
    ASSERT_NE(lit, nullptr);
    const auto& palette = lit->sharedMaterial->mainTexture;
    ASSERT_TRUE(palette && palette->width == 2 && !palette->smooth);
    const std::size_t n = red.mesh->vertices.size();
    for (std::size_t piece = 0; piece < 2; ++piece) {
        const MeshRenderer& original = piece == 0 ? red : blue;
        const glm::vec3 colour(original.sharedMaterial->color);
        for (std::size_t v = 0; v < n; ++v) {
            const glm::vec3 was = worldOf(original, v), now = worldOf(*lit, piece * n + v);
            ASSERT_LT(glm::length(was - now), 1e-4f) << original.gameObject().name() << " vertex " << v;
            const auto texel = static_cast<std::size_t>(lit->mesh->vertices[piece * n + v].uv.x * 2.0f);
            for (int c = 0; c < 3; ++c)
                ASSERT_NEAR(palette->rgba[texel * 4 + static_cast<std::size_t>(c)] / 255.0f, colour[c], 0.5f / 255.0f);
        }
    }
}

// A mirrored piece (negative scale) is drawn with its winding turned; baked,
// its triangles must still face the way its normals point.
TEST_F(StaticBatch, MirroredPiecesStillFaceOutwards) {
    auto& r = piece("Mirrored", {0.5f, 0.5f, 0.5f, 1.0f});
    r.gameObject().transform().localScale = {-1.0f, 1.0f, 1.0f};
    content::batchStaticPieces(root, {});
    MeshRenderer* lit = batch("Batch Lit");
    ASSERT_NE(lit, nullptr);
    // Each triangle's winding against its normal, as a plain (unmirrored) box has it.
    auto facing = [](const Mesh& m, std::size_t i) {
        const auto& a = m.vertices[m.indices[i]];
        const auto& b = m.vertices[m.indices[i + 1]];
        const auto& c = m.vertices[m.indices[i + 2]];
        return glm::dot(glm::cross(b.position - a.position, c.position - a.position), a.normal) > 0.0f;
    };
    const bool front = facing(*Mesh::box(), 0);
    const Mesh& m = *lit->mesh;
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) ASSERT_EQ(facing(m, i), front) << "triangle " << i / 3;
}

}  // namespace
