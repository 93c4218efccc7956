#pragma once
// The header's settings panel, on top of whatever menu is up: the sound
// switch (music and sound effects together), the music on its own, the
// privacy policy, rating the game and closing the panel.
#include "platform/engine/Component.h"

namespace engine { class Engine; class Inspector; }
namespace ui { class Toggle; }

class SettingsMenuListener : public engine::Component {
    IR_COMPONENT(SettingsMenuListener)
public:
    static constexpr const char* kTemplate = "SubMenus/SettingsMenu";
    // 1 = the music plays (when the sound is on), 0 = it is muted.
    static constexpr const char* kMusicKey = "musicEnabled";

    engine::Ref<ui::Toggle> soundToggle;
    engine::Ref<ui::Toggle> musicToggle;

    void start() override;

    // The toggles' handlers: on = audible.
    void SoundToggled(bool on);
    void MusicToggled(bool on);
    void PrivacyPolicyClicked();
    void RateUsButtonClicked();
    void CloseButtonClicked();

    static bool isMusicOn(engine::Engine& engine);
    // Applies the stored music switch to the audio system (at start-up and
    // whenever it changes).
    static void applyMusicSetting(engine::Engine& engine);
    static void registerFields(engine::Inspector& inspector);

private:
    void refresh();
};
