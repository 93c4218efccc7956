#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "OffscreenFixture.h"

namespace render::test {
namespace {

class SceneDrawing : public OffscreenTest {
protected:
    glm::vec2 middle() const { return glm::vec2(size()) * 0.5f; }
};

// Quads are single-sided: seen from the back they vanish, and mirroring one
// with a negative scale must not turn it inside out.
TEST_F(SceneDrawing, QuadsShowOnlyTheirFrontEvenWhenMirrored) {
    struct Case {
        const char* name;
        glm::vec3 scale, euler;
        bool visible;
    };
    const Case cases[] = {
        {"facing the camera", {1, 1, 1}, {0, 0, 0}, true},
        {"mirrored sideways", {-1, 1, 1}, {0, 0, 0}, true},
        {"mirrored twice", {-1, -1, 1}, {0, 0, 0}, true},
        {"turned away", {1, 1, 1}, {0, 180, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshEngine();
        camera({0, 0, -5});
        auto& quad = shape("Quad", Mesh::quad({2, 2}), {0, 0, 0}, {1, 1, 1, 1}, true);
        quad.transform().localScale = c.scale;
        quad.transform().setLocalEulerAngles(c.euler);
        frame();
        EXPECT_EQ(near(at(middle()), {1, 1, 1}), c.visible);
    }
}

// Transparent objects blend back to front whatever their order in the scene.
TEST_F(SceneDrawing, TransparentMeshesBlendFarthestFirst) {
    camera({0, 0, -5});
    shape("Backing", Mesh::quad({4, 4}), {0, 0, 3}, {1, 1, 1, 1}, true);
    auto& nearRed = shape("Near", Mesh::quad({2, 2}), {0, 0, 0}, {1, 0, 0, 0.5f}, true);
    auto& farBlue = shape("Far", Mesh::quad({2, 2}), {0, 0, 1}, {0, 0, 1, 0.5f}, true);
    nearRed.material().transparent = farBlue.material().transparent = true;
    frame();
    // White, then blue at half (.5, .5, 1), then red at half; the other order gives (.5, .25, .75).
    EXPECT_TRUE(near(at(middle()), {0.75f, 0.25f, 0.5f}, 4));
    // Opaque geometry in front hides transparent geometry behind it.
    shape("Wall", Mesh::quad({4, 4}), {0, 0, -1}, {0, 1, 0, 1}, true);
    frame();
    EXPECT_TRUE(near(at(middle()), {0, 1, 0}));
}

TEST_F(SceneDrawing, FogFadesDistantObjectsToItsColour) {
    camera({0, 0, 0});
    shape("Near", Mesh::quad({1, 1}), {-0.6f, 0, 5}, {1, 1, 1, 1}, true);
    shape("Far", Mesh::quad({40, 40}), {20, 0, 100}, {1, 1, 1, 1}, true);
    auto& settings = engine_->service<Environment>().settings;
    settings.fog = true;
    settings.fogColor = {0.5f, 0.0f, 0.5f, 1.0f};
    settings.fogStart = 10.0f;
    settings.fogEnd = 60.0f;
    frame();
    const glm::vec2 nearAt = middle() - glm::vec2(100, 0), farAt = middle() + glm::vec2(200, 0);
    EXPECT_TRUE(near(at(nearAt), {1, 1, 1})) << "inside fogStart";
    EXPECT_TRUE(near(at(farAt), {0.5f, 0.0f, 0.5f})) << "past fogEnd";
    settings.fog = false;
    frame();
    EXPECT_TRUE(near(at(farAt), {1, 1, 1}));
}

TEST_F(SceneDrawing, LightingShadesFacesByTheirAngleToTheLight) {
    camera({0, 0, -5});
    shape("Wall", Mesh::quad({4, 4}), {0, 0, 0}, {0.6f, 0.6f, 0.6f, 1});
    auto& settings = engine_->service<Environment>().settings;
    settings.ambientColor = glm::vec3(0.2f);
    auto brightness = [&](glm::vec3 lightDirection) {
        settings.lightDirection = lightDirection;
        frame();
        const Pixel p = at(middle());
        return p.r + p.g + p.b;
    };
    const int facing = brightness({0, 0, 1}), grazing = brightness({1, 0, 0.2f}), behind = brightness({0, 0, -1});
    EXPECT_GT(facing, grazing + 60);
    EXPECT_GT(grazing, behind);
    EXPECT_GT(behind, 3 * 0.6f * 0.2f * 255 - 6) << "ambient never goes away";
}

// The picture on screen follows the game's texture: changed pixels show once
// the version is bumped, and dropped textures and meshes free their GPU copies.
TEST_F(SceneDrawing, CachesFollowTheGamesMeshesAndTextures) {
    camera({0, 0, -5});
    auto picture = Texture::solid(4, 4, 0xff0000ffu, "swatch");
    auto& quad = shape("Quad", Mesh::quad({2, 2}), {0, 0, 0}, {1, 1, 1, 1}, true);
    quad.material().mainTexture = picture;
    frame();
    EXPECT_TRUE(near(at(middle()), {1, 0, 0}));
    const auto meshes = renderer_->stats().cachedMeshes, textures = renderer_->stats().cachedTextures;

    auto green = Texture::solid(4, 4, 0x00ff00ffu);
    picture->rgba = green->rgba;
    picture->touch();
    frame();
    EXPECT_TRUE(near(at(middle()), {0, 1, 0}));

    // Bad pixel data draws as plain white rather than failing.
    picture->rgba.resize(3);
    picture->touch();
    frame();
    EXPECT_TRUE(near(at(middle()), {1, 1, 1}));

    world().destroy(&quad.gameObject());
    picture.reset();
    frame();
    EXPECT_EQ(renderer_->stats().cachedMeshes, meshes - 1);
    EXPECT_EQ(renderer_->stats().cachedTextures, textures - 1);
}

TEST_F(SceneDrawing, MainTextureOffsetAndScaleMoveThePicture) {
    camera({0, 0, -5});
    // Left half red, right half blue.
    auto halves = Texture::solid(2, 1, 0xff0000ffu);
    halves->rgba[4] = 0;
    halves->rgba[6] = 255;
    halves->smooth = false;
    auto& quad = shape("Quad", Mesh::quad({4, 4}), {0, 0, 0}, {1, 1, 1, 1}, true);
    quad.material().mainTexture = halves;
    frame();
    const glm::vec2 left = middle() - glm::vec2(60, 0), right = middle() + glm::vec2(60, 0);
    EXPECT_TRUE(near(at(left), {1, 0, 0}));
    EXPECT_TRUE(near(at(right), {0, 0, 1}));
    quad.material().setTextureOffset("_MainTex", {0.5f, 0.0f});
    frame();
    EXPECT_TRUE(near(at(left), {0, 0, 1}));
    EXPECT_TRUE(near(at(right), {1, 0, 0}));
    quad.material().mainTextureOffset = {0.0f, 0.0f};
    quad.material().mainTextureScale = {0.5f, 1.0f};  // the red half stretched over all of it
    frame();
    EXPECT_TRUE(near(at(right), {1, 0, 0}));
}

// A fresh renderer warms up its draw states in the frames after its first,
// drawing a pixel before each frame's clear: every frame during the warm-up
// must be the picture drawn after it (the bottom-left pixel, where the
// warm-up draws, under an opaque mesh, a transparent one and a UI box alike),
// the warm-up's mesh and textures stay out of the caches, and GL sees no error.
TEST_F(SceneDrawing, WarmUpLeavesEveryFrameAsItWouldBe) {
    std::string error;
    auto fresh = Renderer::create(&error);
    ASSERT_TRUE(fresh) << error;
    ASSERT_GT(fresh->warmUpLeft(), 0u);
    camera({0, 0, -5});
    shape("Wall", Mesh::quad({40, 40}), {0, 0, 2}, {0.2f, 0.6f, 0.9f, 1.0f});
    auto& glass = shape("Glass", Mesh::quad({40, 40}), {0, 0, 0}, {1.0f, 0.3f, 0.1f, 0.4f}, true);
    glass.material().transparent = true;
    auto& corner = rect(canvas(), "Corner", {0, 0}, {0, 0}, {60, 60});
    corner.addComponent<ui::Image>().color = {0.9f, 0.9f, 0.2f, 0.5f};
    auto draw = [&] {
        engine_->step(1.0f / 60.0f);
        window_->beginFrame();
        fresh->render(world(), size());
        Texture shot;
        EXPECT_TRUE(readFramebuffer(size(), shot));
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        return shot;
    };
    std::vector<Texture> during;
    std::vector<std::pair<std::size_t, std::size_t>> cached;
    for (int i = 0; i < 600 && (during.size() < 2 || fresh->warmUpLeft() > 0); ++i) {
        during.push_back(draw());
        cached.emplace_back(fresh->stats().cachedMeshes, fresh->stats().cachedTextures);
    }
    ASSERT_EQ(fresh->warmUpLeft(), 0u);
    const Texture after = draw();
    for (std::size_t i = 0; i < during.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i + 1));
        EXPECT_TRUE(during[i].rgba == after.rgba);
        EXPECT_EQ(cached[i], std::make_pair(fresh->stats().cachedMeshes, fresh->stats().cachedTextures));
    }
}

}  // namespace
}  // namespace render::test
