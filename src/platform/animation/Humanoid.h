/*
 * Holds the shared skeleton's bone names as compile-time C strings, one constant per bone, and
 * gathers those constants into one array for code that walks the whole skeleton. The strings must
 * match object and track names exactly, prefix included, because PoseDriver looks bones up by
 * plain string equality. Compare them as text: two const char* values compared with == compare
 * addresses.
 */
#pragma once
// Bone names of the humanoid skeleton every fighter shares (Mixamo-style).
// Clips key their tracks by these names; models name their bone objects so.
#include <array>

namespace animation::humanoid {

inline constexpr const char* kHips = "mixamorig:Hips";
inline constexpr const char* kSpine = "mixamorig:Spine";
inline constexpr const char* kSpine1 = "mixamorig:Spine1";
inline constexpr const char* kSpine2 = "mixamorig:Spine2";
inline constexpr const char* kNeck = "mixamorig:Neck";
inline constexpr const char* kHead = "mixamorig:Head";
inline constexpr const char* kHeadTopEnd = "mixamorig:HeadTop_End";
inline constexpr const char* kLeftShoulder = "mixamorig:LeftShoulder";
inline constexpr const char* kLeftArm = "mixamorig:LeftArm";
inline constexpr const char* kLeftForeArm = "mixamorig:LeftForeArm";
inline constexpr const char* kLeftHand = "mixamorig:LeftHand";
inline constexpr const char* kRightShoulder = "mixamorig:RightShoulder";
inline constexpr const char* kRightArm = "mixamorig:RightArm";
inline constexpr const char* kRightForeArm = "mixamorig:RightForeArm";
inline constexpr const char* kRightHand = "mixamorig:RightHand";
inline constexpr const char* kLeftUpLeg = "mixamorig:LeftUpLeg";
inline constexpr const char* kLeftLeg = "mixamorig:LeftLeg";
inline constexpr const char* kLeftFoot = "mixamorig:LeftFoot";
inline constexpr const char* kLeftToeBase = "mixamorig:LeftToeBase";
inline constexpr const char* kRightUpLeg = "mixamorig:RightUpLeg";
inline constexpr const char* kRightLeg = "mixamorig:RightLeg";
inline constexpr const char* kRightFoot = "mixamorig:RightFoot";
inline constexpr const char* kRightToeBase = "mixamorig:RightToeBase";

// Lists the trunk first, then left arm, right arm, left leg and right leg, from the body outwards
// within each chain. The size is written by hand: a new bone needs both an entry and a larger
// count. Too many entries fail to compile, while too few leave null pointers at the end.
inline constexpr std::array<const char*, 23> kAllBones = {
    kHips,         kSpine,        kSpine1,       kSpine2,       kNeck,          kHead,
    kHeadTopEnd,   kLeftShoulder, kLeftArm,      kLeftForeArm,  kLeftHand,      kRightShoulder,
    kRightArm,     kRightForeArm, kRightHand,    kLeftUpLeg,    kLeftLeg,       kLeftFoot,
    kLeftToeBase,  kRightUpLeg,   kRightLeg,     kRightFoot,    kRightToeBase,
};

}  // namespace animation::humanoid
