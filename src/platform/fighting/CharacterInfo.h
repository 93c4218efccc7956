#pragma once
// A character record: who a fighter is to the framework.
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/AnimationClip.h"

namespace fighting {

struct MoveSet {
    std::string name;
    std::shared_ptr<animation::AnimationClip> idle;
};

struct CharacterInfo {
    std::string characterName;
    std::string characterDescription;  // the game reads "me" as one of the player's fighters
    float lifePoints = 1000.0f;       // the full life a bout starts with
    float maxGaugePoints = 100.0f;
    // During a bout the fighters' own copies of their records carry these.
    float currentLifePoints = 1000.0f;
    float currentGaugePoints = 0.0f;
    int subState = 0;                 // 0 resting, 1 stunned (fighting::SubState)
    std::string modelPath;             // template of the character's 3D model
    std::string fightController = "Players/FightController";  // animator states named after the moves
    std::shared_ptr<animation::AnimationClip> selectionAnimation;  // may be none
    std::vector<MoveSet> moves;
    bool legacyAnimation = false;      // animated by a looping legacy clip, not an animator
    std::string avatar = "Humanoid";
    bool applyRootMotion = false;
    std::string profilePictureSmall;   // texture paths
    std::string profilePictureBig;
    std::string selectionSound;        // sound path played when selected
};

}  // namespace fighting
