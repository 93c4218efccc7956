/*
 * Keeps a clock per component and poses the bones from it. update advances the time, then
 * lateUpdate picks the clip and hands both to the PoseDriver. Animator chooses its clip through a
 * controller state and an optional blend parameter, LegacyAnimation straight from a map by name;
 * play on either one resets the clock and begins a fade.
 */
#include "platform/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"

namespace animation {

std::shared_ptr<AnimatorController> makeOverride(const AnimatorController& base, const std::string& state,
                                                 std::shared_ptr<AnimationClip> clip) {
    // Works on a copy, so base keeps its own state list; clips that are not replaced are shared
    // between the two.
    auto copy = std::make_shared<AnimatorController>(base);
    for (auto& s : copy->states)
        if (s.name == state) { s.clips = {clip}; s.blendParameter.clear(); return copy; }
    copy->states.push_back({state, {std::move(clip)}, {}});
    return copy;
}

// A state the controller lacks is accepted here; currentClip then gives null and lateUpdate
// applies no pose.
void Animator::play(const std::string& state) {
    state_ = state;
    stateTime_ = 0.0f;
    pose_.fadeFromCurrent();
}

std::shared_ptr<AnimationClip> Animator::currentClip() const {
    if (!controller) return nullptr;
    const AnimatorState* s = controller->find(state_);
    if (!s || s->clips.empty()) return nullptr;
    if (s->blendParameter.empty()) return s->clips.front();
    // Parameter 2.4 rounds to 2 and picks clips[1]; an unset parameter reads 0, gives -1 and is
    // clamped to clips[0].
    const int pick = static_cast<int>(std::lround(getFloat(s->blendParameter))) - 1;
    return s->clips[static_cast<std::size_t>(std::clamp(pick, 0, static_cast<int>(s->clips.size()) - 1))];
}

void Animator::start() {
    if (state_.empty() && controller) state_ = controller->defaultState;
}

float Animator::normalizedTime() const {
    auto clip = currentClip();
    return clip && clip->length > 0.0f ? stateTime_ / clip->length : 0.0f;
}

void Animator::update() { stateTime_ += engine().time().deltaTime() * speed; }

void Animator::lateUpdate() {
    if (state_.empty() && controller) state_ = controller->defaultState;  // a controller given after start
    auto clip = currentClip();
    if (!clip) return;
    // A blend parameter can swap the clip within a state; that fades too.
    if (clip != posedClip_) {
        if (posedClip_) pose_.fadeFromCurrent();
        posedClip_ = clip;
    }
    pose_.apply(gameObject(), clip, stateTime_, clip->loop, engine().time().deltaTime());
}

void LegacyAnimation::addClip(std::shared_ptr<AnimationClip> clip, const std::string& name) { clips_[name] = std::move(clip); }

bool LegacyAnimation::play(const std::string& name) {
    // An unknown name leaves the current clip and its time running.
    if (!clips_.count(name)) return false;
    current_ = name;
    time_ = 0.0f;
    pose_.fadeFromCurrent();
    return true;
}

std::shared_ptr<AnimationClip> LegacyAnimation::clip(const std::string& name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : it->second;
}

void LegacyAnimation::update() {
    if (!current_.empty()) time_ += engine().time().deltaTime();
}

void LegacyAnimation::lateUpdate() {
    if (current_.empty()) return;
    auto it = clips_.find(current_);
    if (it == clips_.end() || !it->second) return;
    pose_.apply(gameObject(), it->second, time_, loop, engine().time().deltaTime());
}

}  // namespace animation
