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
    float lifePoints = 1000.0f;
    float maxGaugePoints = 100.0f;
    int subState = 0;
    std::string modelPath;             // template of the character's 3D model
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
