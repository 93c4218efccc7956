// The warm-ups before a bout: the stage by career level, the head-top search,
// the camera's hand-over between the fighters, and the timing of both.
#include <gtest/gtest.h>

#include <set>

#include "fight/CutSceneCamera.h"
#include "fight/MiniWarmUpMenuListener.h"
#include "fight/WarmUpPlayersMenuListener.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "state/GameConstants.h"

namespace content { void registerWarmUps(engine::Resources&); }

namespace {

// Levels 0 to 5 have a fixed stage whatever the random source holds, two levels to a stage: 0 and
// 1 give 1, 2 and 3 give 2, 4 and 5 give 3. Past that the random source chooses.
TEST(WarmUpStage, EarlyLevelsTakeTheirStageLaterOnesOneOrTwo) {
    engine::Engine e(engine::EngineOptions::inMemory(3));
    const int early[] = {1, 1, 2, 2, 3, 3};
    for (int level = 0; level <= 5; ++level)
        EXPECT_EQ(WarmUpPlayersMenuListener::stageNumberFor(level, e.random()), early[level]) << level;
    // The 45 draws for levels 6 to 50 go into one set, so both 1 and 2 must have come up at least
    // once and no other stage at all.
    std::set<int> seen;
    for (int level = 6; level <= 50; ++level) seen.insert(WarmUpPlayersMenuListener::stageNumberFor(level, e.random()));
    EXPECT_EQ(seen, (std::set<int>{1, 2}));
}

// Two nodes carry the searched name. The one under Neck lies deeper but belongs to the branch
// created first, so a breadth-first search would return the wrong one.
TEST(WarmUpBone, TheFirstMatchDepthFirstNodeBeforeChildrenInOrder) {
    engine::Engine e(engine::EngineOptions::inMemory(1));
    auto& w = e.world();
    auto& root = w.create("Rig");
    auto& spine = w.create("Spine", &root);
    auto& neck = w.create("Neck", &spine);
    auto& deep = w.create("mixamorig:HeadTop_End", &neck);
    w.create("mixamorig:HeadTop_End", &root);  // shallower, but later in the walk
    EXPECT_EQ(WarmUpPlayersMenuListener::findBone(root, "mixamorig:HeadTop_End"), &deep);
    EXPECT_EQ(WarmUpPlayersMenuListener::findBone(deep, "mixamorig:HeadTop_End"), &deep);  // the node itself first
    EXPECT_EQ(WarmUpPlayersMenuListener::findBone(root, "mixamorig:headtop_end"), nullptr);  // names match exactly
}

// A world with the versus menu's two fighters, a main camera with its face
// camera, and the warm-up's templates; no fight bridge.
class WarmUp : public ::testing::Test {
protected:
    // The level and the camera's run state are static and outlive each test's engine, so they are
    // set here before any menu opens. Level 3 leads to stage 2.
    WarmUp() {
        CutSceneCamera::resetRunState();
        GameConstants::MapLevelNo = 3;
        content::registerWarmUps(e.resources());
        for (const char* stage : {"Patch/Stage1", "Patch/Stage2"})  // no third stage
            e.resources().addTemplate(stage, [](engine::GameObject&) {});
        auto& w = e.world();
        auto& cam = w.create("Main Camera");
        cam.setTag("MainCamera");
        camera = &cam.addComponent<render::Camera>();
        // Differs from the 0.01 expected during the warm-up, so a menu that left the near plane
        // alone would be noticed.
        camera->nearClip = 0.3f;
        face = &cam.addComponent<CutSceneCamera>();
        // Off to begin with, so that finding it enabled later proves the menu switched it on.
        face->setEnabled(false);
        p1 = &fighter("Player1", true);
        p2 = &fighter("Player2", true);
    }
    // Builds a tagged rig with the head top three levels below the fighter. The fighter has no
    // parent, which is what lets owner() lead from a bone back to p1 or p2.
    engine::GameObject& fighter(const char* tag, bool withBone) {
        auto& w = e.world();
        auto& f = w.create(tag);
        f.setTag(tag);
        auto& hips = w.create("mixamorig:Hips", &f);
        if (withBone) w.create("mixamorig:HeadTop_End", &w.create("mixamorig:Head", &hips));
        return f;
    }
    // Steps at 60 frames a second, rounded to the nearest frame: 0.05 s is 3 steps, 0.1 s is 6 and
    // 4.9 s is 294.
    void run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) e.step(1.0f / 60);
    }
    // A failed assertion here leaves only this helper, not the test that called it. The 3 frames
    // it runs count towards the times checked later.
    void open() {
        ASSERT_NE(e.world().instantiate("SubMenus/WarmUpPlayersMenu"), nullptr);
        run(0.05f);
    }
    // Compares whole lines, so the odd spaces at the ends of the expected messages matter.
    bool logged(const std::string& line) {
        for (const auto& l : e.log().lines())
            if (l.text == line) return true;
        return false;
    }
    static engine::GameObject* owner(const engine::Ref<engine::GameObject>& bone) {
        return bone ? bone->root() : nullptr;
    }

    // The pointers below lead into this engine's world. Once a fighter is destroyed, p1 or p2 may
    // still be compared but not followed.
    engine::Engine e{engine::EngineOptions::inMemory(7)};
    render::Camera* camera = nullptr;
    CutSceneCamera* face = nullptr;
    engine::GameObject *p1 = nullptr, *p2 = nullptr;
};

TEST_F(WarmUp, FacesEachFighterForFiveSecondsThenEndsAtTen) {
    open();
    auto* menu = WarmUpPlayersMenuListener::Share.get();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(face->enabled());
    EXPECT_EQ(owner(face->target), p1);
    EXPECT_EQ(face->target->name(), "used");  // so that a second search passes it by
    // Each fighter is held on the side away from its name plate, the player's
    // (plate lower left) right of centre, the opponent's left of it.
    EXPECT_GT(face->screenPoint.x, 0.0f);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 45.0f);
    EXPECT_FLOAT_EQ(camera->nearClip, 0.01f);
    EXPECT_EQ(p1->transform().localScale, glm::vec3(3.0f));
    EXPECT_EQ(p1->transform().localPosition, glm::vec3(-7, 0, -7));
    EXPECT_EQ(p2->transform().localPosition, glm::vec3(7, 0, -7));
    ASSERT_TRUE(menu->playerStage);
    EXPECT_EQ(menu->playerStage->name(), "Stage2");  // level 3

    // With the 3 frames from open() this reaches 4.95 s, just short of the hand-over, and the next
    // 6 frames reach 5.05 s. The second half brackets the end in the same way, at 9.95 s and 10.05
    // s.
    run(4.9f);
    EXPECT_EQ(owner(face->target), p1);
    run(0.1f);
    EXPECT_EQ(owner(face->target), p2);
    EXPECT_LT(face->screenPoint.x, 0.0f);
    run(4.9f);
    EXPECT_NE(WarmUpPlayersMenuListener::Share.get(), nullptr);
    run(0.1f);
    EXPECT_EQ(WarmUpPlayersMenuListener::Share.get(), nullptr);
    // The camera goes back without traces of the warm-up: face camera off, the sideways offset
    // zeroed and the field of view at 20 instead of 45.
    EXPECT_FALSE(face->enabled());
    EXPECT_EQ(face->screenPoint, glm::vec2(0.0f));
    EXPECT_FLOAT_EQ(camera->fieldOfView, 20.0f);
    EXPECT_EQ(e.world().findWithTag("Player1"), nullptr);
    EXPECT_EQ(e.world().findWithTag("Player2"), nullptr);
}

TEST_F(WarmUp, AFighterWithoutAHeadTopLeavesTheCameraOnThePreviousOne) {
    // Only the head top goes; the rest of the second rig stays, so the fighter is still found but
    // the bone search in it fails.
    e.world().destroy(p2->findInDescendants("mixamorig:HeadTop_End"));
    open();
    engine::GameObject* first = face->target.get();
    ASSERT_NE(first, nullptr);
    run(5.0f);
    EXPECT_EQ(face->target.get(), first);
    EXPECT_TRUE(logged(" bones not found. "));
    run(5.0f);
    EXPECT_EQ(WarmUpPlayersMenuListener::Share.get(), nullptr);  // the bout still starts
}

TEST_F(WarmUp, NoFightersNoStageTheWarmUpStillRunsItsCourse) {
    e.world().destroy(p1);
    e.world().destroy(p2);
    GameConstants::MapLevelNo = 5;  // stage 3, which is missing
    open();
    // A miss on the first fighter logs this line, while a miss at the hand-over logs the
    // differently worded one in the test above.
    EXPECT_TRUE(logged("bone not found.  "));
    EXPECT_TRUE(e.log().contains("no stage at Patch/Stage3"));
    run(10.0f);
    EXPECT_EQ(WarmUpPlayersMenuListener::Share.get(), nullptr);
}

TEST_F(WarmUp, TheMiniWarmUpShowsTheNextOpponentAndGivesTheControlsBack) {
    auto& controls = e.world().create("Controls");
    controls.setTag("GameController");
    auto& wins = e.world().create("Wins");
    wins.setTag("totalNOofWins");
    // An empty template is enough, as only the instance's place under PlayerPosition is checked.
    e.resources().addTemplate("Players/0", [](engine::GameObject&) {});
    ASSERT_NE(e.world().instantiate("SubMenus/MiniWarmUp"), nullptr);
    run(0.05f);
    auto* mini = MiniWarmUpMenuListener::Share.get();
    ASSERT_NE(mini, nullptr);
    EXPECT_FALSE(controls.activeSelf());
    EXPECT_FALSE(wins.activeSelf());
    EXPECT_FALSE(mini->Player);
    // The opponent is not there at 0.05 s but is by 0.35 s. The menu is still up at 5.25 s and
    // gone by 5.35 s.
    run(0.3f);
    ASSERT_TRUE(mini->Player);
    EXPECT_EQ(mini->Player->parent(), mini->PlayerPosition.get());
    run(4.9f);
    EXPECT_NE(MiniWarmUpMenuListener::Share.get(), nullptr);
    run(0.1f);
    EXPECT_EQ(MiniWarmUpMenuListener::Share.get(), nullptr);
    EXPECT_TRUE(controls.activeSelf());
    EXPECT_TRUE(wins.activeSelf());
}

}  // namespace
