#include "platform/render/RenderTarget.h"

#include <gtest/gtest.h>

#include "OffscreenFixture.h"

namespace render::test {
namespace {

class RenderTargetTest : public OffscreenTest {};

// A portrait camera draws a fighter into a picture that a RawImage then shows,
// while the screen keeps its own camera's view.
TEST_F(RenderTargetTest, PortraitsShowOnScreenThroughARawImage) {
    camera({0, 0, -5});
    shape("Backdrop", Mesh::quad({20, 20}), {0, 0, 5}, {0, 1, 0, 1}, true);
    shape("Fighter", Mesh::box(), {0, 0, 100}, {1, 0, 0, 1}, true);
    auto& portraitCam = world().create("Portrait Camera");
    portraitCam.transform().localPosition = {0, 0, 97};
    auto& lens = portraitCam.addComponent<Camera>();
    lens.targetOnly = true;
    lens.clearColor = {0, 0, 1, 0};

    auto target = RenderTarget::create({160, 120});
    ASSERT_TRUE(target);
    engine_->step(1.0f / 60.0f);
    window_->beginFrame();
    auto portrait = target->capture(*renderer_, world(), lens);
    ASSERT_TRUE(portrait);
    EXPECT_EQ(portrait->width, 160);
    EXPECT_EQ(portrait->height, 120);
    auto texel = [&](int x, int y) { return &portrait->rgba[(static_cast<std::size_t>(y) * 160 + static_cast<std::size_t>(x)) * 4]; };
    EXPECT_EQ(texel(80, 60)[0], 255);  // the fighter, in the middle
    EXPECT_EQ(texel(80, 60)[1], 0);
    EXPECT_EQ(texel(2, 2)[2], 255);  // the portrait's own clear colour, transparent
    EXPECT_EQ(texel(2, 2)[3], 0);

    auto& ui = canvas();
    auto& frameObject = rect(ui, "Portrait", {0.0f, 1.0f}, {120, -90}, {160, 120});
    frameObject.addComponent<ui::RawImage>().texture = portrait;
    frame();
    EXPECT_TRUE(near(at(size() / 2), {0, 1, 0})) << "the screen camera's view";
    EXPECT_TRUE(near(at(120, size().y - 90), {1, 0, 0})) << "the portrait";
    EXPECT_TRUE(near(at(45, size().y - 35), {0, 1, 0})) << "the portrait's transparent corner";
}

}  // namespace
}  // namespace render::test
