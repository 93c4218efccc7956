// Rect layout with scaled widgets: a scale shrinks or grows the widget and
// its whole branch about the widget's pivot, as a dialog growing in needs.
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Widgets.h"

namespace {

TEST(Layout, AScaledWidgetScalesItsBranchAboutItsPivot) {
    engine::Engine engine(engine::EngineOptions::inMemory());
    auto& canvas = engine.world().create("Canvas");
    canvas.addComponent<ui::Canvas>();
    canvas.addComponent<ui::RectTransform>().stretch();
    auto& body = engine.world().create("Body", &canvas);
    body.addComponent<ui::RectTransform>().place({0.5f, 0.5f}, {0, 0}, {400, 200});
    auto& child = engine.world().create("Child", &body);
    child.addComponent<ui::RectTransform>().place({0.5f, 0.5f}, {100, 0}, {100, 100});
    const glm::vec2 screen(1280, 720);

    struct Case {
        float scale;
        ui::Rect body, child;
    };
    const Case cases[] = {
        {1.0f, {440, 260, 400, 200}, {690, 310, 100, 100}},
        {0.5f, {540, 310, 200, 100}, {665, 335, 50, 50}},
        {0.0f, {640, 360, 0, 0}, {640, 360, 0, 0}},
    };
    for (const auto& c : cases) {
        body.transform().localScale = glm::vec3(c.scale);
        const ui::Rect b = ui::screenRect(body, screen), k = ui::screenRect(child, screen);
        EXPECT_FLOAT_EQ(b.x, c.body.x) << c.scale;
        EXPECT_FLOAT_EQ(b.y, c.body.y) << c.scale;
        EXPECT_FLOAT_EQ(b.w, c.body.w) << c.scale;
        EXPECT_FLOAT_EQ(b.h, c.body.h) << c.scale;
        EXPECT_FLOAT_EQ(k.x, c.child.x) << c.scale;
        EXPECT_FLOAT_EQ(k.y, c.child.y) << c.scale;
        EXPECT_FLOAT_EQ(k.w, c.child.w) << c.scale;
        EXPECT_FLOAT_EQ(k.h, c.child.h) << c.scale;
    }
}

}  // namespace
