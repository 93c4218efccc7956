#include "content/Clips.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <utility>

#include "platform/animation/Humanoid.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"

namespace content {

namespace {

using namespace animation::humanoid;
using Euler = glm::vec3;  // degrees, applied z, then x, then y

// Conventions the numbers below follow, with every bone at rest along its
// parent (arms hanging, legs straight, facing +z):
//   x < 0 swings a hanging limb forward (raises an arm, lifts a thigh),
//   x > 0 bends a knee back, tips the torso or the head forward;
//   z < 0 swings the left arm or leg out to the side, z > 0 the right;
//   z > 0 leans the torso to the fighter's left;
//   y > 0 turns the body so the left shoulder comes forward.

// Where one foot goes, relative to its hip joint in the hips' frame.
struct Foot {
    float forward = 0.0f;  // ankle ahead of the hip joint
    float lift = 0.0f;     // ankle off its resting height
    float out = 0.0f;      // degrees the leg opens to the side
    float toes = 0.0f;     // degrees the toes point down from flat (up when negative)
};

// A key pose: Euler angles per bone, and how far the hips move off their rest
// place. Bones a pose leaves out stay at rest. Poses that place both feet
// remember where, so the frames between two of them can re-solve the legs.
struct Pose {
    std::map<std::string, Euler> bones;
    glm::vec3 root{0.0f};
    std::optional<std::array<Foot, 2>> feet;  // left, right

    // Turning a leg by hand means the remembered feet no longer hold.
    Pose& set(const char* bone, Euler e) {
        bones[bone] = e;
        for (const char* leg : {kLeftUpLeg, kLeftLeg, kLeftFoot, kRightUpLeg, kRightLeg, kRightFoot})
            if (std::string_view(bone) == leg) feet.reset();
        return *this;
    }
    Pose& add(const char* bone, Euler e) {
        bones[bone] += e;
        return *this;
    }
    float angle(const char* bone, int axis) const {
        auto it = bones.find(bone);
        return it == bones.end() ? 0.0f : it->second[axis];
    }
};

// Leg proportions the clips are written for: hips 1.0 above the floor on a
// 1.8-unit fighter; taller fighters scale the root offsets to match.
constexpr float kThigh = 0.45f;
constexpr float kShin = 0.42f;
constexpr float kRestHipsHeight = 1.0f;
constexpr float kHipJointBelowHips = 0.05f;
constexpr float kAnkleHeight = 0.08f;  // ankle above the sole
constexpr float kBallOfFoot = 0.17f;   // ahead of the ankle, where a raised heel pivots
constexpr float kHeelBack = 0.07f;     // behind the ankle, where raised toes pivot

// Two-bone leg solve in the walking plane: bends the knee so the ankle lands
// where asked while the hips have dropped by -root.y and pitched by their x
// angle, and keeps the sole flat. Without it every crouch sinks the feet.
void placeLeg(Pose& p, const char* upLeg, const char* leg, const char* foot, const Foot& f, float side) {
    const float pitch = glm::radians(p.angle(kHips, 0));
    // Pointed toes raise the heel and raised toes rest on it: the ankle goes
    // up so the sole's lowest corner stays on the floor.
    const float toes = glm::radians(f.toes);
    const float heel = kAnkleHeight * (std::cos(toes) - 1.0f) +
                       (toes >= 0.0f ? kBallOfFoot * std::sin(toes) : kHeelBack * std::sin(-toes));
    // Height of the hip joint over the ankle's resting height; pitching the
    // hips back (lying down) swings the joint up level with them.
    const float hipJoint = kRestHipsHeight + p.root.y - kHipJointBelowHips * std::cos(pitch);
    const float s = f.forward;
    const float v = hipJoint - kAnkleHeight - f.lift - heel;
    const float reach = std::clamp(std::sqrt(s * s + v * v), 0.05f, kThigh + kShin - 1e-4f);
    const float kneeInner = std::acos(std::clamp(
        (kThigh * kThigh + kShin * kShin - reach * reach) / (2.0f * kThigh * kShin), -1.0f, 1.0f));
    const float bend = glm::pi<float>() - kneeInner;
    const float hipInner = std::acos(std::clamp(
        (kThigh * kThigh + reach * reach - kShin * kShin) / (2.0f * kThigh * reach), -1.0f, 1.0f));
    // Angles measured from straight down towards forward, in the world plane.
    const float thigh = std::atan2(s, v) + hipInner;
    const float shin = thigh - bend;
    p.set(upLeg, {glm::degrees(-thigh - pitch), 0.0f, side * f.out});
    p.set(leg, {glm::degrees(bend), 0.0f, 0.0f});
    p.set(foot, {glm::degrees(shin) + f.toes, 0.0f, -side * f.out});
}

// side: -1 turns "out" into the left leg's outward swing, +1 the right's.
Pose& legs(Pose& p, const Foot& left, const Foot& right) {
    placeLeg(p, kLeftUpLeg, kLeftLeg, kLeftFoot, left, -1.0f);
    placeLeg(p, kRightUpLeg, kRightLeg, kRightFoot, right, 1.0f);
    p.feet = std::array<Foot, 2>{left, right};
    return p;
}

Foot mix(const Foot& a, const Foot& b, float t) {
    return {glm::mix(a.forward, b.forward, t), glm::mix(a.lift, b.lift, t), glm::mix(a.out, b.out, t),
            glm::mix(a.toes, b.toes, t)};
}

// The pose a fraction t of the way from a to b, legs solved afresh.
Pose between(const Pose& a, const Pose& b, float t) {
    Pose p;
    for (const auto& [bone, e] : a.bones) p.bones[bone] = glm::mix(e, Euler(0.0f), t);
    for (const auto& [bone, e] : b.bones) {
        auto it = a.bones.find(bone);
        p.bones[bone] = glm::mix(it == a.bones.end() ? Euler(0.0f) : it->second, e, t);
    }
    p.root = glm::mix(a.root, b.root, t);
    return legs(p, mix((*a.feet)[0], (*b.feet)[0], t), mix((*a.feet)[1], (*b.feet)[1], t));
}

struct Key {
    float time;
    Pose pose;
};

// Between two poses that both stand on their feet, in-between keys with the
// legs solved again: blending leg angles alone would push the feet through
// the floor or lift them off it.
std::vector<Key> withPlantedFeet(const std::vector<Key>& keys) {
    constexpr int kSteps = 4;
    std::vector<Key> out;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        out.push_back(keys[i]);
        if (i + 1 == keys.size() || !keys[i].pose.feet || !keys[i + 1].pose.feet) continue;
        for (int s = 1; s < kSteps; ++s) {
            const float t = static_cast<float>(s) / kSteps;
            out.push_back({glm::mix(keys[i].time, keys[i + 1].time, t), between(keys[i].pose, keys[i + 1].pose, t)});
        }
    }
    return out;
}

std::shared_ptr<animation::AnimationClip> makeClip(const std::string& name, float length, bool loop,
                                                   const std::vector<Key>& authored) {
    const std::vector<Key> keys = withPlantedFeet(authored);
    auto clip = std::make_shared<animation::AnimationClip>();
    clip->name = name;
    clip->length = length;
    clip->loop = loop;
    clip->referenceRootHeight = kRestHipsHeight;
    std::set<std::string> used;
    bool moves = false;
    for (const auto& k : keys) {
        for (const auto& [bone, e] : k.pose.bones) used.insert(bone);
        moves = moves || k.pose.root != glm::vec3(0.0f);
    }
    for (const auto& bone : used) {
        auto& track = clip->tracks[bone];
        for (const auto& k : keys) {
            auto it = k.pose.bones.find(bone);
            const Euler e = it == k.pose.bones.end() ? Euler(0.0f) : it->second;
            track.keys.push_back({k.time, engine::quatFromEuler(e)});
        }
    }
    if (moves)
        for (const auto& k : keys) clip->rootOffset.emplace_back(k.time, k.pose.root);
    return clip;
}

// ---- shared poses -----------------------------------------------------------

Pose stand(float out = 3.0f) {
    Pose p;
    p.set(kLeftArm, {0, 0, -7}).set(kLeftForeArm, {-12, 0, 0});
    p.set(kRightArm, {0, 0, 7}).set(kRightForeArm, {-12, 0, 0});
    return legs(p, {0.0f, 0.0f, out}, {0.0f, 0.0f, out});
}

// Orthodox boxing guard: left side leading, fists at the chin, knees soft.
Pose guard(float drop = 0.05f) {
    Pose p;
    p.root.y = -drop;
    p.set(kHips, {0, 20, 0});
    p.set(kSpine, {6, 4, 0}).set(kSpine1, {3, 2, 0}).set(kSpine2, {2, 0, 0});
    p.set(kNeck, {-4, -10, 0}).set(kHead, {8, -14, 0});
    p.set(kLeftShoulder, {0, 6, 0}).set(kLeftArm, {-52, 0, 6}).set(kLeftForeArm, {-112, 0, 0});
    p.set(kRightShoulder, {0, -4, 0}).set(kRightArm, {-40, 0, -6}).set(kRightForeArm, {-128, 0, 0});
    return legs(p, {0.14f, 0.0f, 4.0f}, {-0.14f, 0.0f, 4.0f});
}

Pose jabbing(float drop) {
    Pose p = guard(drop);
    p.set(kSpine, {6, 12, 0}).set(kSpine1, {3, 6, 0});
    p.set(kHead, {8, -22, 0});
    p.set(kLeftShoulder, {0, 14, 0}).set(kLeftArm, {-86, -28, 6}).set(kLeftForeArm, {-6, 0, 0});
    return p;
}

Pose crossing(float drop) {
    Pose p = guard(drop);
    p.set(kHips, {0, -5, 0});
    p.set(kSpine, {8, -18, 0}).set(kSpine1, {3, -8, 0});
    p.set(kNeck, {-4, 6, 0}).set(kHead, {8, 10, 0});
    p.set(kLeftArm, {-45, 0, 10}).set(kLeftForeArm, {-120, 0, 0});
    p.set(kRightShoulder, {0, -16, 0}).set(kRightArm, {-86, 26, -6}).set(kRightForeArm, {-6, 0, 0});
    return legs(p, {0.14f, 0.0f, 4.0f}, {-0.14f, 0.0f, 4.0f, 12.0f});
}

// Left hook landing: hips and shoulders turned hard to the right, the elbow
// up level with the fist, which comes round in front of the face.
Pose hooking(float drop) {
    Pose p = guard(drop);
    p.set(kHips, {0, 34, 0});
    p.set(kSpine, {8, 22, 0}).set(kSpine1, {3, 10, 0});
    p.set(kNeck, {-4, -24, 0}).set(kHead, {8, -26, 0});
    p.set(kLeftShoulder, {0, 10, 0}).set(kLeftArm, {-10, 0, -84}).set(kLeftForeArm, {-88, 0, 0});
    return legs(p, {0.14f, 0.0f, 4.0f, 10.0f}, {-0.14f, 0.0f, 4.0f, 12.0f});
}

Pose handsOnHips(Pose p) {
    p.set(kLeftArm, {12, 0, -42}).set(kLeftForeArm, {0, 0, 112});
    p.set(kRightArm, {12, 0, 42}).set(kRightForeArm, {0, 0, -112});
    return p;
}

Pose doubleBiceps(float squeeze = 0.0f) {
    Pose p = stand(8.0f);
    p.set(kSpine, {-5 - squeeze * 3, 0, 0}).set(kHead, {-6, 0, 0});
    p.set(kLeftShoulder, {0, 0, -squeeze * 6}).set(kRightShoulder, {0, 0, squeeze * 6});
    p.set(kLeftArm, {0, 15, -88}).set(kLeftForeArm, {0, 0, -95 - squeeze * 17});
    p.set(kRightArm, {0, -15, 88}).set(kRightForeArm, {0, 0, 95 + squeeze * 17});
    return p;
}

Pose mostMuscular(float squeeze = 0.0f) {
    Pose p;
    p.root.y = -0.05f;
    p.set(kSpine, {14 + squeeze * 4, 0, 0}).set(kSpine1, {6, 0, 0}).set(kHead, {6, 0, 0});
    p.set(kLeftShoulder, {0, 8, -squeeze * 5}).set(kRightShoulder, {0, -8, squeeze * 5});
    p.set(kLeftArm, {-35, 0, 25}).set(kLeftForeArm, {-90 - squeeze * 10, 80, 0});
    p.set(kRightArm, {-35, 0, -25}).set(kRightForeArm, {-90 - squeeze * 10, -80, 0});
    return legs(p, {0.02f, 0.0f, 8.0f}, {-0.02f, 0.0f, 8.0f});
}

// Lying on the back, where a knock-down ends and a get-up starts.
Pose lyingDown() {
    Pose p;
    p.root = {0.0f, -0.86f, -0.66f};
    p.set(kHips, {-90, 0, 0});
    p.set(kSpine, {2, 0, 0}).set(kHead, {-8, 25, 0});
    p.set(kLeftArm, {0, 0, -70}).set(kLeftForeArm, {-20, 0, 0});
    p.set(kRightArm, {0, 0, 70}).set(kRightForeArm, {-20, 0, 0});
    // Heels on the floor, toes up, one knee raised.
    return legs(p, {0.84f, 0, 8, -85}, {0.6f, 0, 10, -60});
}

// Karate kamae: front stance, lead fist out at chest height, rear fist guarding.
Pose kamae(float drop) {
    Pose p;
    p.root.y = -drop;
    p.set(kHips, {0, 28, 0});
    p.set(kSpine, {4, 4, 0}).set(kNeck, {0, -6, 0}).set(kHead, {4, -26, 0});
    p.set(kLeftArm, {-58, -25, 10}).set(kLeftForeArm, {-62, 0, 0});
    p.set(kRightArm, {-25, 0, -8}).set(kRightForeArm, {-125, 0, 0});
    return legs(p, {0.26f, 0.0f, 4.0f}, {-0.20f, 0.0f, 6.0f});
}

// A profile pose that breathes: chest rises and the arms drift a little.
std::shared_ptr<animation::AnimationClip> breathing(const std::string& name, const Pose& base, float length = 3.0f) {
    Pose in = base;
    in.add(kSpine1, {-2.5f, 0, 0}).add(kSpine2, {-1.5f, 0, 0}).add(kHead, {1.0f, 0, 0});
    in.add(kLeftArm, {0, 0, -2}).add(kRightArm, {0, 0, 2});
    return makeClip(name, length, true, {{0.0f, base}, {length * 0.5f, in}, {length, base}});
}

// ---- the clips --------------------------------------------------------------

std::shared_ptr<animation::AnimationClip> idle() {
    Pose low = guard(0.08f);
    low.add(kLeftArm, {4, 0, 0}).add(kRightArm, {3, 0, 0}).add(kHead, {2, 0, 0});
    return makeClip("Idle", 0.8f, true, {{0.0f, guard(0.04f)}, {0.4f, low}, {0.8f, guard(0.04f)}});
}

std::shared_ptr<animation::AnimationClip> walk() {
    auto step = [](float drop, Foot left, Foot right, float sway) {
        Pose p = guard(drop);
        p.add(kSpine, {0, sway, 0});
        return legs(p, left, right);
    };
    const Pose a = step(0.06f, {0.20f, 0, 4}, {-0.14f, 0, 4}, 4);
    const Pose b = step(0.04f, {0.05f, 0, 4}, {0.02f, 0.07f, 4}, 0);
    const Pose c = step(0.06f, {-0.14f, 0, 4}, {0.20f, 0, 4}, -4);
    const Pose d = step(0.04f, {0.02f, 0.07f, 4}, {0.05f, 0, 4}, 0);
    return makeClip("Walk", 1.0f, true, {{0.0f, a}, {0.25f, b}, {0.5f, c}, {0.75f, d}, {1.0f, a}});
}

std::shared_ptr<animation::AnimationClip> guardClip() {
    auto cover = [](float drop) {
        Pose p = guard(drop);
        p.set(kSpine, {10, 4, 0}).set(kHead, {14, -14, 0});
        p.set(kLeftArm, {-62, 0, 14}).set(kLeftForeArm, {-128, 0, 0});
        p.set(kRightArm, {-58, 0, -14}).set(kRightForeArm, {-132, 0, 0});
        return p;
    };
    return makeClip("Guard", 1.0f, true, {{0.0f, cover(0.07f)}, {0.5f, cover(0.085f)}, {1.0f, cover(0.07f)}});
}

std::shared_ptr<animation::AnimationClip> jab() {
    return makeClip("Jab", 0.42f, false,
                    {{0.0f, guard()}, {0.17f, jabbing(0.06f)}, {0.2f, jabbing(0.06f)}, {0.42f, guard()}});
}

std::shared_ptr<animation::AnimationClip> cross() {
    return makeClip("Cross", 0.5f, false,
                    {{0.0f, guard()}, {0.21f, crossing(0.07f)}, {0.26f, crossing(0.07f)}, {0.5f, guard()}});
}

std::shared_ptr<animation::AnimationClip> hook() {
    // Loads the lead hip first: a small turn back to the left, elbow lifting.
    Pose windup = guard(0.07f);
    windup.set(kHips, {0, 10, 0}).set(kSpine, {6, -4, 0}).set(kNeck, {-4, -2, 0}).set(kHead, {8, -4, 0});
    windup.set(kLeftArm, {-40, 0, -35}).set(kLeftForeArm, {-105, 0, 0});
    return makeClip("Hook", 0.55f, false,
                    {{0.0f, guard()}, {0.06f, windup}, {0.125f, hooking(0.07f)}, {0.24f, hooking(0.07f)}, {0.55f, guard()}});
}

std::shared_ptr<animation::AnimationClip> uppercut() {
    Pose dip = guard(0.11f);
    dip.set(kHips, {0, 10, 0}).set(kSpine, {18, -6, 0}).set(kSpine1, {6, 0, 0}).set(kHead, {0, -5, 0});
    dip.set(kRightArm, {-15, 0, -5}).set(kRightForeArm, {-105, 0, 0});
    legs(dip, {0.14f, 0, 4}, {-0.14f, 0, 4});
    Pose drive = guard(0.02f);
    drive.set(kSpine, {-4, -22, 0}).set(kSpine1, {0, -8, 0}).set(kHead, {-6, 14, 0});
    drive.set(kRightShoulder, {0, -10, 0}).set(kRightArm, {-75, 0, -12}).set(kRightForeArm, {-88, 0, 0});
    legs(drive, {0.14f, 0, 4}, {-0.14f, 0, 4, 12});
    return makeClip("Uppercut", 0.55f, false,
                    {{0.0f, guard()}, {0.06f, dip}, {0.11f, drive}, {0.24f, drive}, {0.55f, guard()}});
}

std::shared_ptr<animation::AnimationClip> frontKick() {
    auto kick = [](float thigh, float knee, float foot, float lean) {
        Pose p = guard(0.04f);
        p.set(kHips, {0, 5, 0}).set(kSpine, {lean, 0, 0}).set(kHead, {8 - lean, -10, 0});
        Foot support{0.02f, 0, 3};
        placeLeg(p, kLeftUpLeg, kLeftLeg, kLeftFoot, support, -1.0f);
        p.set(kRightUpLeg, {thigh, 0, 0}).set(kRightLeg, {knee, 0, 0}).set(kRightFoot, {foot, 0, 0});
        return p;
    };
    const Pose chamber = kick(-95, 100, -5, -10);
    const Pose out = kick(-88, 8, -10, -16);
    return makeClip("FrontKick", 0.75f, false,
                    {{0.0f, guard()}, {0.14f, chamber}, {0.27f, out}, {0.33f, out}, {0.46f, chamber}, {0.75f, guard()}});
}

std::shared_ptr<animation::AnimationClip> roundhouseKick() {
    auto kick = [](float abduct, float knee, float lean) {
        Pose p = guard(0.03f);
        p.set(kHips, {0, -60, 0});
        p.set(kSpine, {0, 40, lean}).set(kSpine1, {0, 10, 6}).set(kNeck, {0, 0, 0}).set(kHead, {5, 15, -10});
        placeLeg(p, kLeftUpLeg, kLeftLeg, kLeftFoot, Foot{0.0f, 0, 3}, -1.0f);
        p.set(kRightUpLeg, {-15, 0, abduct}).set(kRightLeg, {knee, 0, 0}).set(kRightFoot, {40, 0, 0});
        return p;
    };
    const Pose chamber = kick(78, 105, 22);
    const Pose out = kick(88, 12, 30);
    return makeClip("RoundhouseKick", 0.85f, false,
                    {{0.0f, guard()}, {0.17f, chamber}, {0.3f, out}, {0.37f, out}, {0.52f, chamber}, {0.85f, guard()}});
}

// Throwing the fire overhand: the right hand drawn back by the ear, then
// whipped through at shoulder height, letting go about a third of the way in
// (where the bout sends the fire off), and following through across the body.
std::shared_ptr<animation::AnimationClip> throwClip() {
    Pose windup = guard(0.08f);
    windup.set(kHips, {0, 35, 0}).set(kSpine, {-4, 22, 0}).set(kSpine1, {-2, 8, 0});
    windup.set(kNeck, {-4, -20, 0}).set(kHead, {6, -24, 0});
    windup.set(kLeftShoulder, {0, 10, 0}).set(kLeftArm, {-80, -10, 8}).set(kLeftForeArm, {-25, 0, 0});
    windup.set(kRightShoulder, {0, 0, 10}).set(kRightArm, {20, -20, 85}).set(kRightForeArm, {0, 0, 110});
    legs(windup, {0.18f, 0.0f, 4.0f}, {-0.18f, 0.0f, 6.0f});
    Pose release = guard(0.1f);
    release.set(kHips, {0, -10, 0}).set(kSpine, {12, -22, 0}).set(kSpine1, {4, -8, 0});
    release.set(kNeck, {-6, 8, 0}).set(kHead, {0, 12, 0});
    release.set(kLeftArm, {-30, 0, 20}).set(kLeftForeArm, {-120, 0, 0});
    release.set(kRightShoulder, {0, -16, 0}).set(kRightArm, {-112, 20, -6}).set(kRightForeArm, {-8, 0, 0});
    legs(release, {0.24f, 0.0f, 4.0f}, {-0.16f, 0.0f, 4.0f, 15.0f});
    Pose through = release;
    through.set(kSpine, {22, -30, 0}).set(kSpine1, {6, -10, 0}).set(kHead, {-10, 16, 0});
    through.set(kRightArm, {-50, 30, -20}).set(kRightForeArm, {-20, 0, 0});
    legs(through, {0.24f, 0.0f, 4.0f}, {-0.16f, 0.0f, 4.0f, 20.0f});
    return makeClip("Throw", 1.0f, false,
                    {{0.0f, guard()}, {0.22f, windup}, {0.38f, release}, {0.5f, through}, {0.62f, through}, {1.0f, guard()}});
}

std::shared_ptr<animation::AnimationClip> hit() {
    Pose snapped = guard(0.07f);
    snapped.set(kNeck, {-10, 0, 0}).set(kHead, {-24, 8, 0});
    snapped.set(kSpine, {-10, 20, 0}).set(kSpine1, {-6, 0, 0});
    snapped.set(kLeftArm, {-30, 0, -22}).set(kLeftForeArm, {-75, 0, 0});
    snapped.set(kRightArm, {-26, 0, 24}).set(kRightForeArm, {-80, 0, 0});
    Pose shaking = guard(0.06f);
    shaking.set(kHead, {0, -10, 0});
    return makeClip("Hit", 0.45f, false, {{0.0f, guard()}, {0.08f, snapped}, {0.2f, shaking}, {0.45f, guard()}});
}

// Flat on the back within the second the bout keeps a floored fighter down.
std::shared_ptr<animation::AnimationClip> fall() {
    Pose stagger;
    stagger.root = {0.0f, -0.12f, -0.12f};
    stagger.set(kHips, {-18, 20, 0}).set(kSpine, {-12, 0, 0}).set(kHead, {-22, 0, 0});
    stagger.set(kLeftArm, {-70, 0, -45}).set(kLeftForeArm, {-30, 0, 0});
    stagger.set(kRightArm, {-80, 0, 45}).set(kRightForeArm, {-30, 0, 0});
    legs(stagger, {0.2f, 0, 4}, {0.08f, 0, 4});

    Pose toppling;
    toppling.root = {0.0f, -0.3f, -0.28f};
    toppling.set(kHips, {-35, 15, 0}).set(kSpine, {-12, 0, 0}).set(kHead, {-18, 0, 0});
    toppling.set(kLeftArm, {-90, 0, -50}).set(kLeftForeArm, {-25, 0, 0});
    toppling.set(kRightArm, {-100, 0, 50}).set(kRightForeArm, {-25, 0, 0});
    legs(toppling, {0.38f, 0, 6}, {0.26f, 0, 6});

    Pose airborne;
    airborne.root = {0.0f, -0.5f, -0.42f};
    airborne.set(kHips, {-55, 10, 0}).set(kSpine, {-10, 0, 0}).set(kHead, {-10, 0, 0});
    airborne.set(kLeftArm, {-110, 0, -50}).set(kLeftForeArm, {-20, 0, 0});
    airborne.set(kRightArm, {-120, 0, 50}).set(kRightForeArm, {-20, 0, 0});
    legs(airborne, {0.45f, 0.14f, 8, 20}, {0.35f, 0.1f, 8, 10});

    Pose landing = lyingDown();
    landing.root = {0.0f, -0.86f, -0.62f};
    landing.set(kSpine, {4, 0, 0}).set(kHead, {10, 0, 0});
    legs(landing, {0.8f, 0.12f, 8, -70}, {0.6f, 0.18f, 10, -50});

    Pose bounce = lyingDown();
    bounce.root = {0.0f, -0.82f, -0.64f};
    bounce.set(kHips, {-84, 0, 0}).set(kHead, {4, 10, 0});
    legs(bounce, {0.82f, 0.05f, 8, -80}, {0.6f, 0.08f, 10, -55});

    return makeClip("Fall", 1.0f, false,
                    {{0.0f, guard()}, {0.14f, stagger}, {0.25f, toppling}, {0.35f, airborne}, {0.55f, landing},
                     {0.68f, bounce}, {0.9f, lyingDown()}, {1.0f, lyingDown()}});
}

std::shared_ptr<animation::AnimationClip> getUp() {
    // Sit up with both knees tucked and the feet flat, rock forward over the
    // feet into a squat, then stand into the guard: all in the half second
    // the bout gives a floored fighter to get up.
    Pose sit;
    sit.root = {0.0f, -0.84f, -0.62f};
    sit.set(kHips, {-20, 0, 0}).set(kSpine, {30, 0, 0}).set(kSpine1, {10, 0, 0}).set(kHead, {-5, 0, 0});
    sit.set(kLeftArm, {30, 0, -25}).set(kLeftForeArm, {-15, 0, 0});
    sit.set(kRightArm, {30, 0, 25}).set(kRightForeArm, {-15, 0, 0});
    legs(sit, {0.4f, 0, 8}, {0.36f, 0, 8});

    Pose squat;
    squat.root = {0.0f, -0.6f, -0.25f};
    squat.set(kHips, {20, 0, 0}).set(kSpine, {25, 0, 0}).set(kSpine1, {8, 0, 0}).set(kHead, {-30, 0, 0});
    squat.set(kLeftArm, {-50, 0, 5}).set(kLeftForeArm, {-50, 0, 0});
    squat.set(kRightArm, {-50, 0, -5}).set(kRightForeArm, {-50, 0, 0});
    legs(squat, {0.05f, 0, 10}, {0.0f, 0, 10});

    Pose rising = guard(0.28f);
    rising.root.z = -0.12f;
    rising.set(kHips, {10, 15, 0}).set(kSpine, {16, 4, 0}).set(kHead, {-8, -12, 0});
    legs(rising, {0.1f, 0, 6}, {-0.1f, 0, 6});

    Pose settle = guard(0.1f);
    settle.root.z = -0.04f;
    legs(settle, {0.14f, 0, 4}, {-0.14f, 0, 4});

    // Rolling up over the seat keeps the hips off the floor on the way.
    Pose rolling = between(lyingDown(), sit, 0.5f);
    rolling.root.y += 0.07f;
    legs(rolling, (*rolling.feet)[0], (*rolling.feet)[1]);

    return makeClip("GetUp", 0.5f, false,
                    {{0.0f, lyingDown()}, {0.05f, rolling}, {0.1f, sit}, {0.22f, squat}, {0.32f, rising}, {0.41f, settle},
                     {0.5f, guard()}});
}

std::shared_ptr<animation::AnimationClip> victory() {
    auto arms = [](float drop, float raise, float bend, float look) {
        Pose p;
        p.root.y = -drop;
        p.set(kSpine, {-6, 0, 0}).set(kHead, {look, 0, 0});
        p.set(kLeftShoulder, {0, 0, -10}).set(kRightShoulder, {0, 0, 10});
        p.set(kLeftArm, {12, 0, -raise}).set(kLeftForeArm, {bend, 0, 0});
        p.set(kRightArm, {12, 0, raise}).set(kRightForeArm, {bend, 0, 0});
        return legs(p, {0.02f, 0, 7}, {-0.02f, 0, 7});
    };
    const Pose up = arms(0.02f, 155, -20, -16);
    const Pose pump = arms(0.07f, 140, -50, -10);
    return makeClip("Victory", 1.2f, true, {{0.0f, up}, {0.3f, pump}, {0.6f, up}, {0.9f, pump}, {1.2f, up}});
}

std::shared_ptr<animation::AnimationClip> warmupShadowBoxing() {
    return makeClip("Warmup1", 1.6f, true,
                    {{0.0f, guard(0.04f)}, {0.14f, jabbing(0.06f)}, {0.3f, guard(0.04f)}, {0.44f, jabbing(0.06f)},
                     {0.6f, guard(0.05f)}, {0.8f, crossing(0.06f)}, {1.02f, guard(0.04f)}, {1.25f, hooking(0.07f)},
                     {1.6f, guard(0.04f)}});
}

std::shared_ptr<animation::AnimationClip> warmupStretching() {
    auto bend = [](float side) {
        Pose p = handsOnHips(stand(9.0f));
        p.set(kSpine, {0, 0, 14 * side}).set(kSpine1, {0, 0, 12 * side}).set(kSpine2, {0, 0, 8 * side});
        p.set(kHead, {0, 0, 6 * side});
        // The arm on the far side reaches over the head.
        if (side > 0) p.set(kRightArm, {10, 0, 165}).set(kRightForeArm, {-15, 0, 0});
        else p.set(kLeftArm, {10, 0, -165}).set(kLeftForeArm, {-15, 0, 0});
        return p;
    };
    const Pose rest = handsOnHips(stand(9.0f));
    return makeClip("Warmup2", 4.0f, true,
                    {{0.0f, rest}, {1.0f, bend(1)}, {2.0f, rest}, {3.0f, bend(-1)}, {4.0f, rest}});
}

std::shared_ptr<animation::AnimationClip> warmupBouncing() {
    auto bounce = [](float drop, float arms, Foot left, Foot right) {
        Pose p;
        p.root.y = -drop;
        p.set(kHead, {5, 0, 0});
        p.set(kLeftShoulder, {0, 0, -arms * 8}).set(kRightShoulder, {0, 0, arms * 8});
        p.set(kLeftArm, {-22 - arms * 6, 0, -12 - arms * 4}).set(kLeftForeArm, {-75 - arms * 20, 0, 0});
        p.set(kRightArm, {-22 - arms * 6, 0, 12 + arms * 4}).set(kRightForeArm, {-75 - arms * 20, 0, 0});
        p.set(kLeftHand, {0, 0, 15 - arms * 20}).set(kRightHand, {0, 0, -15 + arms * 20});
        return legs(p, left, right);
    };
    const Pose top = bounce(0.02f, 0, {0.0f, 0, 4}, {0.0f, 0, 4});
    return makeClip("Warmup3", 0.6f, true,
                    {{0.0f, top},
                     {0.15f, bounce(0.05f, 0.5f, {0.0f, 0.04f, 4, 15}, {0.0f, 0, 4})},
                     {0.3f, bounce(0.08f, 1.0f, {0.0f, 0, 4}, {0.0f, 0, 4})},
                     {0.45f, bounce(0.05f, 0.5f, {0.0f, 0, 4}, {0.0f, 0.04f, 4, 15})},
                     {0.6f, top}});
}

std::shared_ptr<animation::AnimationClip> warmupFlexing() {
    const Pose rest = stand(6.0f);
    return makeClip("Warmup4", 3.0f, true,
                    {{0.0f, rest}, {0.6f, doubleBiceps()}, {1.2f, doubleBiceps(1.0f)}, {1.6f, doubleBiceps()},
                     {2.0f, mostMuscular()}, {2.5f, mostMuscular(1.0f)}, {3.0f, rest}});
}

// High knees on the spot behind a raised guard: one thigh up to the hip,
// then both feet down, then the other.
std::shared_ptr<animation::AnimationClip> warmupKneeRaises() {
    auto step = [](float drop, const Foot& left, const Foot& right) {
        Pose p;
        p.root.y = -drop;
        p.set(kSpine, {-3, 0, 0}).set(kHead, {-2, 0, 0});
        p.set(kLeftArm, {-46, 0, 8}).set(kLeftForeArm, {-118, 0, 0});
        p.set(kRightArm, {-46, 0, -8}).set(kRightForeArm, {-118, 0, 0});
        return legs(p, left, right);
    };
    const Foot down{0.0f, 0.0f, 4.0f}, up{0.28f, 0.34f, 4.0f, 20.0f};
    const Pose rest = step(0.03f, down, down);
    return makeClip("Warmup5", 1.2f, true,
                    {{0.0f, rest}, {0.3f, step(0.01f, up, down)}, {0.6f, rest}, {0.9f, step(0.01f, down, up)},
                     {1.2f, rest}});
}

// Karate punches from a front stance, one fist driving out as the other
// pulls back to the hip.
std::shared_ptr<animation::AnimationClip> warmupStancePunches() {
    auto punch = [](float leftReach, float drop) {
        Pose p;
        p.root.y = -drop;
        p.set(kHips, {0, 20, 0});
        p.set(kSpine, {4, glm::mix(-8.0f, 8.0f, leftReach), 0}).set(kHead, {2, -20, 0});
        // reach 1: the fist straight out at chest height; 0: chambered at the hip.
        auto arm = [&p](const char* upper, const char* fore, float reach, float inward) {
            p.set(upper, {glm::mix(28.0f, -84.0f, reach), 0, inward * glm::mix(4.0f, 8.0f, reach)});
            p.set(fore, {glm::mix(-112.0f, -4.0f, reach), 0, 0});
        };
        arm(kLeftArm, kLeftForeArm, leftReach, 1.0f);
        arm(kRightArm, kRightForeArm, 1.0f - leftReach, -1.0f);
        return legs(p, {0.26f, 0.0f, 4.0f}, {-0.20f, 0.0f, 6.0f});
    };
    return makeClip("Warmup6", 1.0f, true,
                    {{0.0f, punch(0.0f, 0.10f)}, {0.12f, punch(1.0f, 0.12f)}, {0.5f, punch(1.0f, 0.10f)},
                     {0.62f, punch(0.0f, 0.12f)}, {1.0f, punch(0.0f, 0.10f)}});
}

// Walking on: a bow from the waist, then up into the fighting stance, held.
std::shared_ptr<animation::AnimationClip> entry() {
    Pose upright = stand(4.0f);
    Pose bow = stand(4.0f);
    bow.set(kSpine, {24, 0, 0}).set(kSpine1, {12, 0, 0}).set(kSpine2, {6, 0, 0}).set(kHead, {12, 0, 0});
    bow.set(kLeftArm, {-4, 0, -4}).set(kRightArm, {-4, 0, 4});
    return makeClip("Entry", 1.8f, false,
                    {{0.0f, upright}, {0.5f, bow}, {0.9f, bow}, {1.3f, upright}, {1.8f, kamae(0.08f)}});
}

Pose armsCrossed() {
    Pose p = stand(8.0f);
    p.set(kSpine, {-3, 0, 0}).set(kHead, {-5, 0, 0});
    p.set(kLeftArm, {-28, 0, 10}).set(kLeftForeArm, {-92, 78, 0});
    p.set(kRightArm, {-40, 0, -10}).set(kRightForeArm, {-97, -75, 0});
    return p;
}

Pose readyStance() {
    Pose p = stand(6.0f);
    p.set(kLeftArm, {-14, 0, 10}).set(kLeftForeArm, {-38, 0, 0});
    p.set(kRightArm, {-14, 0, -10}).set(kRightForeArm, {-38, 0, 0});
    return p;
}

Pose punchAtViewer() {
    Pose p;
    p.root.y = -0.12f;
    p.set(kHips, {0, -25, 0}).set(kSpine, {4, -10, 0}).set(kHead, {4, 30, 0});
    p.set(kRightShoulder, {0, -14, 0}).set(kRightArm, {-86, 32, -8}).set(kRightForeArm, {-4, 0, 0});
    p.set(kLeftArm, {22, 0, -8}).set(kLeftForeArm, {-110, 0, 0});
    return legs(p, {0.34f, 0, 4}, {-0.30f, 0, 4});
}

Pose champion() {
    Pose p = stand(8.0f);
    p.set(kSpine, {-4, 8, 0}).set(kHead, {-12, 10, 0});
    p.set(kLeftArm, {12, 0, -42}).set(kLeftForeArm, {0, 0, 112});
    p.set(kRightArm, {10, 0, 165}).set(kRightForeArm, {-15, 0, 0});
    return p;
}

Pose crane() {
    Pose p;
    p.root.y = -0.03f;
    p.set(kLeftUpLeg, {-88, 0, 0}).set(kLeftLeg, {100, 0, 0}).set(kLeftFoot, {35, 0, 0});
    placeLeg(p, kRightUpLeg, kRightLeg, kRightFoot, Foot{0.0f, 0, 2}, 1.0f);
    p.set(kLeftArm, {0, 0, -105}).set(kLeftForeArm, {0, 0, -35}).set(kLeftHand, {0, 0, -40});
    p.set(kRightArm, {0, 0, 105}).set(kRightForeArm, {0, 0, 35}).set(kRightHand, {0, 0, 40});
    return p;
}

std::shared_ptr<animation::AnimationClip> karateIdle() {
    Pose low = kamae(0.10f);
    low.add(kLeftArm, {2, 0, 0}).add(kSpine1, {-2, 0, 0});
    return makeClip("KarateIdle", 1.6f, true, {{0.0f, kamae(0.08f)}, {0.8f, low}, {1.6f, kamae(0.08f)}});
}

// ---- the bout's stances -----------------------------------------------------
// Besides the moves above, the bout shows a fighter crouching, blocking,
// jumping and beaten; these hold or loop for as long as the bout stays there.

// Sunk low behind the fists: deep knees, chest over the lead knee, eyes up
// on the opponent. Low enough that the fire passes over.
Pose crouching(float drop) {
    Pose p;
    p.root.y = -drop;
    p.set(kHips, {38, 20, 0});
    p.set(kSpine, {18, 4, 0}).set(kSpine1, {6, 2, 0}).set(kSpine2, {3, 0, 0});
    p.set(kNeck, {-24, -10, 0}).set(kHead, {-30, -14, 0});
    p.set(kLeftShoulder, {0, 6, 0}).set(kLeftArm, {-80, 0, 10}).set(kLeftForeArm, {-112, 0, 0});
    p.set(kRightShoulder, {0, -4, 0}).set(kRightArm, {-70, 0, -10}).set(kRightForeArm, {-128, 0, 0});
    return legs(p, {0.2f, 0.0f, 16.0f}, {-0.06f, 0.0f, 16.0f, 25.0f});
}

// Both forearms up as a wall in front of the face, elbows in, chin down.
Pose coverUp(Pose p, float lean) {
    p.add(kSpine, {lean, 0, 0});
    p.set(kLeftShoulder, {0, 4, 0}).set(kLeftArm, {-70, 0, 24}).set(kLeftForeArm, {-140, 0, 0});
    p.set(kRightShoulder, {0, -4, 0}).set(kRightArm, {-66, 0, -24}).set(kRightForeArm, {-144, 0, 0});
    p.add(kHead, {10, 0, 0});
    return p;
}

// Standing high guard: square to the opponent behind both forearms.
Pose highGuard(float drop) {
    Pose p = guard(drop);
    p.set(kHips, {0, 10, 0});
    p.set(kSpine, {8, 2, 0}).set(kSpine1, {4, 0, 0});
    p.set(kNeck, {4, -4, 0}).set(kHead, {4, -6, 0});
    p = coverUp(p, 0.0f);
    return legs(p, {0.14f, 0.0f, 5.0f}, {-0.16f, 0.0f, 5.0f, 8.0f});
}

// Knees pulled up under the chest in the air. The feet stay on the model's
// floor, which the bout lifts along the jump, so the tuck draws the body
// down to them.
Pose tuck(float drop, float toes) {
    Pose p;
    p.root.y = -drop;
    p.set(kHips, {-10, 15, 0});
    p.set(kSpine, {22, 4, 0}).set(kSpine1, {8, 2, 0});
    p.set(kNeck, {-10, -8, 0}).set(kHead, {-10, -10, 0});
    p.set(kLeftShoulder, {0, 6, 0}).set(kLeftArm, {-40, 0, 10}).set(kLeftForeArm, {-120, 0, 0});
    p.set(kRightShoulder, {0, -4, 0}).set(kRightArm, {-30, 0, -10}).set(kRightForeArm, {-130, 0, 0});
    return legs(p, {0.10f, 0.0f, 8.0f, toes}, {-0.02f, 0.0f, 8.0f, toes});
}

// Spent: bent over, hands braced on the knees, head hanging.
Pose slumped(float breath) {
    Pose p;
    p.root = {0.0f, -0.3f, -0.08f};
    p.set(kHips, {34, 4, 0});
    p.set(kSpine, {16 - breath * 4, 0, 0}).set(kSpine1, {8 - breath * 2, 0, 0}).set(kSpine2, {4, 0, 0});
    p.set(kNeck, {8, 0, 0}).set(kHead, {14 - breath * 4, 6, 0});
    p.set(kLeftShoulder, {0, 0, -breath * 3}).set(kRightShoulder, {0, 0, breath * 3});
    p.set(kLeftArm, {-24, 0, 8}).set(kLeftForeArm, {-14, 0, 0});
    p.set(kRightArm, {-24, 0, -8}).set(kRightForeArm, {-14, 0, 0});
    return legs(p, {0.1f, 0.0f, 9.0f}, {-0.04f, 0.0f, 9.0f});
}

std::shared_ptr<animation::AnimationClip> crouchClip() {
    Pose low = crouching(0.56f);
    low.add(kLeftArm, {3, 0, 0}).add(kRightArm, {3, 0, 0});
    return makeClip("Crouch", 1.0f, true, {{0.0f, crouching(0.54f)}, {0.5f, low}, {1.0f, crouching(0.54f)}});
}

std::shared_ptr<animation::AnimationClip> crouchBlockClip() {
    const Pose a = coverUp(crouching(0.54f), 6.0f);
    const Pose b = coverUp(crouching(0.56f), 7.0f);
    return makeClip("CrouchBlock", 1.0f, true, {{0.0f, a}, {0.5f, b}, {1.0f, a}});
}

std::shared_ptr<animation::AnimationClip> blockClip() {
    return makeClip("Block", 1.0f, true, {{0.0f, highGuard(0.07f)}, {0.5f, highGuard(0.09f)}, {1.0f, highGuard(0.07f)}});
}

// Lasts as long as a jump's flight: toes pointed off the floor, tucked at the
// top, legs down again for the landing.
std::shared_ptr<animation::AnimationClip> jumpClip() {
    Pose takeoff = guard(0.0f);
    legs(takeoff, {0.08f, 0.0f, 4.0f, 40.0f}, {-0.1f, 0.0f, 4.0f, 45.0f});
    Pose landing = guard(0.12f);
    legs(landing, {0.12f, 0.0f, 5.0f, 20.0f}, {-0.1f, 0.0f, 5.0f, 20.0f});
    return makeClip("Jump", 0.65f, false,
                    {{0.0f, takeoff}, {0.2f, tuck(0.5f, 35.0f)}, {0.38f, tuck(0.52f, 35.0f)}, {0.58f, landing},
                     {0.65f, guard()}});
}

std::shared_ptr<animation::AnimationClip> defeated() {
    return makeClip("Defeated", 1.4f, true, {{0.0f, slumped(0.0f)}, {0.7f, slumped(1.0f)}, {1.4f, slumped(0.0f)}});
}

using MakeClip = std::shared_ptr<animation::AnimationClip> (*)();
struct Entry {
    const char* name;
    MakeClip make;
};

constexpr Entry kLibrary[] = {
    {"Idle", idle},
    {"Walk", walk},
    {"Guard", guardClip},
    {"Jab", jab},
    {"Cross", cross},
    {"Hook", hook},
    {"Uppercut", uppercut},
    {"FrontKick", frontKick},
    {"RoundhouseKick", roundhouseKick},
    {"Throw", throwClip},
    {"Hit", hit},
    {"Fall", fall},
    {"GetUp", getUp},
    {"Victory", victory},
    {"Warmup1", warmupShadowBoxing},
    {"Warmup2", warmupStretching},
    {"Warmup3", warmupBouncing},
    {"Warmup4", warmupFlexing},
    {"Warmup5", warmupKneeRaises},
    {"Warmup6", warmupStancePunches},
    {"Entry", entry},
    {"Profile1", [] { return breathing("Profile1", guard(0.05f)); }},
    {"Profile2", [] { return breathing("Profile2", armsCrossed()); }},
    {"Profile3", [] { return breathing("Profile3", handsOnHips(stand(9.0f))); }},
    {"Profile4", [] { return breathing("Profile4", doubleBiceps(0.5f)); }},
    {"Profile5", [] { return breathing("Profile5", readyStance()); }},
    {"Profile6", [] { return breathing("Profile6", punchAtViewer()); }},
    {"Profile7", [] { return breathing("Profile7", champion()); }},
    {"Profile8", [] { return breathing("Profile8", crane(), 2.4f); }},
    {"KarateIdle", karateIdle},
    {"Crouch", crouchClip},
    {"CrouchBlock", crouchBlockClip},
    {"Block", blockClip},
    {"Jump", jumpClip},
    {"Defeated", defeated},
    // The menus' resting stance ("MC_Controller" state "State2").
    {"Pose", [] { return breathing("Pose", stand()); }},
};

}  // namespace

std::shared_ptr<animation::AnimationClip> clip(const std::string& name) {
    for (const auto& entry : kLibrary)
        if (name == entry.name) return entry.make();
    return nullptr;
}

std::vector<std::string> clipNames() {
    std::vector<std::string> out;
    for (const auto& entry : kLibrary) out.emplace_back(entry.name);
    return out;
}

void registerAnimation(engine::Resources& resources) {
    for (const auto& name : clipNames())
        resources.add<animation::AnimationClip>("Clips/" + name, [name] { return clip(name); });

    // Controllers share the cached clips, so a state's clip is the same object
    // as "Clips/<name>" everywhere in the game.
    auto clips = [&resources](std::initializer_list<const char*> names) {
        std::vector<std::shared_ptr<animation::AnimationClip>> out;
        for (const char* n : names) out.push_back(resources.load<animation::AnimationClip>(std::string("Clips/") + n));
        return out;
    };
    // The warm-up before a bout, on every controller a fighter model can carry:
    // "Blend" 3..8 picks one of six routines (1 and 2 stand at ease).
    auto warmupAnimation = [clips] {
        return animation::AnimatorState{
            "WarmupAnimation",
            clips({"Idle", "KarateIdle", "Warmup1", "Warmup2", "Warmup3", "Warmup4", "Warmup5", "Warmup6"}), "Blend"};
    };
    resources.add<animation::AnimatorController>("Players/Karatte", [clips, warmupAnimation] {
        auto c = std::make_shared<animation::AnimatorController>();
        c->name = "Karatte";
        c->states.push_back({"Idle", clips({"KarateIdle"}), {}});
        c->states.push_back({"Warmup", clips({"Warmup1", "Warmup2", "Warmup3", "Warmup4"}), "Warm"});
        c->states.push_back(warmupAnimation());
        c->states.push_back({"Entry", clips({"Entry"}), {}});
        c->defaultState = "Idle";
        return c;
    });
    resources.add<animation::AnimatorController>("MC_Controller", [clips, warmupAnimation] {
        auto c = std::make_shared<animation::AnimatorController>();
        c->name = "MC_Controller";
        c->states.push_back({"State2", clips({"Pose"}), {}});
        c->states.push_back({"PlayerProfileAnimations",
                             clips({"Profile1", "Profile2", "Profile3", "Profile4", "Profile5", "Profile6", "Profile7",
                                    "Profile8"}),
                             "Blend"});
        c->states.push_back({"Idle", clips({"Idle"}), {}});
        c->states.push_back(warmupAnimation());
        c->defaultState = "State2";
        return c;
    });
    // The bout's: one state per thing a fighter can be doing, each playing the
    // clip of its own name. The moves are stretched to their frames by the
    // bout, the rest play at their own pace.
    resources.add<animation::AnimatorController>("Players/FightController", [clips] {
        auto c = std::make_shared<animation::AnimatorController>();
        c->name = "FightController";
        for (const char* s : {"Idle", "Walk", "Crouch", "CrouchBlock", "Jump", "Block", "Hit", "Fall", "GetUp", "Victory",
                              "Defeated", "Jab", "Cross", "Hook", "Uppercut", "FrontKick", "RoundhouseKick", "Throw"})
            c->states.push_back({s, clips({s}), {}});
        c->defaultState = "Idle";
        return c;
    });
}

}  // namespace content
