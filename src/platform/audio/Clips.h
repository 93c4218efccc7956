#pragma once
// The game's sound library by resource path ("Sounds/Bell", "Music/Menu" …).
// Registering only installs recipes: a clip is synthesized the first time it
// is loaded, so start-up stays quick and headless runs that never play a
// sound never pay for one.
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace engine { class Resources; }

namespace audio {

struct ClipRecipe {
    const char* path;
    AudioClip (*make)();
    bool loops;  // made to repeat without a seam (ambience, heartbeat, music)
};

const std::vector<ClipRecipe>& clipRecipes();

// Adds every recipe to the resources; load with resources.load<audio::AudioClip>(path).
void registerClips(engine::Resources& resources);

}  // namespace audio
