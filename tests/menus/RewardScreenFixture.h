#pragma once
// The real game, started with a profile and showing its main menu, for the
// reward screens: they are opened the way the career map, the ladder and the
// match end open them, and driven with script lines.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/Driver.h"
#include "content/Game.h"
#include "platform/engine/Engine.h"

class RewardScreenTest : public ::testing::Test {
protected:
    RewardScreenTest() : RewardScreenTest(engine::EngineOptions::inMemory(3)) {}
    explicit RewardScreenTest(const engine::EngineOptions& options) : engine_(options) { content::registerGame(engine_); }
    void SetUp() override {
        engine_.prefs().setString("tempPlayerName", "Rocco");
        ASSERT_TRUE(engine_.start());
        run(4.5f);
    }
    void run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) engine_.step(1.0f / 60);
    }
    engine::GameObject* open(const std::string& path) {
        auto* root = engine_.world().instantiate(path);
        run(1.0f / 60);
        return root;
    }
    // Plays script lines against the game; the failure, if any, comes back.
    std::string script(const std::string& lines) {
        std::istringstream in(lines);
        std::ostringstream out, err;
        app::Driver driver(engine_, out, err);
        return driver.run(in) == 0 ? std::string() : err.str();
    }
    engine::World& world() { return engine_.world(); }

    engine::Engine engine_;
};
