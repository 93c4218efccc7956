#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/render/UiPass.h"

namespace render {
namespace {

TEST(ScrollOffset, MovesContentByItsOverhangFromTheTopLeft) {
    engine::EngineOptions o = engine::EngineOptions::inMemory();
    engine::Engine e(o);
    auto& view = e.world().create("Scroll").addComponent<ui::ScrollView>();
    const glm::vec2 viewSize{200, 100}, contentSize{500, 400};  // overhang 300 x 300
    struct Case {
        glm::vec2 position;
        bool horizontal, vertical;
        glm::vec2 offset;
    };
    const Case cases[] = {
        {{0, 1}, true, true, {0, 0}},        // the start: top-left, unmoved
        {{0, 0}, true, true, {0, 300}},      // scrolled to the bottom: content moves up
        {{1, 1}, true, true, {-300, 0}},     // to the right end: content moves left
        {{0.5f, 0.5f}, true, true, {-150, 150}},
        {{1, 0}, false, true, {0, 300}},     // a vertical list ignores sideways scrolling
        {{1, 0}, true, false, {-300, 0}},
    };
    for (const Case& c : cases) {
        view.setNormalizedPosition(c.position);
        view.horizontal = c.horizontal;
        view.vertical = c.vertical;
        EXPECT_EQ(scrollOffset(view, viewSize, contentSize), c.offset) << c.position.x << "," << c.position.y;
    }
    // Content smaller than the view does not move.
    view.setNormalizedPosition({1, 0});
    view.horizontal = view.vertical = true;
    EXPECT_EQ(scrollOffset(view, viewSize, {100, 50}), glm::vec2(0.0f));
}

}  // namespace
}  // namespace render
