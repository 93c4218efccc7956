#pragma once
// The animator: a controller of named states, float and boolean parameters,
// and override controllers that put a clip into a named state. The legacy
// Animation component loops a single clip by name ("Idle"). Both pose the
// bones found by name below their object late in every frame, cross-fading
// for a moment whenever the clip changes.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/Pose.h"
#include "platform/engine/Component.h"

namespace animation {

// A state plays one clip, or blends several by a float parameter (the
// warm-up's "Blend" picks a variant: parameter value v plays clips[v - 1]).
struct AnimatorState {
    std::string name;
    std::vector<std::shared_ptr<AnimationClip>> clips;
    std::string blendParameter;  // empty: clips[0]
};

struct AnimatorController {
    std::string name;
    std::vector<AnimatorState> states;
    std::string defaultState;
    const AnimatorState* find(const std::string& state) const {
        for (const auto& s : states)
            if (s.name == state) return &s;
        return nullptr;
    }
};

// A controller with some states' clips replaced.
std::shared_ptr<AnimatorController> makeOverride(const AnimatorController& base, const std::string& state,
                                                 std::shared_ptr<AnimationClip> clip);

class Animator : public engine::Component {
    IR_COMPONENT(Animator)
public:
    std::shared_ptr<AnimatorController> controller;
    // Recorded for the framework; clip hip offsets (bobs, falls) always stay
    // on the hips and never move this object, which the bout positions.
    bool applyRootMotion = false;
    std::string avatar;  // the skeleton the clips expect
    float speed = 1.0f;

    void play(const std::string& state);
    const std::string& currentState() const { return state_; }
    float stateTime() const { return stateTime_; }
    void setFloat(const std::string& name, float v) { floats_[name] = v; }
    float getFloat(const std::string& name) const {
        auto it = floats_.find(name);
        return it == floats_.end() ? 0.0f : it->second;
    }
    void setBool(const std::string& name, bool v) { bools_[name] = v; }
    bool getBool(const std::string& name) const {
        auto it = bools_.find(name);
        return it != bools_.end() && it->second;
    }
    // The clip the current state plays now (after the blend parameter).
    std::shared_ptr<AnimationClip> currentClip() const;
    // State time over the clip's length: 1 and more once a one-shot has ended.
    float normalizedTime() const;
    const PoseDriver& pose() const { return pose_; }

    void start() override;
    void update() override;
    void lateUpdate() override;

private:
    PoseDriver pose_;
    std::shared_ptr<AnimationClip> posedClip_;
    std::string state_;
    float stateTime_ = 0.0f;
    std::map<std::string, float> floats_;
    std::map<std::string, bool> bools_;
};

class LegacyAnimation : public engine::Component {
    IR_COMPONENT(LegacyAnimation)
public:
    void addClip(std::shared_ptr<AnimationClip> clip, const std::string& name);
    bool play(const std::string& name);
    bool isPlaying() const { return !current_.empty(); }
    const std::string& currentClipName() const { return current_; }
    std::shared_ptr<AnimationClip> clip(const std::string& name) const;
    bool loop = true;  // wraps the current clip whatever the clip itself says
    void update() override;
    void lateUpdate() override;
    float time() const { return time_; }
    const PoseDriver& pose() const { return pose_; }

private:
    PoseDriver pose_;
    std::map<std::string, std::shared_ptr<AnimationClip>> clips_;
    std::string current_;
    float time_ = 0.0f;
};

}  // namespace animation
