// Getting ahead of the game: a tree built switched off and put on the
// DrawAhead list is made ready over the frames before it shows (its texts'
// glyphs drawn into the pages, its pictures sent to the GPU, a big one in
// parts), so the frame that switches it on sends nothing new and draws it as
// it would have anyway.
#include <gtest/gtest.h>

#include "platform/render/DrawAhead.h"
#include "OffscreenFixture.h"

namespace render::test {
namespace {

class DrawingAhead : public OffscreenTest {};

TEST_F(DrawingAhead, ATreeBuiltSwitchedOffIsReadyByTheFrameItShows) {
    renderer_->setAheadBusyMs(1e9);  // this build draws slower than a player's
    for (int i = 0; i < 200 && renderer_->warmUpLeft() > 0; ++i) frame();
    ASSERT_EQ(renderer_->warmUpLeft(), 0u);
    camera({0, 0, -10});
    auto& root = canvas();
    auto& label = rect(root, "Label", {0.5f, 0.5f}, {0, 200}, {900, 120});
    auto& text = label.addComponent<ui::Text>();
    text.text = "Qwerty ZX 0987";
    text.fontSize = 61.0f;  // a size no other test draws: every glyph is new
    text.outline = true;
    // 300 x 300 texels, 360 KB: more than one frame's worth, so it goes in parts.
    auto& badge = rect(root, "Badge", {0.5f, 0.5f}, {0, -100}, {300, 300});
    auto picture = Texture::solid(300, 300, 0x2080e0ffu, "badge");
    picture->makeMipChain();
    badge.addComponent<ui::Image>().sprite = picture;
    root.setActive(false);
    auto& list = engine_->service<DrawAhead>();
    list.add(root);
    // A tree that goes away before it is ready just leaves the list.
    auto& gone = canvas();
    gone.setActive(false);
    list.add(gone);
    world().destroy(&gone);

    const std::size_t glyphsBefore = renderer_->stats().cachedGlyphs;
    int partsSent = 0;
    for (int i = 0; i < 6; ++i) {
        frame();
        if (renderer_->stats().textureUploads > 0) ++partsSent;
    }
    EXPECT_GT(renderer_->stats().cachedGlyphs, glyphsBefore);
    EXPECT_TRUE(list.trees().empty());
    EXPECT_EQ(renderer_->aheadLeft(), 0u);
    EXPECT_GE(partsSent, 1);

    const std::size_t glyphsReady = renderer_->stats().cachedGlyphs;
    root.setActive(true);
    frame();
    EXPECT_EQ(renderer_->stats().cachedGlyphs, glyphsReady);
    EXPECT_EQ(renderer_->stats().textureUploads, 0);
    const glm::vec2 centre = glm::vec2(size()) * 0.5f + glm::vec2(0, -100) * (static_cast<float>(size().y) / 720.0f);
    EXPECT_TRUE(near(at(centre), {0x20 / 255.0f, 0x80 / 255.0f, 0xe0 / 255.0f}, 4));
    // Text shows where the label is.
    const glm::vec2 labelAt = glm::vec2(size()) * 0.5f + glm::vec2(0, 200) * (static_cast<float>(size().y) / 720.0f);
    int lit = 0;
    for (int dx = -300; dx <= 300; dx += 2)
        if (at(labelAt + glm::vec2(dx, 0)).r > 200) ++lit;
    EXPECT_GT(lit, 5);
    renderer_->setAheadBusyMs(Renderer::kAheadBusyMs);
}

}  // namespace
}  // namespace render::test
