#pragma once
// From clip to bones: sampling keys, and a driver that finds a skeleton's
// bones by name under an object and writes their local rotations each frame.
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/engine/Component.h"

namespace engine { class GameObject; }

namespace animation {

// A bone's rest rotation and position, kept on the bone the first time any
// animator poses it, so a later animator or a replaced controller measures
// from the same rest pose and not from wherever the last clip left the bone.
class BindPose : public engine::Component {
    IR_COMPONENT(BindPose)
public:
    glm::quat rotation{1, 0, 0, 0};
    glm::vec3 position{0.0f};
};

// Clip seconds for a running time: wrapped for a looping clip, clamped otherwise.
float clipTime(const AnimationClip& clip, float time, bool loop);
// Slerp between the keys either side of `time`; held before the first and after the last.
glm::quat sampleRotation(const std::vector<RotationKey>& keys, float time);
glm::vec3 sampleOffset(const std::vector<std::pair<float, glm::vec3>>& keys, float time);

class PoseDriver {
public:
    static constexpr float kCrossFade = 0.15f;

    // The next poses blend in from the pose last written over `seconds`.
    void fadeFromCurrent(float seconds = kCrossFade);
    // Samples `clip` at `time` and writes the bones found under `root`, as
    // rotations and a root offset on top of each bone's bind pose. Bones a
    // previous clip moved but this one does not return to their bind pose.
    void apply(engine::GameObject& root, const std::shared_ptr<const AnimationClip>& clip, float time, bool loop,
               float deltaTime);

    // The object a bone name is bound to, or none (tests and tools).
    engine::GameObject* boundBone(const std::string& name) const;
    std::size_t boneCount() const { return bones_.size(); }

private:
    struct Bone {
        std::string name;
        std::weak_ptr<engine::GameObject> object;
        glm::quat bindRotation{1, 0, 0, 0};
        glm::vec3 bindPosition{0.0f};
        const BoneTrack* track = nullptr;  // in the bound clip
        glm::quat delta{1, 0, 0, 0};       // last written, relative to bind
        glm::quat fadeFrom{1, 0, 0, 0};
    };

    void bindClip(engine::GameObject& root, const std::shared_ptr<const AnimationClip>& clip);
    void rebindBones(engine::GameObject& root);
    void resolve(engine::GameObject& root, Bone& bone);
    static std::size_t hierarchyStamp(const engine::GameObject& root);

    std::vector<Bone> bones_;
    std::shared_ptr<const AnimationClip> clip_;  // held so track pointers stay valid
    const engine::GameObject* root_ = nullptr;
    std::size_t stamp_ = 0;
    int rootBone_ = -1;    // bone the bound clip's root offset moves
    int offsetBone_ = -1;  // bone whose position is being written
    glm::vec3 offset_{0.0f};
    glm::vec3 fadeFromOffset_{0.0f};
    float fadeElapsed_ = 0.0f;
    float fadeLength_ = 0.0f;
    bool written_ = false;
};

}  // namespace animation
