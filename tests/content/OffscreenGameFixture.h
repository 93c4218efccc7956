#pragma once
// The real game drawn offscreen, started with a profile on its main menu, for
// tests that leave pictures under the build folder (build/<preset>/screenshots).
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>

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
    // Draws a frame, saves it (made opaque) under `out()` and checks it is a real
    // picture: more than `minColours` colours among the samples and, when
    // `maxShare` is below 1, no one colour covering that share of them.
    void saveFrame(const std::string& name, std::size_t minColours = 100, double maxShare = 1.0) {
        frame();
        render::Texture t = shot_;
        for (std::size_t i = 3; i < t.rgba.size(); i += 4) t.rgba[i] = 255;
        ASSERT_TRUE(render::writePng(t, (out() / name).string())) << name;
        std::set<std::uint32_t> colours;
        std::map<std::uint32_t, int> counts;
        int samples = 0, largest = 0;
        for (std::size_t i = 0; i < shot_.rgba.size(); i += 4 * 7, ++samples) {
            const std::uint32_t key = (shot_.rgba[i] >> 3) << 10 | (shot_.rgba[i + 1] >> 3) << 5 | (shot_.rgba[i + 2] >> 3);
            colours.insert(key);
            largest = std::max(largest, ++counts[key]);
        }
        EXPECT_GT(colours.size(), minColours) << name << ": looks blank";
        if (maxShare < 1.0) {
            EXPECT_LT(static_cast<double>(largest) / samples, maxShare) << name << ": one colour covers most of it";
        }
    }
    static std::filesystem::path out() { return std::filesystem::path(IRONRING_GAME_BINARY).parent_path() / "screenshots"; }
};
