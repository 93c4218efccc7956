/*
 * Checks the arena's decorations: the crowd's sprite sheet, the floor texture, the fog colour, the
 * light's texture and the cage's position. Timed behaviour is driven by adding a component to an
 * object in an in-memory engine, stepping that engine at 60 steps per second and reading back
 * materials, environment settings or log lines. The crowd's frame arithmetic is also checked
 * without the engine, by handing TextureSwitchAt chosen times. Random choices are repeated many
 * times and the set of values seen is compared with the set expected. The engine is new for each
 * test, but the floor number is static and outlives it, so its test sets the number before and
 * after.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/engine/Engine.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "presentation/FogColorChanger.h"
#include "presentation/GroundTextures.h"
#include "presentation/RandomCageManagement.h"
#include "presentation/UVScrollForCrowd.h"
#include "presentation/lightschangeManger.h"

namespace {

class ArenaDressing : public ::testing::Test {
protected:
    explicit ArenaDressing(std::uint64_t seed = 1) : engine(engine::EngineOptions::inMemory(seed)) {}
    // Adding 0.5 rounds to the nearest whole number of steps, so a product just under an integer
    // does not lose one. For example 0.2 s gives 12 steps and 2.9 s gives 174.
    void run(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds * 60.0f + 0.5f); i < n; ++i) engine.step(1.0f / 60.0f);
    }
    // The whole line has to match, so the trailing space in "light color change " counts. Each
    // comparison adds 0 or 1.
    int logged(const std::string& text) {
        int n = 0;
        for (const auto& line : engine.log().lines()) n += line.text == text;
        return n;
    }
    engine::Engine engine;
};

// A sheet of 4 × 4 tiles, 16 frames at 10 per second: each frame for 0.1 s,
// left to right and top to bottom from the top-left tile, over again after 1.6 s.
TEST_F(ArenaDressing, CrowdSheetShowsEachFrameForATenthOfASecondAndStartsOverAfterTheLast) {
    UVScrollForCrowd crowd;
    crowd.spriteSheetMaterial = std::make_shared<render::Material>();
    struct Case {
        float now;
        float u, v;        // column and row shown
        float startTime;   // the cycle's start afterwards
    };
    // The rows run in order on one component, because startTime carries over from one to the next.
    // At 0.95 s the frame is 9, so column 9 % 4 = 1 and row 9 / 4 = 2. After the restart at 1.62
    // s, 3.17 s is 1.55 s into the cycle and shows frame 15, while 3.23 s is 1.61 s in and
    // restarts it.
    const Case cases[] = {
        {0.00f, 0, 0, 0.0f}, {0.05f, 0, 0, 0.0f}, {0.15f, 1, 0, 0.0f}, {0.35f, 3, 0, 0.0f}, {0.45f, 0, 1, 0.0f},
        {0.95f, 1, 2, 0.0f}, {1.25f, 0, 3, 0.0f}, {1.55f, 3, 3, 0.0f},
        // 1.6 s and more: frame 16 does not exist, the cycle starts again here
        {1.62f, 0, 0, 1.62f}, {1.70f, 0, 0, 1.62f}, {1.78f, 1, 0, 1.62f}, {3.17f, 3, 3, 1.62f}, {3.23f, 0, 0, 3.23f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now);
        crowd.TextureSwitchAt(c.now);
        EXPECT_EQ(crowd.uIndex, c.u);
        EXPECT_EQ(crowd.vIndex, c.v);
        EXPECT_FLOAT_EQ(crowd.startTime, c.startTime);
        EXPECT_FLOAT_EQ(crowd.size.x, 0.25f);
        EXPECT_FLOAT_EQ(crowd.size.y, 0.25f);
        // v grows upwards: the top row is the highest band of the sheet.
        EXPECT_FLOAT_EQ(crowd.spriteSheetMaterial->mainTextureOffset.x, c.u * 0.25f);
        // The offset is the tile's lower edge: row 0 starts at 0.75 and row 3 at 0.
        EXPECT_FLOAT_EQ(crowd.spriteSheetMaterial->mainTextureOffset.y, 0.75f - c.v * 0.25f);
        EXPECT_EQ(crowd.spriteSheetMaterial->mainTextureScale, glm::vec2(0.25f));
    }
}

TEST_F(ArenaDressing, CrowdSheetWithFewerFramesThanTilesNeverReachesTheRest) {
    UVScrollForCrowd crowd;
    crowd.spriteSheetMaterial = std::make_shared<render::Material>();
    crowd.uvAnimationTileX = 3;
    crowd.uvAnimationTileY = 2;
    crowd.spriteCount = 4;
    crowd.framesPerSecond = 4;
    std::set<std::pair<float, float>> seen;
    for (int i = 0; i < 40; ++i) {
        // A frame lasts 0.25 s here, so the first four samples fall in frames 0 to 3. The fifth,
        // at 1.125 s, is past the last frame and restarts the cycle. These times are exact in
        // binary, so rounding cannot move a sample into another frame.
        crowd.TextureSwitchAt(0.125f + 0.25f * static_cast<float>(i));
        seen.insert({crowd.uIndex, crowd.vIndex});
    }
    // With three columns, frame 3 wraps to column 0 of row 1. The tiles (1, 1) and (2, 1) lie
    // beyond spriteCount and must not turn up.
    const std::set<std::pair<float, float>> firstFour{{0, 0}, {1, 0}, {2, 0}, {0, 1}};
    EXPECT_EQ(seen, firstFour);
    EXPECT_FLOAT_EQ(crowd.size.x, 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(crowd.size.y, 0.5f);
}

// Through the engine: the frames follow game time, so a frozen game freezes the crowd.
TEST_F(ArenaDressing, CrowdRunsOnGameTime) {
    auto& o = engine.world().create("Crowd");
    auto& crowd = o.addComponent<UVScrollForCrowd>();
    auto material = std::make_shared<render::Material>();
    crowd.spriteSheetMaterial = material;
    run(0.25f);  // frames 0, 1, 2
    EXPECT_EQ(crowd.uIndex, 2);
    engine.time().freeze("test");
    // These 60 steps would move the sheet on by ten frames if it followed the steps and not game
    // time.
    run(1.0f);
    EXPECT_EQ(crowd.uIndex, 2);
    EXPECT_EQ(crowd.vIndex, 0);
    engine.time().unfreeze("test");
    // Game time goes on from 0.25 s to 0.45 s, which is frame 4: the first column of the second
    // row.
    run(0.2f);
    EXPECT_EQ(crowd.uIndex, 0);
    EXPECT_EQ(crowd.vIndex, 1);
    EXPECT_FLOAT_EQ(material->mainTextureOffset.y, 0.5f);
}

TEST_F(ArenaDressing, BrokenSheetSettingsShowOneTileAndSaySo) {
    auto& o = engine.world().create("Crowd");
    auto& crowd = o.addComponent<UVScrollForCrowd>();
    crowd.spriteSheetMaterial = std::make_shared<render::Material>();
    crowd.uvAnimationTileX = 0;
    crowd.framesPerSecond = 0;
    run(0.5f);
    // Zero columns count as one, which keeps the width finite; the four default rows still give a
    // height of 0.25.
    EXPECT_EQ(crowd.size, glm::vec2(1.0f, 0.25f));
    bool warned = false;
    for (const auto& line : engine.log().lines()) warned |= line.text.find("make no animation") != std::string::npos;
    EXPECT_TRUE(warned);
}

TEST_F(ArenaDressing, FloorNumberIsOneUntilAChooserStartsThenAnyOfFive) {
    // The number is static, so a value left by an earlier chooser would otherwise decide the first
    // check.
    GroundTextures::TexturesNumber = 1;
    for (int n = 1; n <= GroundTextures::kCount; ++n)
        engine.resources().add<render::Texture>("Textures/g" + std::to_string(n), [n] {
            return render::Texture::solid(2, 2, 0xffffffff, "g" + std::to_string(n));
        });
    auto& o = engine.world().create("Arena");
    // The object is switched off before the chooser is added, so the chooser has no chance to
    // start during the run below.
    o.setActive(false);
    auto& chooser = o.addComponent<GroundTextures>();
    chooser.ground = std::make_shared<render::Material>();
    run(0.1f);
    EXPECT_EQ(GroundTextures::TexturesNumber, 1) << "no chooser has started yet";
    std::set<int> drawn;
    // One step is enough for a new chooser to start, draw its number and set the texture. If the
    // five are equally likely, sixty draws miss a given number with a chance of 0.8^60, about 1.5
    // in a million.
    for (int visit = 0; visit < 60; ++visit) {
        auto& arena = engine.world().create("Arena" + std::to_string(visit));
        auto& c = arena.addComponent<GroundTextures>();
        c.ground = std::make_shared<render::Material>();
        engine.step(1.0f / 60.0f);
        drawn.insert(GroundTextures::TexturesNumber);
        ASSERT_TRUE(c.ground->mainTexture);
        EXPECT_EQ(c.ground->mainTexture->name, "g" + std::to_string(GroundTextures::TexturesNumber));
    }
    EXPECT_EQ(drawn, (std::set<int>{1, 2, 3, 4, 5}));
    GroundTextures::TexturesNumber = 1;
}

TEST_F(ArenaDressing, HazeChangesEveryThreeSecondsAndLeavesWithTheArena) {
    auto& settings = engine.service<render::Environment>().settings;
    settings.fog = false;
    // This is a copy, while settings refers to the live environment. The copy is what the fog
    // colour is compared with once the arena has gone.
    const glm::vec4 before = settings.fogColor;
    auto& arena = engine.world().create("Arena");
    arena.addComponent<FogColorChanger>();
    // Stopping just short of 3 s puts each later check just before the next change: the 3 s runs
    // end at about 5.9 s, 8.9 s and so on, with one change inside each.
    run(2.9f);
    EXPECT_FALSE(settings.fog);
    std::set<int> colours;
    for (int i = 0; i < 40; ++i) {
        run(3.0f);
        EXPECT_TRUE(settings.fog);
        // It stays 0 when the fog matches none of the four colours, which the check after the loop
        // reports.
        int which = 0;
        for (int n = 1; n <= 4; ++n)
            if (settings.fogColor == FogColorChanger::colorFor(n)) which = n;
        EXPECT_NE(which, 0) << "a colour of the four";
        colours.insert(which);
    }
    EXPECT_EQ(colours, (std::set<int>{1, 2, 3, 4}));
    // The colours read as blue, green, red and yellow.
    const auto blue = FogColorChanger::colorFor(1), green = FogColorChanger::colorFor(2), red = FogColorChanger::colorFor(3),
               yellow = FogColorChanger::colorFor(4);
    EXPECT_GT(blue.b, std::max(blue.r, blue.g));
    EXPECT_GT(green.g, std::max(green.r, green.b));
    EXPECT_GT(red.r, std::max(red.g, red.b));
    EXPECT_GT(std::min(yellow.r, yellow.g), yellow.b * 2.0f);
    // Destroying the arena has to restore both the fog switch and the colour, and the steps after
    // it let that happen.
    engine.world().destroy(&arena);
    run(0.1f);
    EXPECT_FALSE(settings.fog) << "the menus after the arena have no haze";
    EXPECT_EQ(settings.fogColor, before);
}

TEST_F(ArenaDressing, LightGelsChangeEveryTwoSecondsAndNeverGoBackToTheFirst) {
    auto& arena = engine.world().create("Arena");
    auto& gels = arena.addComponent<lightschangeManger>();
    gels.light = std::make_shared<render::Material>();
    // Each texture is named after its index, so the names collected below tell which entries were
    // drawn.
    for (int n = 0; n < 4; ++n) gels.lightmaterial.push_back(render::Texture::solid(1, 1, 0xffffffff, std::to_string(n)));
    gels.light->mainTexture = gels.lightmaterial[0];
    // Starting 0.1 s early leaves one change in each 2 s run, so after run i the log holds exactly
    // i lines.
    run(1.9f);
    EXPECT_EQ(logged("light color change "), 0);
    EXPECT_EQ(gels.light->mainTexture, gels.lightmaterial[0]);
    std::set<std::string> shown;
    for (int i = 1; i <= 30; ++i) {
        run(2.0f);
        EXPECT_EQ(logged("light color change "), i);
        shown.insert(gels.light->mainTexture->name);
    }
    EXPECT_EQ(shown, (std::set<std::string>{"1", "2", "3"}));
}

TEST_F(ArenaDressing, TooFewGelsKeepTheLight) {
    auto& arena = engine.world().create("Arena");
    auto& gels = arena.addComponent<lightschangeManger>();
    gels.light = std::make_shared<render::Material>();
    gels.lightmaterial = {render::Texture::solid(1, 1, 0xffffffff), render::Texture::solid(1, 1, 0xffffffff)};
    // Changes fall due at 2 s and 4 s. Both are logged, yet with two entries the material keeps
    // the texture it had, here none.
    run(4.1f);
    EXPECT_EQ(gels.light->mainTexture, nullptr);
    EXPECT_EQ(logged("light color change "), 2);
}

TEST_F(ArenaDressing, CageRemembersWhereItStartedAndResetsToItsRestingHeight) {
    auto& cage = engine.world().create("Cage");
    cage.transform().localPosition = {2.0f, 4.0f, -3.0f};
    auto& c = cage.addComponent<RandomCageManagement>();
    run(0.1f);
    EXPECT_EQ(c.initialPosition, glm::vec3(2.0f, 4.0f, -3.0f));
    cage.transform().localPosition = {5.0f, 1.0f, 6.0f};
    c.resetPosition();
    // Only the height is reset, to 15; x and z stay where the cage is now and do not go back to
    // initialPosition.
    EXPECT_EQ(cage.transform().localPosition, glm::vec3(5.0f, 15.0f, 6.0f));
    EXPECT_EQ(logged("reset pos..."), 1);
}

}  // namespace
