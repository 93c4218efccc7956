/*
 * Feeds synthetic key events to the panel layer and draws whole offscreen frames around it,
 * judging visibility by a counter in the panel's callback and by comparing pixels with a frame
 * taken before.
 */
#include "platform/render/ImGuiLayer.h"

#include <gtest/gtest.h>

#include "OffscreenFixture.h"

namespace render::test {
namespace {

class ImGuiLayerTest : public OffscreenTest {};

SDL_Event key(SDL_Keycode code, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = code;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

// F1 shows the panels over the game and hides them again; they draw only while shown.
TEST_F(ImGuiLayerTest, F1TogglesThePanelsOverTheFrame) {
    std::string error;
    auto layer = ImGuiLayer::create(*window_, &error);
    ASSERT_TRUE(layer) << error;
    int drawn = 0;
    layer->addPanel("Stats", [&] { ++drawn; });
    // Spells out the fixture's frame() so that begin and end can bracket the step and the render;
    // reading back before end would leave the panels out of shot_.
    auto run = [&] {
        layer->begin();
        engine_->step(1.0f / 60.0f);
        window_->beginFrame();
        renderer_->render(world(), size());
        layer->end();
        readFramebuffer(size(), shot_);
    };
    run();
    const Texture plain = shot_;
    EXPECT_EQ(drawn, 0);

    EXPECT_TRUE(layer->processEvent(key(SDLK_F1)));
    EXPECT_TRUE(layer->processEvent(key(SDLK_F1, true))) << "a held key toggles once";
    EXPECT_TRUE(layer->enabled());
    run();
    EXPECT_EQ(drawn, 1);
    EXPECT_NE(shot_.rgba, plain.rgba) << "the overlay shows";
    EXPECT_FALSE(layer->processEvent(key(SDLK_a))) << "keys go to the game while no panel wants them";

    layer->processEvent(key(SDLK_F1));
    run();
    EXPECT_EQ(drawn, 1);
    // Exact equality holds because the world stays empty between runs.
    EXPECT_EQ(shot_.rgba, plain.rgba);
}

}  // namespace
}  // namespace render::test
