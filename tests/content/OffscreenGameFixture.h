#pragma once
// The real game drawn offscreen, started with a profile on its main menu, for
// tests that leave pictures under the build folder (build/<preset>/screenshots).
#include <filesystem>

#include "../platform/render/OffscreenFixture.h"
#include "content/Game.h"

class OffscreenGameTest : public render::test::OffscreenTest {
protected:
    void SetUp() override {
        OffscreenTest::SetUp();
        if (IsSkipped()) return;
        content::registerGame(*engine_);
        engine_->prefs().setString("tempPlayerName", "Rocco");
        ASSERT_TRUE(engine_->start());
        run(4.5f);
        std::filesystem::create_directories(out());
    }
    void run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) engine_->step(1.0f / 60.0f);
    }
    static std::filesystem::path out() { return std::filesystem::path(IRONRING_GAME_BINARY).parent_path() / "screenshots"; }
};
