#pragma once
// Rendered tests: one offscreen window and renderer for the whole suite (SDL's
// offscreen driver on llvmpipe), a fresh engine per test, and small helpers to
// build scenes and read pixels. Skips when no offscreen GL is available.
#include <gtest/gtest.h>
#include <dlfcn.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screenshot.h"
#include "platform/render/Window.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"

namespace render::test {

struct Pixel {
    int r, g, b, a;
};

class OffscreenTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Mesa's software driver leaves a small allocation behind when it is
        // unloaded at video shutdown; kept loaded, the leak checker can name it
        // and the suppression list covers it.
        dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_NOW | RTLD_NODELETE);
        std::string error;
        window_ = Window::create(WindowMode::Offscreen, &error);
        if (!window_) {
            skipReason_ = "no offscreen window: " + error;
            return;
        }
        renderer_ = Renderer::create(&error);
        if (!renderer_) {
            skipReason_ = "no renderer: " + error;
            window_.reset();
        }
    }
    static void TearDownTestSuite() {
        renderer_.reset();
        window_.reset();
    }
    void SetUp() override {
        if (!window_) GTEST_SKIP() << skipReason_;
        freshEngine();
    }
    // A new, empty engine (table-driven tests start each case from one).
    void freshEngine() {
        engine_.reset();
        engine::EngineOptions o = engine::EngineOptions::inMemory();
        engine_ = std::make_unique<engine::Engine>(o);
    }

    engine::World& world() { return engine_->world(); }
    glm::ivec2 size() const { return window_->drawableSize(); }

    // Steps the engine one frame, draws it and reads it back.
    const Texture& frame() {
        engine_->step(1.0f / 60.0f);
        window_->beginFrame();
        renderer_->render(world(), size());
        EXPECT_TRUE(readFramebuffer(size(), shot_));
        return shot_;
    }
    // y grows upwards from the bottom edge, as UI rects do.
    Pixel at(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(shot_.height - 1 - y) * static_cast<std::size_t>(shot_.width) +
                               static_cast<std::size_t>(x)) * 4;
        return {shot_.rgba[i], shot_.rgba[i + 1], shot_.rgba[i + 2], shot_.rgba[i + 3]};
    }
    Pixel at(glm::vec2 p) const { return at(static_cast<int>(p.x), static_cast<int>(p.y)); }
    int count(const std::function<bool(Pixel)>& match) const {
        int n = 0;
        for (std::size_t i = 0; i < shot_.rgba.size(); i += 4)
            if (match({shot_.rgba[i], shot_.rgba[i + 1], shot_.rgba[i + 2], shot_.rgba[i + 3]})) ++n;
        return n;
    }
    static bool near(Pixel p, glm::vec3 rgb, int tolerance = 3) {
        auto close = [&](int v, float want) { return std::abs(v - static_cast<int>(want * 255.0f + 0.5f)) <= tolerance; };
        return close(p.r, rgb.r) && close(p.g, rgb.g) && close(p.b, rgb.b);
    }

    Camera& camera(glm::vec3 position, glm::vec3 euler = {0, 0, 0}) {
        auto& o = world().create("Main Camera");
        o.transform().localPosition = position;
        o.transform().setLocalEulerAngles(euler);
        auto& c = o.addComponent<Camera>();
        c.isMain = true;
        c.clearColor = {0.0f, 0.0f, 0.0f, 1.0f};
        return c;
    }
    MeshRenderer& shape(const char* name, std::shared_ptr<Mesh> mesh, glm::vec3 position, glm::vec4 color, bool unlit = false) {
        auto& o = world().create(name);
        o.transform().localPosition = position;
        auto& r = o.addComponent<MeshRenderer>();
        r.mesh = std::move(mesh);
        r.material().color = color;
        r.material().unlit = unlit;
        return r;
    }
    engine::GameObject& canvas(int sortingOrder = 0) {
        auto& o = world().create("Canvas");
        o.addComponent<ui::Canvas>().sortingOrder = sortingOrder;
        o.addComponent<ui::RectTransform>().stretch();
        return o;
    }
    // A box in canvas units (1280x720 reference: pixels at the test's size).
    engine::GameObject& rect(engine::GameObject& parent, const char* name, glm::vec2 anchor, glm::vec2 position, glm::vec2 box) {
        auto& o = world().create(name, &parent);
        o.addComponent<ui::RectTransform>().place(anchor, position, box);
        return o;
    }

    static inline std::unique_ptr<Window> window_;
    static inline std::unique_ptr<Renderer> renderer_;
    static inline std::string skipReason_;
    std::unique_ptr<engine::Engine> engine_;
    Texture shot_;
};

}  // namespace render::test
