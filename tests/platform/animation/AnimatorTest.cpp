// Clips posing bones: key sampling, the animator's states and blend
// parameters, cross-fades, bind-pose relativity, rebinding when the model
// under an animator changes, and the legacy component's looping.
#include <gtest/gtest.h>

#include <glm/gtx/quaternion.hpp>

#include "platform/animation/Animator.h"
#include "platform/animation/Pose.h"
#include "platform/engine/Engine.h"
#include "support/QuietEngine.h"

namespace {

using animation::AnimationClip;
using animation::AnimatorController;

constexpr float kFrame = 1.0f / 60.0f;

using testsupport::quiet;

glm::quat pitch(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(1, 0, 0)); }

// Degrees of a rotation about x (the only axis these clips turn).
float pitchOf(const glm::quat& q) { return glm::degrees(2.0f * std::atan2(q.x, q.w)); }

// A clip that pitches `bone` from `from` to `to` degrees over `length` seconds.
std::shared_ptr<AnimationClip> sweep(const std::string& name, const std::string& bone, float from, float to,
                                     float length = 1.0f, bool loop = true) {
    auto c = std::make_shared<AnimationClip>();
    c->name = name;
    c->length = length;
    c->loop = loop;
    // Two keys are enough, because sampling turns evenly between them: a sweep from 0 to 90
    // degrees over 1 second stands at 45 after half a second.
    c->tracks[bone].keys = {{0.0f, pitch(from)}, {length, pitch(to)}};
    return c;
}

std::shared_ptr<AnimationClip> held(const std::string& name, const std::string& bone, float degrees) {
    // With equal keys the pose is the same at any clip time, so whatever change a test sees comes
    // from blending and not from playback.
    return sweep(name, bone, degrees, degrees);
}

// A fighter-shaped stand-in: an animated root with hips, a spine and an arm.
struct Rig {
    // Members are initialised in the order they are declared, so the engine must stay first and
    // each parent must stand above its child.
    engine::Engine engine{quiet(3)};
    engine::GameObject& root = engine.world().create("Fighter");
    engine::GameObject& hips = engine.world().create("mixamorig:Hips", &root);
    engine::GameObject& spine = engine.world().create("mixamorig:Spine", &hips);
    engine::GameObject& arm = engine.world().create("mixamorig:LeftArm", &spine);
    void run(float seconds) {
        // The small margin keeps rounding in the running sum from adding a frame: run(kFrame) is
        // exactly one step, and half a second is 30.
        for (float t = 0.0f; t < seconds - 1e-4f; t += kFrame) engine.step(kFrame);
    }
};

TEST(Pose, SamplesKeysWithSlerpAndHoldsTheEnds) {
    // The first key is at 0.5 and the last at 2.0, so times 0 and 9 test holding the ends. Time
    // 1.25 is three quarters of the way from 0 to 90 degrees, which gives 67.5.
    const std::vector<animation::RotationKey> keys = {{0.5f, pitch(0)}, {1.5f, pitch(90)}, {2.0f, pitch(90)}};
    struct Case { float time, degrees; };
    for (const Case c : {Case{0.0f, 0}, Case{0.5f, 0}, Case{1.0f, 45}, Case{1.25f, 67.5f}, Case{1.75f, 90}, Case{9.0f, 90}})
        EXPECT_NEAR(pitchOf(animation::sampleRotation(keys, c.time)), c.degrees, 0.01f) << "at " << c.time;
    // A track without keys yields the identity rotation, which leaves a bone in its bind pose.
    EXPECT_EQ(animation::sampleRotation({}, 1.0f), glm::quat(1, 0, 0, 0));

    const std::vector<std::pair<float, glm::vec3>> offsets = {{0.0f, {0, 0, 0}}, {1.0f, {0, -1, 2}}};
    // Offsets move in a straight line between keys: a quarter of the way to -1 is -0.25. Past the
    // last key the end value holds.
    EXPECT_NEAR(animation::sampleOffset(offsets, 0.25f).y, -0.25f, 1e-5f);
    EXPECT_NEAR(animation::sampleOffset(offsets, 3.0f).z, 2.0f, 1e-5f);
}

TEST(Pose, LoopingClipsWrapAndOneShotsClamp) {
    AnimationClip c;
    c.length = 2.0f;
    struct Case { float time; bool loop; float expected; };
    // With a length of 2, looping takes 4.0 to 0 and not to 2, and -0.5 to 1.5. Without looping,
    // time is held between 0 and 2.
    for (const Case k : {Case{0.5f, true, 0.5f}, Case{2.5f, true, 0.5f}, Case{4.0f, true, 0.0f}, Case{-0.5f, true, 1.5f},
                         Case{2.5f, false, 2.0f}, Case{-1.0f, false, 0.0f}})
        EXPECT_NEAR(animation::clipTime(c, k.time, k.loop), k.expected, 1e-5f) << k.time << " loop " << k.loop;
    c.length = 0.0f;  // a broken clip never divides by zero
    EXPECT_EQ(animation::clipTime(c, 3.0f, true), 0.0f);
}

TEST(Animator, PosesBonesRelativeToTheirBindPoseAsFramesRun) {
    Rig rig;
    // The bind pose turns about y while the clip turns about x, so a clip that replaced the bind
    // pose would show up in the check below.
    rig.spine.transform().localRotation = glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0));
    const glm::quat bind = rig.spine.transform().localRotation;
    auto controller = std::make_shared<AnimatorController>();
    controller->states.push_back({"Idle", {sweep("Lean", "mixamorig:Spine", 0, 90)}, {}});
    controller->defaultState = "Idle";
    auto& animator = rig.root.addComponent<animation::Animator>();
    animator.controller = controller;

    rig.run(0.5f);
    EXPECT_EQ(animator.currentState(), "Idle");
    EXPECT_NEAR(animator.stateTime(), 0.5f, 1e-3f);
    // The bone's rotation is bind times clip, so multiplying by the inverse of bind on the left
    // leaves the clip's share: 45 degrees after half of a 0 to 90 sweep.
    const glm::quat delta = glm::inverse(bind) * rig.spine.transform().localRotation;
    EXPECT_NEAR(pitchOf(delta), 45.0f, 0.5f);
    // Bones the clip does not name are left alone.
    EXPECT_EQ(rig.arm.transform().localRotation, glm::quat(1, 0, 0, 0));
    EXPECT_EQ(animator.pose().boundBone("mixamorig:Spine"), &rig.spine);
}

TEST(Animator, BlendParameterPicksTheVariantClip) {
    Rig rig;
    auto controller = std::make_shared<AnimatorController>();
    controller->states.push_back({"Warmup",
                                  {held("W1", "mixamorig:Spine", 10), held("W2", "mixamorig:Spine", 20),
                                   held("W3", "mixamorig:Spine", 30), held("W4", "mixamorig:Spine", 40)},
                                  "Warm"});
    auto& animator = rig.root.addComponent<animation::Animator>();
    animator.controller = controller;
    // Variants are numbered from 1, so 3 picks W3. The value is set before play, so the state
    // starts on that clip.
    animator.setFloat("Warm", 3.0f);
    animator.play("Warmup");
    rig.run(0.1f);
    ASSERT_NE(animator.currentClip(), nullptr);
    EXPECT_EQ(animator.currentClip()->name, "W3");
    // The full 30 degrees after 0.1 seconds shows that the first state does not fade in from the
    // bind pose.
    EXPECT_NEAR(pitchOf(rig.spine.transform().localRotation), 30.0f, 0.01f);

    // Changing the parameter swaps the clip through a short cross-fade.
    animator.setFloat("Warm", 1.0f);
    rig.run(kFrame);
    // One frame after the change the angle must have left 30 but not yet be near 10. A jump
    // straight to the new clip would fail here.
    const float midway = pitchOf(rig.spine.transform().localRotation);
    EXPECT_GT(midway, 10.5f);
    EXPECT_LT(midway, 29.5f);
    rig.run(0.2f);
    EXPECT_NEAR(pitchOf(rig.spine.transform().localRotation), 10.0f, 0.01f);
    // Out-of-range values clamp to the first and last variants.
    animator.setFloat("Warm", 9.0f);
    // No frame has run since the parameter changed: currentClip follows the new value at once, and
    // only the pose needs time.
    EXPECT_EQ(animator.currentClip()->name, "W4");
    animator.setFloat("Warm", -2.0f);
    EXPECT_EQ(animator.currentClip()->name, "W1");
}

TEST(Animator, StateChangeCrossFadesAndReleasesBonesTheNewClipDoesNotMove) {
    Rig rig;
    auto controller = std::make_shared<AnimatorController>();
    // The two states move different bones, so the fade can be seen from both sides: the spine
    // takes up the new clip while the arm is let go.
    controller->states.push_back({"Raise", {held("Raise", "mixamorig:LeftArm", -80)}, {}});
    controller->states.push_back({"Bow", {held("Bow", "mixamorig:Spine", 60)}, {}});
    auto& animator = rig.root.addComponent<animation::Animator>();
    animator.controller = controller;
    animator.play("Raise");
    rig.run(0.3f);
    EXPECT_NEAR(pitchOf(rig.arm.transform().localRotation), -80.0f, 0.01f);

    animator.play("Bow");
    rig.run(kFrame);
    // One frame into a 0.15 s fade: about a ninth of the way.
    EXPECT_NEAR(pitchOf(rig.spine.transform().localRotation), 60.0f * kFrame / 0.15f, 1.0f);
    // Bow does not name the arm, so it fades back to its bind pose: after one frame in nine it is
    // at -80 x 8/9, about -71, and at 0 when the fade is over.
    EXPECT_NEAR(pitchOf(rig.arm.transform().localRotation), -80.0f * (1.0f - kFrame / 0.15f), 1.0f);
    rig.run(0.15f);
    EXPECT_NEAR(pitchOf(rig.spine.transform().localRotation), 60.0f, 0.01f);
    EXPECT_NEAR(pitchOf(rig.arm.transform().localRotation), 0.0f, 0.01f);

    // A state with no clip, or no controller, leaves the pose where it is.
    animator.play("Nowhere");
    rig.run(0.1f);
    EXPECT_NEAR(pitchOf(rig.spine.transform().localRotation), 60.0f, 0.01f);
}

TEST(Animator, OneShotClampsAndRootOffsetScalesWithTheSkeleton) {
    Rig rig;
    // Set before the animator first runs, so that this height is taken as the hips' bind position.
    rig.hips.transform().localPosition = {0.0f, 2.0f, 0.0f};  // a skeleton twice the clip's size
    auto fall = sweep("Fall", "mixamorig:Spine", 0, 90, 1.0f, false);
    fall->rootOffset = {{0.0f, {0, 0, 0}}, {1.0f, {0, -0.5f, -0.25f}}};
    // Offsets are scaled by the hips' height over this value, 2 / 1 = 2. The final offset of -0.5
    // and -0.25 becomes -1 and -0.5, which puts the hips at y 1 and z -0.5.
    fall->referenceRootHeight = 1.0f;
    auto controller = std::make_shared<AnimatorController>();
    controller->states.push_back({"Fall", {fall}, {}});
    controller->states.push_back({"Stand", {held("Stand", "mixamorig:Spine", 0)}, {}});
    auto& animator = rig.root.addComponent<animation::Animator>();
    animator.controller = controller;
    animator.play("Fall");
    rig.run(1.5f);
    EXPECT_NEAR(pitchOf(rig.spine.transform().localRotation), 90.0f, 0.01f);
    // The pose stops at the clip's last key, but the clock keeps counting, so a value above 1
    // tells that a one-shot has finished.
    EXPECT_GT(animator.normalizedTime(), 1.0f);
    EXPECT_NEAR(rig.hips.transform().localPosition.y, 1.0f, 1e-4f);
    EXPECT_NEAR(rig.hips.transform().localPosition.z, -0.5f, 1e-4f);
    // A clip without offsets brings the hips home.
    animator.play("Stand");
    // Longer than the 0.15 second fade, so the hips have fully returned to their bind position and
    // not to zero.
    rig.run(0.3f);
    EXPECT_NEAR(rig.hips.transform().localPosition.y, 2.0f, 1e-4f);
    EXPECT_NEAR(rig.hips.transform().localPosition.z, 0.0f, 1e-4f);
}

TEST(Animator, FindsTheNewModelWhenTheOneBelowItIsReplaced) {
    engine::Engine e(quiet(3));
    auto& root = e.world().create("Player");
    // Builds a player, model, hips and spine chain and returns the spine. That is why two parent
    // steps from the spine lead to the model.
    auto model = [&](const char* name) -> engine::GameObject& {
        auto& m = e.world().create(name, &root);
        auto& hips = e.world().create("mixamorig:Hips", &m);
        return e.world().create("mixamorig:Spine", &hips);
    };
    engine::GameObject* oldSpine = &model("Model A");
    auto controller = std::make_shared<AnimatorController>();
    controller->states.push_back({"Idle", {held("Lean", "mixamorig:Spine", 25)}, {}});
    controller->defaultState = "Idle";
    auto& animator = root.addComponent<animation::Animator>();
    animator.controller = controller;
    e.step(kFrame);
    // A single frame already gives the full 25 degrees, as the default state starts without a
    // fade.
    EXPECT_NEAR(pitchOf(oldSpine->transform().localRotation), 25.0f, 0.01f);

    // The new model uses the same bone names, so a match by name is not enough: the animator must
    // let go of the destroyed bones and bind again.
    e.world().destroy(oldSpine->parent()->parent());
    engine::GameObject& newSpine = model("Model B");
    // Set before the next frame, so that binding picks it up: 5 of bind pose plus 25 from the clip
    // gives 30. Keeping the old bind pose would give 25.
    newSpine.transform().localRotation = pitch(5);  // its own bind pose
    // Two frames are allowed for the swap to be noticed and the new model posed.
    e.step(kFrame);
    e.step(kFrame);
    EXPECT_EQ(animator.pose().boundBone("mixamorig:Spine"), &newSpine);
    EXPECT_NEAR(pitchOf(newSpine.transform().localRotation), 30.0f, 0.01f);
}

TEST(LegacyAnimation, IdleLoopsAndCanBeToldToHold) {
    Rig rig;
    auto& legacy = rig.root.addComponent<animation::LegacyAnimation>();
    auto idle = sweep("Idle", "mixamorig:Spine", 0, 90, 1.0f, false);  // the component's loop flag rules
    legacy.addClip(idle, "Idle");
    // An unknown name is refused through the return value, and the clip added above can still be
    // started afterwards.
    EXPECT_FALSE(legacy.play("Missing"));
    ASSERT_TRUE(legacy.play("Idle"));
    rig.run(1.25f);
    // The clip itself says not to loop, but the component's flag decides: 1.25 seconds wraps to
    // 0.25, a quarter of 90 degrees.
    EXPECT_NEAR(pitchOf(rig.spine.transform().localRotation), 22.5f, 0.5f);

    // The flag can change during play because the elapsed time is kept unwrapped: 1.25 + 0.5 =
    // 1.75 is held at the end. Counting on from the wrapped 0.25 would give 67.5 degrees.
    legacy.loop = false;
    rig.run(0.5f);  // 1.75 s into a 1 s clip
    EXPECT_NEAR(pitchOf(rig.spine.transform().localRotation), 90.0f, 0.01f);
}

TEST(Animator, TracksForMissingBonesAreHarmless) {
    Rig rig;
    auto clip = held("Odd", "mixamorig:Tail", 40);
    // A single key holds its value at every time, so the spine is expected at 15 degrees
    // throughout.
    clip->tracks["mixamorig:Spine"].keys = {{0.0f, pitch(15)}};
    // The lookup alone creates the entry, so this line does add a track and must not be removed as
    // having no effect.
    clip->tracks["mixamorig:Empty"];  // a track with no keys
    auto controller = std::make_shared<AnimatorController>();
    controller->states.push_back({"Idle", {clip}, {}});
    controller->defaultState = "Idle";
    auto& animator = rig.root.addComponent<animation::Animator>();
    animator.controller = controller;
    rig.run(0.2f);
    // The spine still follows its track, so a missing bone or an empty track does not stop the
    // rest of the clip.
    EXPECT_NEAR(pitchOf(rig.spine.transform().localRotation), 15.0f, 0.01f);
    // A track whose bone is not in the model is bound to nothing, so callers of boundBone have to
    // expect null.
    EXPECT_EQ(animator.pose().boundBone("mixamorig:Tail"), nullptr);
}

}  // namespace
