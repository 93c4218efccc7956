#include "presentation/BackgroundMusicController.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Inspector.h"
#include "platform/engine/World.h"
#include "state/ControllerScript.h"

engine::Ref<BackgroundMusicController> BackgroundMusicController::mInstance;

namespace {
constexpr const char* kMusic = "Music/Menu";
}

void BackgroundMusicController::awake() {
    if (mInstance && mInstance.get() != this) {
        // A later scene brought its own copy: the run's controller stays.
        engine().log().info("Music controller on " + gameObject().name() + " removes itself: the run's plays on");
        removed_ = true;
        world().destroy(&gameObject());
        return;
    }
    mInstance = ref<BackgroundMusicController>();
    world().dontDestroyOnLoad(&gameObject());
    // A controller made without a source of its own gets one for the menu theme.
    if (!gameObject().getComponent<audio::AudioSource>()) {
        auto& s = gameObject().addComponent<audio::AudioSource>();
        s.playOnAwake = false;
        s.music = true;
        s.loop = true;
        s.volume = 0.6f;
    }
}

void BackgroundMusicController::start() { play(); }

audio::AudioSource* BackgroundMusicController::source() const {
    return gameObject().getComponent<audio::AudioSource>();
}

void BackgroundMusicController::play() {
    // One going away never starts a theme over the run's.
    if (removed_ || !ControllerScript::isSoundOn()) return;
    auto* s = source();
    if (!s || s->isPlaying()) return;
    // The theme is made off the main thread at start-up; asked for before it
    // is ready, it starts the moment it is (the voice waits for its clip).
    if (!s->clip) s->clip = engine().resources().load<audio::AudioClip>(kMusic);
    s->play();
}

void BackgroundMusicController::stop() {
    if (auto* s = source()) s->stop();
}

bool BackgroundMusicController::isPlaying() const {
    auto* s = source();
    return s && s->isPlaying();
}

void BackgroundMusicController::resetRunState() { mInstance.reset(); }

void BackgroundMusicController::registerFields(engine::Inspector& in) {
    using engine::Inspector;
    in.add("BackgroundMusicController.playing", [] {
        auto* c = instance();
        return Inspector::of(c != nullptr && c->isPlaying());
    });
    in.add("BackgroundMusicController.count", [] {
        int live = 0;
        for (auto* c : engine::Engine::current().world().findComponents<BackgroundMusicController>())
            if (!c->gameObject().isDestroyed()) ++live;
        return Inspector::of(live);
    });
}
