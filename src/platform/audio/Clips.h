#pragma once
// The game's sound library by resource path ("Sounds/Bell", "Music/Menu" …).
// Registering only installs recipes: a clip is synthesized the first time it
// is loaded, so headless runs that never play a sound never pay for one.
//
// The long clips (the menu theme, the crowd, its cheering) are kept in the
// data folder as WAV files once made, and a game that starts up has them
// made (or read back) on a worker thread while its first scene waits, so
// neither start-up nor the first bout holds a frame up for them.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace engine { class Engine; class Resources; }

namespace audio {

struct ClipRecipe {
    const char* path;
    AudioClip (*make)();
    bool loops;   // made to repeat without a seam (ambience, heartbeat, music)
    bool cached;  // long enough to be worth keeping in the data folder
};

const std::vector<ClipRecipe>& clipRecipes();

// Bump when a recipe changes: clips kept by an older build are made again.
constexpr int kSoundVersion = 3;
// The data folder's file for a cached clip: "sound-Music-Menu.v2.wav".
std::string cacheFileName(const ClipRecipe& recipe);
// The recipe's clip from `folder` when it holds a good copy, else made now
// (and written there, for a cached recipe, when folder is not empty).
// `problem` tells of a copy that was there but could not be used or written.
AudioClip loadOrMake(const ClipRecipe& recipe, const std::filesystem::path& folder, std::string* problem = nullptr);

// Adds every recipe to the resources; load with resources.load<audio::AudioClip>(path).
// Without an engine no data folder is used.
void registerClips(engine::Resources& resources);
void registerClips(engine::Engine& engine);

// Starts the worker that makes every clip, the menus' tick and then the
// long ones first. A load of a clip it has not finished does not wait: it
// gives a pending clip (silent, no length) that is filled in at the start of
// a frame once made, and the worker makes it next. Once per engine; later
// calls do nothing.
void makeClipsInBackground(engine::Engine& engine);
// True when the clip is made: loading it now gives a clip that sounds.
bool clipReady(engine::Engine& engine, const std::string& path);

}  // namespace audio
