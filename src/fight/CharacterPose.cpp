/*
 * Gives a character's model one standing pose, through either the legacy animation component or an
 * animator, and adds that component when the model lacks it.
 */
#include "fight/CharacterPose.h"

#include "platform/animation/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/fighting/CharacterInfo.h"

std::shared_ptr<animation::AnimationClip> poseClip(const fighting::CharacterInfo& c) {
    // The selection clip wins; otherwise the idle of the first move set is used, and the result is
    // null without moves.
    if (c.selectionAnimation) return c.selectionAnimation;
    return c.moves.empty() ? nullptr : c.moves.front().idle;
}

void poseModel(engine::GameObject& model, const fighting::CharacterInfo& c, const std::string& state) {
    const auto pose = poseClip(c);
    if (c.legacyAnimation) {
        auto* legacy = model.getComponent<animation::LegacyAnimation>();
        if (!legacy) legacy = &model.addComponent<animation::LegacyAnimation>();
        if (pose) legacy->addClip(pose, "Idle");
        legacy->loop = true;
        legacy->play("Idle");
        return;
    }
    auto* animator = model.getComponent<animation::Animator>();
    if (!animator) animator = &model.addComponent<animation::Animator>();
    auto& engine = model.world().engine();
    // If the base controller or the clip is missing, the animator keeps its present controller and
    // `state` is played on that.
    if (auto base = engine.resources().load<animation::AnimatorController>("MC_Controller"); base && pose)
        animator->controller = animation::makeOverride(*base, state, pose);
    animator->avatar = c.avatar;
    animator->applyRootMotion = c.applyRootMotion;
    animator->play(state);
}
