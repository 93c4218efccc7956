/*
 * Keeps two audio switches and their toggles in step. Each handler stores and applies its change,
 * then calls refresh, which reads the stored state back into the toggles. The music choice lives
 * in the preferences, apart from the overall sound state.
 */
#include "menus/SettingsMenuListener.h"

#include "ads/AdConstants.h"
#include "menus/StorePage.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Inspector.h"
#include "platform/fighting/Framework.h"
#include "platform/ui/Widgets.h"
#include "state/ControllerScript.h"
#include "state/GameSettings.h"

void SettingsMenuListener::start() { refresh(); }

void SettingsMenuListener::refresh() {
    const bool sound = ControllerScript::isSoundOn();
    // Set without notifying, because the toggle handlers call refresh themselves and a
    // notification could lead back into them.
    if (auto* t = soundToggle.get()) t->setIsOnWithoutNotify(sound);
    if (auto* t = musicToggle.get()) {
        t->setIsOnWithoutNotify(isMusicOn(engine()));
        // With the sound off there is no music to switch.
        t->interactable = sound;
    }
}

void SettingsMenuListener::SoundToggled(bool on) {
    // The same switch as the main menu's mute: the game's music and effects
    // and the bout's own sounds.
    auto& fw = engine().service<fighting::Framework>();
    fw.setSoundFX(on);
    fw.setMusic(on);
    // Must precede refresh, which reads isSoundOn. kMusicKey is not written here, so the player's
    // own music choice is kept apart from this switch.
    ControllerScript::toggleSoundOnOff(on);
    refresh();
}

void SettingsMenuListener::MusicToggled(bool on) {
    auto& prefs = engine().prefs();
    prefs.setInt(kMusicKey, on ? 1 : 0);
    prefs.flush();
    // Reads the preference just written, so the store has to come first.
    applyMusicSetting(engine());
    refresh();
}

void SettingsMenuListener::PrivacyPolicyClicked() {
    engine().device().openUrl(engine().service<GameSettings>().privacyPolicyUrl);
}

void SettingsMenuListener::RateUsButtonClicked() {
    if (menus::openStorePage(engine(), AdConstants::packageName, "Settings")) ControllerScript::userHasRatedApp();
}

void SettingsMenuListener::CloseButtonClicked() { world().destroy(gameObject().root()); }

// A missing key counts as on; a stored value other than 1 counts as off.
bool SettingsMenuListener::isMusicOn(engine::Engine& engine) { return engine.prefs().getInt(kMusicKey, 1) == 1; }

void SettingsMenuListener::applyMusicSetting(engine::Engine& engine) {
    engine.service<audio::AudioSystem>().setMusicMuted(!isMusicOn(engine));
}

void SettingsMenuListener::registerFields(engine::Inspector& in) {
    using engine::Inspector;
    in.add("SettingsMenuListener.isMusicOn", [] { return Inspector::of(isMusicOn(engine::Engine::current())); });
}
