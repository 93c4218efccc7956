#pragma once
// The fighters' moves and poses, written as joint-rotation keyframes on the
// Mixamo-style bones that buildFighter makes, and the animator controllers
// the menus load by resource path.
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/Animator.h"

namespace engine { class Resources; }

namespace content {

// A clip by name ("Idle", "Jab", "Warmup3", "Profile5" …), or none for an
// unknown name. Each call builds a fresh clip; the resources cache one.
std::shared_ptr<animation::AnimationClip> clip(const std::string& name);
std::vector<std::string> clipNames();

// Clips under "Clips/<name>", and the controllers "Players/Karatte" (states
// "Idle", "Warmup" blended by "Warm" 1..4, "WarmupAnimation", "Entry"),
// "MC_Controller" (states "State2", "PlayerProfileAnimations" blended by
// "Blend" 1..8, "Idle", "WarmupAnimation") and
// "Players/FightController", the bout's: "Idle", "Walk", "Crouch",
// "CrouchBlock", "Jump", "Block", "Hit", "Fall", "GetUp", "Victory",
// "Defeated" and the moves "Jab", "Cross", "Hook", "Uppercut", "FrontKick",
// "RoundhouseKick", "Throw", each playing the clip of its name. Both menu
// controllers' "WarmupAnimation" plays "Warmup1".."Warmup6" for "Blend" 3..8.
void registerAnimation(engine::Resources& resources);

}  // namespace content
