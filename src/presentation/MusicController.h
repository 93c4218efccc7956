#pragma once
// The background music of the menus. One controller survives scene loads; it
// can also hold menu templates preloaded at start-up.
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Resources.h"

namespace audio { class AudioSource; }

class MusicController : public engine::Component {
    IR_COMPONENT(MusicController)
public:
    static engine::Ref<MusicController> Share;

    // Menu templates preloaded to open faster; none means "load by path".
    std::shared_ptr<engine::Template> PlayerProfileMenu;
    std::shared_ptr<engine::Template> MapMenus;

    void awake() override;
    void playMusic();
    void stopMusic();
    bool isPlaying() const;

private:
    audio::AudioSource* source_ = nullptr;
};
