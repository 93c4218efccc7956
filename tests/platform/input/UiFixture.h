#pragma once
// An engine with the input service and helpers to lay out a 1280×720 canvas.
// Positions are canvas units from the screen centre, y up; clicks take SDL
// pixels, y down, as the service does.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Widgets.h"

namespace inputtest {

inline engine::EngineOptions quietOptions() {
    return engine::EngineOptions::inMemory(1);
}

class UiFixture : public ::testing::Test {
protected:
    static constexpr glm::vec2 kScreen{1280.0f, 720.0f};

    UiFixture() : engine(quietOptions()), input(engine.service<input::Input>()) {}

    engine::GameObject& canvas(int sortingOrder = 0) {
        auto& o = engine.world().create("Canvas");
        o.addComponent<ui::Canvas>().sortingOrder = sortingOrder;
        return o;
    }
    engine::GameObject& box(engine::GameObject& parent, const std::string& name, glm::vec2 position, glm::vec2 size) {
        auto& o = engine.world().create(name, &parent);
        o.addComponent<ui::RectTransform>().place({0.5f, 0.5f}, position, size);
        return o;
    }
    // A button with its picture; counts its clicks.
    ui::Button& button(engine::GameObject& parent, const std::string& name, glm::vec2 position,
                       glm::vec2 size = {200, 80}) {
        auto& o = box(parent, name, position, size);
        o.addComponent<ui::Image>();
        auto& b = o.addComponent<ui::Button>();
        b.onClick.bind("Test", name, [this, name] { clicks += name + ";"; });
        return b;
    }
    // A full-screen panel, as a modal dialog's background.
    engine::GameObject& panel(engine::GameObject& parent, float imageAlpha) {
        auto& o = engine.world().create("Panel", &parent);
        o.addComponent<ui::RectTransform>().stretch();
        o.addComponent<ui::Image>().color.a = imageAlpha;
        return o;
    }

    // The centre of an object in SDL pixels (y down).
    static glm::vec2 pixelOf(const engine::Component& c) {
        const glm::vec2 p = ui::screenRect(c.gameObject(), kScreen).center();
        return {p.x, kScreen.y - p.y};
    }
    void click(glm::vec2 px) {
        input.pointerDown(px);
        input.pointerUp(px);
    }
    void click(const engine::Component& c) { click(pixelOf(c)); }
    void press(SDL_Keycode key) {
        input.keyDown(key);
        input.keyUp(key);
    }
    void step() { engine.step(1.0f / 60.0f); }

    engine::Engine engine;
    input::Input& input;
    std::string clicks;  // names of clicked buttons in order, ';' after each
};

}  // namespace inputtest
