#pragma once
// An engine with the input service and a small set of controls on a 1280×720
// canvas: zones and sticks placed by their centres in canvas units from the
// bottom-left corner, y up. Pointers take SDL pixels, y down, as the service does.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/touch/Axes.h"
#include "platform/touch/TouchController.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Widgets.h"

namespace touchtest {

class TouchFixture : public ::testing::Test {
protected:
    static constexpr int kOrder = 5;

    TouchFixture()
        : engine(engine::EngineOptions::inMemory(1)),
          input(engine.service<input::Input>()),
          root(engine.world().create("Controls")) {
        root.addComponent<ui::Canvas>().sortingOrder = kOrder;
        root.addComponent<ui::RectTransform>().stretch();
        root.setTag(touch::TouchController::kTag);
        controls = &root.addComponent<touch::TouchController>();
    }

    engine::GameObject& box(engine::GameObject& parent, const std::string& name, glm::vec2 at, glm::vec2 size) {
        auto& o = engine.world().create(name, &parent);
        o.addComponent<ui::RectTransform>().place({0, 0}, at, size);
        return o;
    }
    // A zone with a half-transparent picture as its graphic.
    int zone(const std::string& name, glm::vec2 at, glm::vec2 size = {100, 100}, engine::GameObject* parent = nullptr) {
        auto& o = box(parent ? *parent : root, name, at, size);
        auto& z = o.addComponent<touch::TouchZone>();
        auto& graphic = engine.world().create("Graphic", &o);
        graphic.addComponent<ui::RectTransform>().stretch();
        graphic.addComponent<ui::Image>().color.a = 0.5f;
        z.graphic = graphic.ref();
        return controls->addZone(z);
    }
    // A stick whose rect is twice its radius across.
    int stick(glm::vec2 at, float radius = 80.0f) {
        auto& o = box(root, "Stick", at, glm::vec2(2 * radius));
        auto& s = o.addComponent<touch::TouchStick>();
        s.radius = radius;
        auto& graphic = engine.world().create("Graphic", &o);
        graphic.addComponent<ui::RectTransform>().stretch();
        graphic.addComponent<ui::Image>().color.a = 0.5f;
        s.graphic = graphic.ref();
        return controls->addStick(s);
    }
    engine::GameObject& object(int zoneIndex) { return controls->zone(zoneIndex)->gameObject(); }

    // SDL pixels of a canvas point (the canvas scales 1:1 at 1280×720).
    static glm::vec2 px(glm::vec2 at) { return {at.x, 720.0f - at.y}; }
    void step() { engine.step(1.0f / 60.0f); }
    float horizontal() { return touch::axis(engine, touch::kHorizontalAxis); }
    float vertical() { return touch::axis(engine, touch::kVerticalAxis); }

    engine::Engine engine;
    input::Input& input;
    engine::GameObject& root;
    touch::TouchController* controls = nullptr;
};

}  // namespace touchtest
