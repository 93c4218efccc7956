// The bout's sound effect manager: a child of the battle interface, so it
// comes and goes with each bout. The crowd, its cheering and the heartbeat
// each have a source of their own under it.
#include "content/SoundEffects.h"

#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "presentation/SoundEffectManager.h"

namespace content {

void buildSoundEffects(engine::GameObject& parent) {
    auto& world = parent.world();
    auto& res = world.engine().resources();
    auto& root = world.create("SoundEffectManager", &parent);
    auto source = [&](const char* name, const char* clip, bool loop, float volume) -> audio::AudioSource& {
        auto& o = world.create(name, &root);
        auto& s = o.addComponent<audio::AudioSource>();
        s.playOnAwake = false;
        s.loop = loop;
        s.volume = volume;
        s.clip = res.load<audio::AudioClip>(clip);
        return s;
    };
    auto& oneShots = root.addComponent<audio::AudioSource>();
    oneShots.playOnAwake = false;
    auto& manager = root.addComponent<SoundEffectManager>();
    manager.crowdSoundBG = source("CrowdSoundBG", "Sounds/Crowd", true, 0.55f).ref<audio::AudioSource>();
    manager.crowdCheeringVictory = source("CrowdCheering", "Sounds/Cheer", false, 0.9f).ref<audio::AudioSource>();
    manager.heartBeatSound = source("HeartBeat", "Sounds/Heartbeat", true, 0.8f).ref<audio::AudioSource>();
    manager.bellSoundClip = res.load<audio::AudioClip>("Sounds/Bell");
    // Knock-outs draw from all but the last cry of the list, so of these two
    // the groan is the one heard; the grunt stays for the day the list grows.
    manager.deathSoundClip = {res.load<audio::AudioClip>("Sounds/CryKO"), res.load<audio::AudioClip>("Sounds/CryHurt")};
}

}  // namespace content
