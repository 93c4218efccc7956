#include "platform/render/Window.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include <epoxy/gl.h>

namespace render {
namespace {

TEST(WindowTest, OffscreenDrawsIntoAFramebufferOfTheWindowsSize) {
    std::string error;
    auto window = Window::create(WindowMode::Offscreen, &error);
    if (!window) GTEST_SKIP() << "no offscreen window: " << error;
    EXPECT_EQ(window->drawableSize(), glm::ivec2(1280, 720));
    window->beginFrame();
    GLint fbo = 0, viewport[4] = {};
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &fbo);
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_NE(fbo, 0);
    EXPECT_EQ(viewport[2], 1280);
    EXPECT_EQ(viewport[3], 720);
    window->toggleFullscreen();  // nothing to do offscreen
    EXPECT_FALSE(window->fullscreen());
}

TEST(WindowTest, WithoutADisplayAWindowIsRefusedWithAReason) {
    if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "a display is available";
    std::string error;
    EXPECT_EQ(Window::create(WindowMode::Windowed, &error), nullptr);
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace render
