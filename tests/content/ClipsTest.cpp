// The fight controller the bout drives every fighter's model with: a state for
// everything the bout shows, loops where the bout can stay in a state, a
// knock-down that ends on the floor, a crouch under the fire, and strikes that
// reach out while their hitbox is out (the bout stretches each move's clip
// over its frames).
#include "content/Clips.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/Fighters.h"
#include "platform/animation/Animator.h"
#include "platform/animation/Humanoid.h"
#include "platform/engine/Engine.h"
#include "platform/fighting/Moves.h"

// A namespace of its own keeps the `using namespace` below out of the test
// files compiled after this one in the same batch.
namespace clipstest {
namespace {

using namespace animation::humanoid;
using fighting::MoveId;

class FightController : public ::testing::Test {
protected:
    void SetUp() override {
        content::registerAnimation(engine_.resources());
        controller_ = engine_.resources().load<animation::AnimatorController>("Players/FightController");
        ASSERT_NE(controller_, nullptr);
    }
    std::shared_ptr<animation::AnimationClip> clipOf(const std::string& state) const {
        const animation::AnimatorState* s = controller_->find(state);
        return s && !s->clips.empty() ? s->clips.front() : nullptr;
    }
    // Where a bone is with `clip` posed at `time` on a fighter standing at the origin.
    glm::vec3 boneAt(engine::GameObject& fighter, const std::shared_ptr<animation::AnimationClip>& clip, float time,
                     const char* bone) {
        pose_.apply(fighter, clip, time, clip->loop, 0.0f);
        return fighter.findInDescendants(bone)->transform().position();
    }

    engine::Engine engine_{engine::EngineOptions::inMemory(5)};
    std::shared_ptr<animation::AnimatorController> controller_;
    animation::PoseDriver pose_;  // no fades: every sample is the pose as keyed
};

TEST_F(FightController, HasAClipForEveryStateTheBoutPlaysAndLoopsTheHeldOnes) {
    struct State {
        const char* name;
        bool loop;
    };
    const State states[] = {
        {"Idle", true},    {"Walk", true},      {"Crouch", true},        {"CrouchBlock", true},
        {"Block", true},   {"Victory", true},   {"Defeated", true},      {"Jump", false},
        {"Hit", false},    {"Fall", false},     {"GetUp", false},        {"Jab", false},
        {"Cross", false},  {"Hook", false},     {"Uppercut", false},     {"FrontKick", false},
        {"Throw", false},  {"RoundhouseKick", false},
    };
    EXPECT_EQ(controller_->defaultState, "Idle");
    for (const auto& s : states) {
        SCOPED_TRACE(s.name);
        auto clip = clipOf(s.name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->loop, s.loop);
        EXPECT_GT(clip->length, 0.0f);
        // The controller shares the clip the resources cache under its name.
        EXPECT_EQ(clip, engine_.resources().load<animation::AnimationClip>("Clips/" + clip->name));
    }
    // Every move plays the state named by its clip.
    for (int m = 1; m < static_cast<int>(MoveId::Count); ++m) {
        const fighting::MoveData& move = fighting::moveData(static_cast<MoveId>(m));
        EXPECT_NE(clipOf(move.clip), nullptr) << move.name << " plays " << move.clip;
    }
}

TEST_F(FightController, FallEndsLyingOnTheFloorWhereGetUpStarts) {
    auto& fighter = content::buildFighter(engine_.world(), content::rosterLooks()[14], nullptr);
    auto fall = clipOf("Fall");
    auto getUp = clipOf("GetUp");
    ASSERT_TRUE(fall && getUp);
    const glm::vec3 standingHips = boneAt(fighter, clipOf("Idle"), 0.0f, kHips);
    // Long after the end a one-shot holds its last pose: still down.
    for (float t : {fall->length, fall->length * 4.0f}) {
        EXPECT_LT(boneAt(fighter, fall, t, kHips).y, 0.3f * standingHips.y) << t;
        EXPECT_LT(boneAt(fighter, fall, t, kHeadTopEnd).y, 0.5f) << "lying, not sitting, at " << t;
    }
    for (const char* bone : {kHips, kHead, kLeftHand, kRightFoot}) {
        const glm::vec3 down = boneAt(fighter, fall, fall->length, bone);
        EXPECT_LT(glm::distance(down, boneAt(fighter, getUp, 0.0f, bone)), 0.02f) << bone;
    }
    EXPECT_GT(boneAt(fighter, getUp, getUp->length, kHeadTopEnd).y, 1.5f) << "back on the feet";
}

// Ducking is what the crouch is for: the fire flies over a crouching
// fighter of the usual build, so the head stays under its lower edge.
TEST_F(FightController, CrouchesKeepTheHeadUnderTheFire) {
    auto& fighter = content::buildFighter(engine_.world(), content::rosterLooks()[14], nullptr);
    for (const char* state : {"Crouch", "CrouchBlock"}) {
        auto clip = clipOf(state);
        ASSERT_NE(clip, nullptr) << state;
        for (int i = 0; i <= 8; ++i) {
            const float t = clip->length * i / 8.0f;
            EXPECT_LT(boneAt(fighter, clip, t, kHeadTopEnd).y, fighting::kProjectileHeight - fighting::kProjectileRadius)
                << state << " at " << t;
        }
    }
}

// The striking fist or foot reaches its farthest while the move's hitbox is
// out, for every move that plays the clip: a strike that lands before or
// after its active frames shows a hit that is not there.
TEST_F(FightController, StrikesReachOutDuringTheActiveFramesOfEveryMoveThatPlaysThem) {
    struct Strike {
        const char* clip;
        const char* bone;
        glm::vec3 toward;  // the fighter faces +z
    };
    const Strike strikes[] = {
        {"Jab", kLeftHand, {0, 0, 1}},        {"Cross", kRightHand, {0, 0, 1}},
        {"Hook", kLeftHand, {0, 0, 1}},       {"Uppercut", kRightHand, {0, 1, 0}},
        {"FrontKick", kRightFoot, {0, 0, 1}}, {"RoundhouseKick", kRightFoot, {0, 0, 1}},
        {"Throw", kRightHand, {0, 0, 1}},  // lets the fire go
    };
    auto& fighter = content::buildFighter(engine_.world(), content::rosterLooks()[14], nullptr);
    for (int m = 1; m < static_cast<int>(MoveId::Count); ++m) {
        const fighting::MoveData& move = fighting::moveData(static_cast<MoveId>(m));
        SCOPED_TRACE(std::string(move.name) + " plays " + move.clip);
        const Strike* strike = nullptr;
        for (const auto& s : strikes)
            if (std::string(s.clip) == move.clip) strike = &s;
        ASSERT_NE(strike, nullptr) << "a move with a clip this table does not know";
        auto clip = clipOf(move.clip);
        ASSERT_NE(clip, nullptr);

        constexpr int kSamples = 400;
        std::vector<float> reach;
        for (int i = 0; i <= kSamples; ++i)
            reach.push_back(glm::dot(boneAt(fighter, clip, clip->length * i / kSamples, strike->bone), strike->toward));
        const float farthest = *std::max_element(reach.begin(), reach.end());
        EXPECT_GT(farthest - reach.front(), 0.15f) << "the limb hardly moves out of the guard";
        // Arrived: within a couple of centimetres of the farthest it gets.
        int arrival = 0;
        while (reach[static_cast<std::size_t>(arrival)] < farthest - 0.02f) ++arrival;
        const float at = static_cast<float>(arrival) / kSamples;
        const float total = static_cast<float>(fighting::moveLength(move));
        EXPECT_GE(at, move.startup / total);
        EXPECT_LE(at, (move.startup + move.active) / total);
    }
}

}  // namespace
}  // namespace clipstest
