#pragma once
// How the menus and the selection screen pose a character's display model:
// its selection clip, or the idle of its first move set, looping in place.
#include <memory>
#include <string>

namespace animation { struct AnimationClip; }
namespace engine { class GameObject; }
namespace fighting { struct CharacterInfo; }

std::shared_ptr<animation::AnimationClip> poseClip(const fighting::CharacterInfo& character);
// A legacy-animated character loops the clip as "Idle"; any other gets an
// animator on an override of "MC_Controller" with the clip in `state`, the
// record's avatar and root-motion flag, playing `state`.
void poseModel(engine::GameObject& model, const fighting::CharacterInfo& character, const std::string& state);
