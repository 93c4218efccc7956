#pragma once
// A sound emitter on an object: its own clip (the crowd, a fighter's voice)
// plus any number of one-shots (hits) layered over it. Everything it started
// stops when it is disabled or destroyed, or its object is deactivated.
//
// playOnAwake starts the clip when the source becomes enabled, so set the
// fields before the object goes live (in a template's build); a source added
// to an object that is already live is enabled at once, before you can.
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Component.h"

namespace audio {

class AudioSource : public engine::Component {
    IR_COMPONENT(AudioSource)
public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1.0f;      // changes reach the sounds already playing
    bool loop = false;
    bool playOnAwake = true;
    bool mute = false;        // sounds keep running, silently
    bool music = false;       // play in the music group (music switch, one piece at a time)

    // Starts the clip from the beginning (again, if it was playing).
    // Ignored while the source is disabled or its object inactive.
    void play();
    // Stops the clip and every one-shot.
    void stop();
    void pause();
    void unPause();
    // Plays a clip over whatever is playing, at volume × volumeScale; never loops.
    void playOneShot(const std::shared_ptr<AudioClip>& shot, float volumeScale = 1.0f);
    // True while the clip or any one-shot is still sounding (false when paused).
    bool isPlaying() const;
    // The voice of the clip on the audio system (0 when none), for tools and tests.
    VoiceId voice() const { return voice_; }

    void onEnable() override;
    void update() override;
    void onDisable() override;
    void onDestroy() override;

private:
    struct OneShot {
        VoiceId voice;
        float scale;
    };
    AudioSystem& system() const;
    VoiceOptions options(float scale, bool looping) const;
    void pushSettings();

    VoiceId voice_ = 0;
    std::vector<OneShot> oneShots_;
    float appliedVolume_ = 1.0f;
    bool appliedMute_ = false;
};

}  // namespace audio
