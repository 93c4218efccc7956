// A rect's own scale shrinks it about its pivot, and everything inside it.
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"

namespace {

void expectRect(const ui::Rect& r, float x, float y, float w, float h) {
    EXPECT_FLOAT_EQ(r.x, x);
    EXPECT_FLOAT_EQ(r.y, y);
    EXPECT_FLOAT_EQ(r.w, w);
    EXPECT_FLOAT_EQ(r.h, h);
}

TEST(Layout, AScaledRectShrinksAboutItsPivotAndTakesItsChildrenAlong) {
    engine::Engine e(engine::EngineOptions::inMemory());
    auto& world = e.world();
    auto& root = world.create("Canvas");
    root.addComponent<ui::Canvas>();
    root.addComponent<ui::RectTransform>().stretch();
    auto& box = world.create("Box", &root);
    auto& rt = box.addComponent<ui::RectTransform>();
    rt.place({0.5f, 0.5f}, {0, 0}, {400, 200});  // at the reference size: 440..840 by 260..460
    auto& child = world.create("Child", &box);
    child.addComponent<ui::RectTransform>().place({1, 1}, {-50, -50}, {100, 100});  // the box's top-right corner
    const glm::vec2 screen{ui::Canvas::kReferenceWidth, ui::Canvas::kReferenceHeight};

    struct Case {
        const char* name;
        glm::vec2 pivot;
        float scale;
        ui::Rect box, child;
    };
    const Case cases[] = {
        {"unscaled", {0.5f, 0.5f}, 1.0f, {440, 260, 400, 200}, {740, 360, 100, 100}},
        {"half, about the centre", {0.5f, 0.5f}, 0.5f, {540, 310, 200, 100}, {690, 360, 50, 50}},
        {"half, about the lower left", {0, 0}, 0.5f, {440, 260, 200, 100}, {590, 310, 50, 50}},
        {"doubled", {0.5f, 0.5f}, 2.0f, {240, 160, 800, 400}, {840, 360, 200, 200}},
        {"shrunk to nothing", {0.5f, 0.5f}, 0.0f, {640, 360, 0, 0}, {640, 360, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rt.pivot = c.pivot;
        // The pivot moves the rect; keep the unscaled rect in one place.
        rt.anchoredPosition = (c.pivot - glm::vec2(0.5f)) * rt.sizeDelta;
        box.transform().localScale = glm::vec3(c.scale);
        const ui::Rect b = ui::screenRect(box, screen), k = ui::screenRect(child, screen);
        expectRect(b, c.box.x, c.box.y, c.box.w, c.box.h);
        expectRect(k, c.child.x, c.child.y, c.child.w, c.child.h);
    }
    // A scaled canvas root and 3D objects under the UI do not scale rects.
    root.transform().localScale = glm::vec3(3.0f);
    box.transform().localScale = glm::vec3(1.0f);
    rt.pivot = {0.5f, 0.5f};
    rt.anchoredPosition = {0, 0};
    expectRect(ui::screenRect(box, screen), 440, 260, 400, 200);
}

}  // namespace
