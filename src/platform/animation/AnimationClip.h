#pragma once
// A clip: joint rotations over time on named bones ("mixamorig:Hips" …).
// Rotations are relative to each bone's bind pose, so one clip drives any
// skeleton that uses the same bone names, whatever its proportions.
#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace animation {

struct RotationKey {
    float time = 0.0f;
    glm::quat rotation{1, 0, 0, 0};
};

struct BoneTrack {
    std::vector<RotationKey> keys;  // sorted by time
};

struct AnimationClip {
    std::string name;
    float length = 1.0f;
    bool loop = true;
    std::map<std::string, BoneTrack> tracks;   // bone name -> rotations
    std::vector<std::pair<float, glm::vec3>> rootOffset;  // hips offset keys (bobbing, falls)
    // The bone rootOffset moves, and the height of that bone the offsets were
    // written for: a taller skeleton gets proportionally larger offsets, so
    // crouches keep the feet on the floor. 0 leaves offsets unscaled.
    std::string rootBone = "mixamorig:Hips";
    float referenceRootHeight = 0.0f;
};

}  // namespace animation
