#pragma once
// The menu music. One controller lives for the whole run: the first scene
// that holds one creates it, it survives scene loads, and a controller in a
// scene loaded later removes itself so the first keeps playing undisturbed.
// The music is the audio source on the controller's own object.
//
// It also keeps the career map menu and the profile menu loaded, so the
// menus open them without building the templates again; either may be none,
// and the menus then load them by path.
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Resources.h"

namespace audio { class AudioSource; }
namespace engine { class Inspector; }

class BackgroundMusicController : public engine::Component {
    IR_COMPONENT(BackgroundMusicController)
public:
    // The one live controller, or none.
    static engine::Ref<BackgroundMusicController> mInstance;
    static BackgroundMusicController* instance() { return mInstance.get(); }

    std::shared_ptr<engine::Template> MapMenus;
    std::shared_ptr<engine::Template> PlayerProfileMenu;

    // Starts the music when the sound switch is on and it is not already
    // playing (a call while it plays does not restart it).
    void play();
    // Stops the music, whatever the switch says.
    void stop();
    bool isPlaying() const;

    void awake() override;
    void start() override;

    static void resetRunState();
    // "BackgroundMusicController.playing", ".count" (live controllers) for scripts.
    static void registerFields(engine::Inspector& inspector);

private:
    audio::AudioSource* source() const;
    bool removed_ = false;         // a second controller, on its way out
};
