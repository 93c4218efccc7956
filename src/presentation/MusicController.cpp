#include "presentation/MusicController.h"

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
    if (ControllerScript::isSoundOn()) playMusic();
}

void MusicController::playMusic() { playing_ = true; }

void MusicController::stopMusic() { playing_ = false; }
