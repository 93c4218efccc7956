/*
 * Plays an object's sounds by handing clips to the AudioSystem and keeping the voice ids it
 * returns: one for the main clip and a list for one-shots. Later calls act on those ids, and
 * update() sends volume and mute changes to them and drops finished one-shots. The clip, loop and
 * music fields are read only when a sound starts.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace audio {

// Used only by the paths that start a sound; the others call findService and do nothing when there
// is no system.
AudioSystem& AudioSource::system() const { return engine().service<AudioSystem>(); }

VoiceOptions AudioSource::options(float scale, bool looping) const {
    VoiceOptions o;
    o.volume = volume * scale;
    o.loop = looping;
    o.music = music;
    o.muted = mute;
    o.source = gameObject().name();
    return o;
}

void AudioSource::play() {
    if (!isActiveAndEnabled() || !clip) return;
    AudioSystem& sys = system();
    // The old voice goes first so the clip never overlaps itself; one-shots keep sounding.
    // Stopping a voice that has already ended does nothing.
    if (voice_) sys.stop(voice_);
    voice_ = sys.play(clip, options(1.0f, loop));
    appliedVolume_ = volume;
    appliedMute_ = mute;
}

void AudioSource::playOneShot(const std::shared_ptr<AudioClip>& shot, float volumeScale) {
    if (!isActiveAndEnabled() || !shot) return;
    AudioSystem& sys = system();
    // One-shots go to the effects group even on a music source: they are stingers, not the piece.
    VoiceOptions o = options(volumeScale, false);
    o.music = false;
    // Keeps the scale so a later volume change can be applied relative to it.
    if (VoiceId id = sys.play(shot, o)) oneShots_.push_back({id, volumeScale});
}

void AudioSource::stop() {
    // The system may not exist when nothing was ever played (and is not worth creating to stop nothing).
    AudioSystem* sys = engine().findService<AudioSystem>();
    if (sys) {
        if (voice_) sys->stop(voice_);
        for (const auto& shot : oneShots_) sys->stop(shot.voice);
    }
    voice_ = 0;
    oneShots_.clear();
}

void AudioSource::pause() {
    AudioSystem* sys = engine().findService<AudioSystem>();
    if (!sys) return;
    if (voice_) sys->pause(voice_);
    for (const auto& shot : oneShots_) sys->pause(shot.voice);
}

void AudioSource::unPause() {
    AudioSystem* sys = engine().findService<AudioSystem>();
    if (!sys) return;
    if (voice_) sys->resume(voice_);
    for (const auto& shot : oneShots_) sys->resume(shot.voice);
}

bool AudioSource::isPlaying() const {
    const AudioSystem* sys = engine().findService<AudioSystem>();
    if (!sys) return false;
    if (voice_ && sys->isPlaying(voice_)) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(), [sys](const OneShot& s) { return sys->isPlaying(s.voice); });
}

void AudioSource::onEnable() {
    if (playOnAwake && clip) play();
}

void AudioSource::update() {
    pushSettings();
    AudioSystem* sys = engine().findService<AudioSystem>();
    if (!sys) return;
    // Paused shots also report not playing, so they are checked separately; dropping them would
    // leave unPause() without their ids.
    std::erase_if(oneShots_, [sys](const OneShot& s) { return !sys->isPlaying(s.voice) && !sys->isPaused(s.voice); });
}

void AudioSource::pushSettings() {
    if (volume == appliedVolume_ && mute == appliedMute_) return;
    appliedVolume_ = volume;
    appliedMute_ = mute;
    AudioSystem* sys = engine().findService<AudioSystem>();
    if (!sys) return;
    if (voice_) {
        sys->setVolume(voice_, volume);
        sys->setVoiceMuted(voice_, mute);
    }
    for (const auto& shot : oneShots_) {
        // With volume 0.5 and a shot scale of 0.8, the voice gets 0.4.
        sys->setVolume(shot.voice, volume * shot.scale);
        sys->setVoiceMuted(shot.voice, mute);
    }
}

void AudioSource::onDisable() { stop(); }

// Harmless after onDisable(), since stop() has already cleared the ids.
void AudioSource::onDestroy() { stop(); }

}  // namespace audio
