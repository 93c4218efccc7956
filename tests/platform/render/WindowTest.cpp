/*
 * Opens real offscreen windows to check their framebuffer, viewport and sample count, and feeds
 * tables of inputs to two plain functions that need no window. Tests that need an offscreen window
 * skip themselves when none can be made, carrying the reason in the skip message. The windowed
 * case runs the other way round: it needs a machine without a display and expects creation to
 * fail.
 */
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
    // GL fills the viewport as x, y, width, height, so entries 2 and 3 hold the size.
    GLint fbo = 0, viewport[4] = {};
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &fbo);
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_NE(fbo, 0);
    EXPECT_EQ(viewport[2], 1280);
    EXPECT_EQ(viewport[3], 720);
    window->toggleFullscreen();  // nothing to do offscreen
    EXPECT_FALSE(window->fullscreen());
}

TEST(WindowTest, SoftwareRasterisersAreToldByTheirRendererName) {
    struct Case {
        const char* renderer;
        bool software;
    };
    // The null case stands for a renderer name that is absent, and the failure message swaps in
    // "(none)" because a null char pointer must not be streamed.
    for (const Case& c : {Case{"llvmpipe (LLVM 15.0.6, 256 bits)", true}, Case{"softpipe", true},
                          Case{"Software Rasterizer", true}, Case{"Google SwiftShader", true},
                          Case{"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false}, Case{"Adreno (TM) 640", false},
                          Case{"", false}, Case{nullptr, false}})
        EXPECT_EQ(isSoftwareRasteriser(c.renderer), c.software) << (c.renderer ? c.renderer : "(none)");
}

// Offscreen pictures keep their samples unless asked to draw as a player's
// window does, which on a software rasteriser gives them up for frame rate.
TEST(WindowTest, APlayersWindowDrawsWithoutSamplesOnlyOnASoftwareRasteriser) {
    std::string error;
    auto pictures = Window::create(WindowMode::Offscreen, &error);
    if (!pictures) GTEST_SKIP() << "no offscreen window: " << error;
    // Both values are copied out now, since the window is released before the second one is
    // created.
    const int kept = pictures->samples();
    const bool software = pictures->software();
    pictures.reset();
    WindowOptions player;
    player.dropSamplesInSoftware = true;
    auto window = Window::create(WindowMode::Offscreen, &error, player);
    ASSERT_TRUE(window) << error;
    EXPECT_GT(kept, 0);
    EXPECT_EQ(window->samples(), software ? 0 : kept);
}

TEST(WindowTest, AFrameWaitsForTheDisplayOnlyWhenTheSwapDidNotWait) {
    using std::chrono::microseconds;
    const microseconds period(16667);
    struct Case {
        microseconds sinceLast, wait;
    };
    // The wait is the period less the time since the last frame: 16667 - 4000 = 12667. At 16000
    // the remaining 667 is small enough to count as zero, and a negative elapsed time gives zero
    // too, not a wait longer than a frame.
    for (const Case& c : {Case{microseconds(4000), microseconds(12667)},   // no vsync: the rest of the frame
                          Case{microseconds(15000), microseconds(1667)},
                          Case{microseconds(16000), microseconds(0)},      // vsync's own wobble
                          Case{microseconds(16667), microseconds(0)},
                          Case{microseconds(30000), microseconds(0)},      // a slow frame goes straight on
                          Case{microseconds(-5), microseconds(0)}})
        EXPECT_EQ(displayWait(c.sinceLast, period), c.wait) << c.sinceLast.count() << " us";
}

TEST(WindowTest, WithoutADisplayAWindowIsRefusedWithAReason) {
    if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "a display is available";
    std::string error;
    EXPECT_EQ(Window::create(WindowMode::Windowed, &error), nullptr);
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace render
