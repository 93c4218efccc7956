#include "platform/audio/Clips.h"

#include "platform/audio/Synth.h"
#include "platform/engine/Resources.h"

namespace audio {

const std::vector<ClipRecipe>& clipRecipes() {
    static const std::vector<ClipRecipe> recipes{
        {"Sounds/Bell", &synth::bell, false},
        {"Sounds/Punch", &synth::punch, false},
        {"Sounds/Kick", &synth::kick, false},
        {"Sounds/Crowd", &synth::crowd, true},
        {"Sounds/Cheer", &synth::cheer, false},
        {"Sounds/Heartbeat", &synth::heartbeat, true},
        {"Sounds/CryHurt", &synth::cryHurt, false},
        {"Sounds/CryShout", &synth::cryShout, false},
        {"Sounds/CryKO", &synth::cryKO, false},
        {"Sounds/Whoosh", &synth::whoosh, false},
        {"Sounds/Click", &synth::click, false},
        {"Music/Menu", &synth::menuMusic, true},
    };
    return recipes;
}

void registerClips(engine::Resources& resources) {
    for (const auto& recipe : clipRecipes()) {
        auto make = recipe.make;
        resources.add<AudioClip>(recipe.path, [make] { return std::make_shared<AudioClip>(make()); });
    }
}

}  // namespace audio
