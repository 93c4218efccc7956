/*
 * Turns a clip and a running time into local transforms on a skeleton's bones. Each apply() first
 * makes sure the cached bones still match the object tree, then binds the clip's tracks if the
 * clip changed, then samples, blends and writes. Poses are kept as deltas from each bone's bind
 * pose, which is what lets a fade start from the last pose whatever clip produced it. Bones are
 * only ever appended to the cache, so the indices held in rootBone_ and offsetBone_ stay valid.
 */
#include "platform/animation/Pose.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"

namespace animation {

float clipTime(const AnimationClip& clip, float time, bool loop) {
    // An empty clip has just one moment, and fmod by zero would give NaN.
    if (clip.length <= 0.0f) return 0.0f;
    if (!loop) return std::clamp(time, 0.0f, clip.length);
    float t = std::fmod(time, clip.length);
    // fmod keeps the sign of the time, so negative times are shifted up: with length 2, time 5
    // gives 1 and time -0.5 gives 1.5.
    return t < 0.0f ? t + clip.length : t;
}

glm::quat sampleRotation(const std::vector<RotationKey>& keys, float time) {
    if (keys.empty()) return {1, 0, 0, 0};
    if (time <= keys.front().time) return keys.front().rotation;
    if (time >= keys.back().time) return keys.back().rotation;
    // Keys must be sorted by time. The early returns above guarantee that next is neither the
    // first key nor the end, so next - 1 is valid. With keys at 0, 1, 1 and 2, time 1 picks the
    // second key at 1 as prev, with a = 0.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const RotationKey& k) { return t < k.time; });
    auto prev = next - 1;
    const float span = next->time - prev->time;
    const float a = span > 0.0f ? (time - prev->time) / span : 1.0f;
    return glm::slerp(prev->rotation, next->rotation, a);
}

// Same search and holding rules as sampleRotation, but blended linearly; no keys means no offset.
glm::vec3 sampleOffset(const std::vector<std::pair<float, glm::vec3>>& keys, float time) {
    if (keys.empty()) return glm::vec3(0.0f);
    if (time <= keys.front().first) return keys.front().second;
    if (time >= keys.back().first) return keys.back().second;
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const std::pair<float, glm::vec3>& k) { return t < k.first; });
    auto prev = next - 1;
    const float span = next->first - prev->first;
    const float a = span > 0.0f ? (time - prev->first) / span : 1.0f;
    return glm::mix(prev->second, next->second, a);
}

void PoseDriver::fadeFromCurrent(float seconds) {
    if (!written_ || seconds <= 0.0f) return;  // nothing on screen to blend from
    // delta is the pose as last written, blend included, so a fade begun in the middle of another
    // continues without a jump.
    for (auto& b : bones_) b.fadeFrom = b.delta;
    fadeFromOffset_ = offset_;
    fadeElapsed_ = 0.0f;
    fadeLength_ = seconds;
}

// Identity of the subtree's shape: any object added, removed, moved or marked
// for destruction changes it. A walk over a few dozen pointers costs far less
// than looking the bones up by name again.
std::size_t PoseDriver::hierarchyStamp(const engine::GameObject& root) {
    // Each step xors and then multiplies, so visiting order counts as well as content. The closing
    // 3 separates a child from a sibling: A with child B with child C feeds A 2 B 2 C 2 3 3 3, but
    // with C beside B it feeds A 2 B 2 3 C 2 3 3.
    struct Walker {
        static void visit(const engine::GameObject& o, std::size_t& hash) {
            mix(hash, reinterpret_cast<std::size_t>(&o));
            mix(hash, o.isDestroyed() ? 1u : 2u);
            for (const auto& c : o.children()) visit(*c, hash);
            mix(hash, 3u);  // closes the child list
        }
        static void mix(std::size_t& hash, std::size_t v) { hash = (hash ^ v) * 1099511628211ull; }
    };
    std::size_t h = 1469598103934665603ull;
    Walker::visit(root, h);
    return h;
}

void PoseDriver::resolve(engine::GameObject& root, Bone& bone) {
    engine::GameObject* found = root.name() == bone.name ? &root : root.findInDescendants(bone.name);
    // The weak pointer yields null once the old object is gone, so a new object at the same
    // address is not mistaken for it.
    std::shared_ptr<engine::GameObject> previous = bone.object.lock();
    if (found == previous.get()) return;
    bone.object.reset();
    if (!found) return;
    bone.object = found->weak_from_this();
    // An existing BindPose wins over the current transform, which an earlier animation may already
    // have changed.
    auto* bind = found->getComponent<BindPose>();
    if (!bind) {
        bind = &found->addComponent<BindPose>();
        bind->rotation = found->transform().localRotation;
        bind->position = found->transform().localPosition;
    }
    bone.bindRotation = bind->rotation;
    bone.bindPosition = bind->position;
}

// Tracks and deltas are left alone, so a bone whose object was replaced carries on with the same
// motion.
void PoseDriver::rebindBones(engine::GameObject& root) {
    for (auto& b : bones_) resolve(root, b);
    root_ = &root;
    stamp_ = hierarchyStamp(root);
}

void PoseDriver::bindClip(engine::GameObject& root, const std::shared_ptr<const AnimationClip>& clip) {
    clip_ = clip;
    for (auto& b : bones_) {
        auto it = clip->tracks.find(b.name);
        // A null track makes apply() aim for the identity delta, which is the bind pose.
        b.track = it == clip->tracks.end() || it->second.keys.empty() ? nullptr : &it->second;
    }
    auto boneIndex = [this](const std::string& name) {
        for (std::size_t i = 0; i < bones_.size(); ++i)
            if (bones_[i].name == name) return static_cast<int>(i);
        return -1;
    };
    auto addBone = [&](const std::string& name) {
        Bone b;
        b.name = name;
        resolve(root, b);
        bones_.push_back(std::move(b));
        return static_cast<int>(bones_.size()) - 1;
    };
    for (const auto& [name, track] : clip->tracks) {
        if (track.keys.empty() || boneIndex(name) >= 0) continue;
        // The pointer refers into the clip's own track map, which clip_ keeps alive.
        bones_[static_cast<std::size_t>(addBone(name))].track = &track;
    }
    // The root bone is written even by clips without offsets, so it never
    // stays where an earlier clip (or animator) left it.
    rootBone_ = -1;
    if (!clip->rootBone.empty()) {
        rootBone_ = boneIndex(clip->rootBone);
        if (rootBone_ < 0) rootBone_ = addBone(clip->rootBone);
    }
}

void PoseDriver::apply(engine::GameObject& root, const std::shared_ptr<const AnimationClip>& clip, float time,
                       bool loop, float deltaTime) {
    if (!clip) return;
    // Rebinding comes before bindClip, which resolves only the bones it adds.
    if (&root != root_ || hierarchyStamp(root) != stamp_) rebindBones(root);
    if (clip != clip_) bindClip(root, clip);

    float weight = 1.0f;
    if (fadeLength_ > 0.0f) {
        fadeElapsed_ += deltaTime;
        weight = std::min(1.0f, fadeElapsed_ / fadeLength_);
        // Zero length marks the fade as finished. For a 0.15 s fade, 0.05 s elapsed gives a weight
        // of one third.
        if (weight >= 1.0f) fadeLength_ = 0.0f;
    }
    const float t = clipTime(*clip, time, loop);
    for (auto& b : bones_) {
        glm::quat target = b.track ? sampleRotation(b.track->keys, t) : glm::quat(1, 0, 0, 0);
        b.delta = weight < 1.0f ? glm::slerp(b.fadeFrom, target, weight) : target;
        if (auto o = b.object.lock()) o->transform().localRotation = glm::normalize(b.bindRotation * b.delta);
    }
    glm::vec3 offset(0.0f);
    if (rootBone_ >= 0) {
        const Bone& rb = bones_[static_cast<std::size_t>(rootBone_)];
        offset = sampleOffset(clip->rootOffset, t);
        // Scales the motion to the model's size: a root bone resting at 0.5 with a reference
        // height of 1 moves half as far.
        if (clip->referenceRootHeight > 0.0f && rb.bindPosition.y > 0.0f)
            offset *= rb.bindPosition.y / clip->referenceRootHeight;
    }
    offset_ = weight < 1.0f ? glm::mix(fadeFromOffset_, offset, weight) : offset;
    if (rootBone_ >= 0 && rootBone_ != offsetBone_) {
        // The offset moved to another bone: the old one goes home.
        if (offsetBone_ >= 0) {
            const Bone& old = bones_[static_cast<std::size_t>(offsetBone_)];
            if (auto o = old.object.lock()) o->transform().localPosition = old.bindPosition;
        }
        offsetBone_ = rootBone_;
    }
    // A clip without a root bone leaves offsetBone_ in place with a zero target, so the previous
    // bone still fades back to its bind position.
    if (offsetBone_ >= 0) {
        const Bone& rb = bones_[static_cast<std::size_t>(offsetBone_)];
        if (auto o = rb.object.lock()) o->transform().localPosition = rb.bindPosition + offset_;
    }
    written_ = true;
}

engine::GameObject* PoseDriver::boundBone(const std::string& name) const {
    for (const auto& b : bones_)
        if (b.name == name) return b.object.lock().get();
    return nullptr;
}

}  // namespace animation
