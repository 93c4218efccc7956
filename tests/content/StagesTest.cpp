// The arenas bouts are fought in: every one is a roped ring with a living
// crowd and lights, a developer's bout stands in the arena asked for, and a
// caged arena's rig is back at its height when a round begins.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "content/Game.h"
#include "platform/engine/Engine.h"
#include "platform/fighting/BattleController.h"
#include "platform/fighting/FightCamera.h"
#include "platform/fighting/Framework.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "presentation/FogColorChanger.h"
#include "presentation/RandomCageManagement.h"
#include "presentation/UVScrollForCrowd.h"
#include "presentation/lightschangeManger.h"
#include "state/GameSettings.h"

namespace {

using engine::GameObject;

int logged(engine::Engine& e, const std::string& text) {
    int n = 0;
    for (const auto& line : e.log().lines()) n += line.text == text;
    return n;
}

class Stages : public ::testing::TestWithParam<int> {
protected:
    engine::Engine e{engine::EngineOptions::inMemory(2)};
    void SetUp() override { content::registerGame(e); }
};

// Each arena carries the whole ring, a crowd whose panels show the animated
// sheets, the changing light and haze, and the rig's cage at its height.
TEST_P(Stages, EveryArenaIsARopedRingWithACrowdAndLights) {
    const std::string path = "Patch/Stage" + std::to_string(GetParam());
    GameObject* stage = e.world().instantiate(path);
    ASSERT_NE(stage, nullptr) << path;
    EXPECT_EQ(stage->tag(), "Stage");

    for (const char* piece : {"Canvas", "Apron", "RedCornerPost", "BlueCornerPost", "NeutralLeftPost", "NeutralRightPost",
                              "BackRope1", "BackRope2", "BackRope3", "LeftRope1", "LeftRope3", "RightRope1", "RightRope3",
                              "RedCornerPad3", "Step2"})
        EXPECT_NE(stage->findInDescendants(piece), nullptr) << path << ": " << piece;
    // No rope on the near side: the fight camera looks in from there.
    EXPECT_EQ(stage->findInDescendants("FrontRope1"), nullptr);

    // The crowd: its sheets step through frames, and the stands' panels show them.
    auto* crowd = stage->findInDescendants("Crowd");
    ASSERT_NE(crowd, nullptr);
    const auto sheets = crowd->getComponentsInChildren<UVScrollForCrowd>(true);
    ASSERT_FALSE(sheets.empty());
    int panels = 0;
    for (const char* stand : {"StandsBack", "StandsLeft", "StandsRight"}) {
        auto* tier = stage->findInDescendants(stand);
        ASSERT_NE(tier, nullptr) << path << ": " << stand;
        for (auto* r : tier->getComponentsInChildren<render::MeshRenderer>(true)) {
            ++panels;
            const bool animated = std::any_of(sheets.begin(), sheets.end(),
                                              [&](auto* s) { return s->spriteSheetMaterial == r->sharedMaterial; });
            EXPECT_TRUE(animated) << path << ": " << r->gameObject().name();
        }
    }
    EXPECT_GE(panels, 20) << path;

    auto* gels = stage->getComponent<lightschangeManger>();
    ASSERT_NE(gels, nullptr) << path;
    EXPECT_NE(gels->light, nullptr);
    EXPECT_GE(gels->lightmaterial.size(), 4u);
    EXPECT_NE(stage->getComponent<FogColorChanger>(), nullptr) << path;

    auto* cage = stage->findInDescendants("Cage");
    ASSERT_NE(cage, nullptr) << path;
    EXPECT_NE(cage->getComponent<RandomCageManagement>(), nullptr);
    EXPECT_FLOAT_EQ(cage->transform().position().y, RandomCageManagement::kRestHeight);
    // The lamps hang from the cage, so they go where it goes.
    auto* lamp = stage->findInDescendants("LampBack0Housing");
    ASSERT_NE(lamp, nullptr);
    EXPECT_EQ(lamp->parent(), cage);
}

// What is see-through in an arena lies flat on the floor (the light pool):
// a pale volume standing up from it, such as a shaft under a lamp, would
// come between the fight camera and the fighters and read as a hard-edged
// light band down the whole picture.
TEST_P(Stages, SeeThroughPiecesLieFlatOnTheFloor) {
    GameObject* stage = e.world().instantiate("Patch/Stage" + std::to_string(GetParam()));
    ASSERT_NE(stage, nullptr);
    int seeThrough = 0;
    for (auto* r : stage->getComponentsInChildren<render::MeshRenderer>(true)) {
        if (!r->sharedMaterial || !r->sharedMaterial->transparent || !r->mesh) continue;
        ++seeThrough;
        const glm::mat4 world = r->gameObject().transform().localToWorld();
        float low = 1e9f, high = -1e9f;
        for (const auto& v : r->mesh->vertices) {
            const float y = (world * glm::vec4(v.position, 1.0f)).y;
            low = std::min(low, y);
            high = std::max(high, y);
        }
        EXPECT_LT(high - low, 0.05f) << r->gameObject().name() << " stands " << high - low << " high";
    }
    EXPECT_GE(seeThrough, 1);  // the light pool
}

INSTANTIATE_TEST_SUITE_P(EachArena, Stages, ::testing::Values(1, 2, 3));

// A developer bout in arena n on an engine of its own, five seconds in.
std::unique_ptr<engine::Engine> boutInArena(int n) {
    auto fresh = std::make_unique<engine::Engine>(engine::EngineOptions::inMemory(4));
    content::registerGame(*fresh);
    fresh->prefs().setString("tempPlayerName", "Rocco");
    DeveloperBout bout{14, 3, "Normal"};
    bout.stage = n;
    fresh->service<GameSettings>().developerBout = bout;
    fresh->start();
    for (int i = 0; i < 300; ++i) fresh->step(1.0f / 60);
    return fresh;
}

class DeveloperBoutArena : public ::testing::Test {
protected:
    engine::Engine e{engine::EngineOptions::inMemory(4)};
    void start(DeveloperBout bout) {
        content::registerGame(e);
        e.prefs().setString("tempPlayerName", "Rocco");
        e.service<GameSettings>().developerBout = bout;
        e.start();
        run(5.0f);
    }
    void run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) e.step(1.0f / 60);
    }
    fighting::Framework& fw() { return e.service<fighting::Framework>(); }
};

// The shortcut once fought in front of the bridge's bare backdrop; it now
// stands in the arena asked for, one arena at a time.
TEST_F(DeveloperBoutArena, TheBoutStandsInTheArenaAskedFor) {
    for (const int n : {1, 2, 3}) {
        SCOPED_TRACE(n);
        const auto owned = boutInArena(n);
        engine::Engine& fresh = *owned;
        ASSERT_NE(fresh.service<fighting::Framework>().battle(), nullptr);
        int stages = 0;
        for (auto* o : fresh.world().findAllWithTag("Stage")) stages += !o->isDestroyed();
        EXPECT_EQ(stages, 1);
        auto* stage = fresh.world().findWithTag("Stage");
        ASSERT_NE(stage, nullptr);
        EXPECT_EQ(stage->name(), "Stage" + std::to_string(n));
        EXPECT_NE(stage->findInDescendants("Canvas"), nullptr);
    }
}

TEST_F(DeveloperBoutArena, AMissingArenaIsLoggedAndTheBoutGoesOn) {
    DeveloperBout bout{14, 3, "Normal"};
    bout.stage = 9;  // only reachable by hand: the command line takes 1 to 3
    start(bout);
    EXPECT_TRUE(e.log().contains("Developer bout: no stage at Patch/Stage9"));
    EXPECT_NE(fw().battle(), nullptr);
}

// Each round opens with the cage hauled back to its height over the same
// spot, the first round of the bout too.
TEST_F(DeveloperBoutArena, TheCageIsResetWhenEachRoundBegins) {
    start(DeveloperBout{14, 3, "Normal"});
    auto* battle = fw().battle();
    ASSERT_NE(battle, nullptr);
    EXPECT_GE(logged(e, "reset pos..."), 1);  // round 1
    auto* cage = e.world().findWithTag("Stage")->findInDescendants("Cage");
    ASSERT_NE(cage, nullptr);
    cage->transform().localPosition = {2.0f, 3.0f, -1.0f};

    for (int i = 0; i < 600 && battle->bout().phase() != fighting::Bout::Phase::Fight; ++i) run(1.0f / 60);
    const int before = logged(e, "reset pos...");
    battle->knockOut(2);
    for (int i = 0; i < 600 && battle->bout().round() < 2; ++i) run(1.0f / 60);
    ASSERT_EQ(battle->bout().round(), 2);
    run(0.2f);
    EXPECT_EQ(logged(e, "reset pos..."), before + 1);
    const glm::vec3 p = cage->transform().localPosition;
    EXPECT_FLOAT_EQ(p.x, 2.0f);
    EXPECT_FLOAT_EQ(p.y, RandomCageManagement::kRestHeight);
    EXPECT_FLOAT_EQ(p.z, -1.0f);
}

// Where the fight camera's picture meets the floor along its bottom edge,
// the floor is the ring's canvas (inside the ropes or running on past the
// near edge), not the apron's trim and the hall's floor beyond it: with the
// fighters at the ropes and one in the air (the camera at its farthest),
// close together in a corner, at every screen shape the game is played at.
TEST_F(DeveloperBoutArena, TheBottomOfTheFightPictureIsTheRingsCanvas) {
    for (const int n : {1, 2, 3}) {
        SCOPED_TRACE("arena " + std::to_string(n));
        const auto owned = boutInArena(n);
        engine::Engine& fresh = *owned;
        auto* battle = fresh.service<fighting::Framework>().battle();
        ASSERT_NE(battle, nullptr);
        auto* stage = fresh.world().findWithTag("Stage");
        ASSERT_NE(stage, nullptr);

        // The canvas's pieces, as rectangles on the floor.
        struct Area { float x0, x1, z0, z1; };
        std::vector<Area> canvas;
        for (const char* name : {"Canvas", "CanvasNear"}) {
            auto* piece = stage->findInDescendants(name);
            ASSERT_NE(piece, nullptr) << name;
            auto* r = piece->getComponent<render::MeshRenderer>();
            ASSERT_TRUE(r && r->mesh) << name;
            Area a{1e9f, -1e9f, 1e9f, -1e9f};
            const glm::mat4 world = piece->transform().localToWorld();
            for (const auto& v : r->mesh->vertices) {
                const glm::vec3 p = world * glm::vec4(v.position, 1.0f);
                a = {std::min(a.x0, p.x), std::max(a.x1, p.x), std::min(a.z0, p.z), std::max(a.z1, p.z)};
            }
            canvas.push_back(a);
        }
        const auto onCanvas = [&](glm::vec2 p) {
            return std::any_of(canvas.begin(), canvas.end(),
                               [&](const Area& a) { return p.x >= a.x0 && p.x <= a.x1 && p.y >= a.z0 && p.y <= a.z1; });
        };

        const float half = battle->bout().settings().arenaHalfWidth;
        struct Framing { const char* what; float x0, x1, height; };
        const Framing framings[] = {
            {"at the ropes, one in the air", -half, half, 3.0f},
            {"at the ropes", -half, half, 0.0f},
            {"close together in a corner", half - 1.0f, half, 0.0f},
            {"close together in the other", -half, -half + 1.0f, 0.0f},
        };
        for (const Framing& f : framings) {
            SCOPED_TRACE(f.what);
            battle->bout().fighter(0).x = f.x0;
            battle->bout().fighter(1).x = f.x1;
            battle->bout().fighter(1).y = f.height;
            auto* camera = fighting::FightCamera::instance();
            ASSERT_NE(camera, nullptr);
            camera->snap();
            const engine::Transform& t = camera->transform();
            const float tanHalf = std::tan(glm::radians(camera->fieldOfView) * 0.5f);
            for (const float aspect : {4.0f / 3.0f, 16.0f / 9.0f, 1680.0f / 720.0f}) {
                for (const float across : {-1.0f, 0.0f, 1.0f}) {
                    const glm::vec3 ray = t.forward() - t.up() * tanHalf + t.right() * (across * tanHalf * aspect);
                    ASSERT_LT(ray.y, 0.0f);
                    const float k = (fighting::BattleController::kFloorY - t.position().y) / ray.y;
                    const glm::vec3 hit = t.position() + ray * k;
                    EXPECT_TRUE(onCanvas({hit.x, hit.z}))
                        << "aspect " << aspect << ", across " << across << ": the floor at " << hit.x << ", " << hit.z;
                }
            }
        }
    }
}

}  // namespace
