/*
 * Keeps one menu music source alive across scene loads: the first controller to awake claims Share
 * and builds a looping source, while a later one destroys its own object before it gets any.
 */
#include "presentation/MusicController.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "state/ControllerScript.h"

engine::Ref<MusicController> MusicController::Share;

void MusicController::awake() {
    if (Share && Share.get() != this) {
        world().destroy(&gameObject());
        return;
    }
    Share = ref<MusicController>();
    world().dontDestroyOnLoad(&gameObject());
    source_ = &gameObject().addComponent<audio::AudioSource>();
    source_->playOnAwake = false;
    source_->music = true;
    source_->loop = true;
    source_->volume = 0.6f;
    source_->clip = engine().resources().load<audio::AudioClip>("Music/Menu");
    if (ControllerScript::isSoundOn()) playMusic();
}

// Does not look at the sound switch, which awake() checks for itself; a call while the music plays
// changes nothing.
void MusicController::playMusic() {
    if (source_ && !source_->isPlaying()) source_->play();
}

void MusicController::stopMusic() {
    if (source_) source_->stop();
}

bool MusicController::isPlaying() const { return source_ && source_->isPlaying(); }
