#pragma once
// The base of the framework's screens (selection, stage, loading, options,
// pause, after-battle) and of the game's versions of them.
//
// Lifecycle, as the framework drives it:
// - OnShow: the framework shows the screen (Framework::showScreen), the very
//   frame it creates or reveals it. A freshly created screen's start() still
//   runs on its first frame, after OnShow.
// - DoFixedUpdate: at the physics rate while shown, on unscaled time, so a
//   screen over a frozen bout (pause, a dialog) still answers its player.
// - OnHide: the framework hides the screen or removes it; a screen destroyed
//   while still shown gets OnHide from onDestroy (a subclass overriding
//   onDestroy calls Screen::onDestroy).
// Overrides call the base version to keep the framework's own steps.
#include <memory>

#include "platform/engine/Component.h"

namespace audio { class AudioClip; }

namespace fighting {

class Screen : public engine::Component {
public:
    // Sounds of the default navigation; none stays silent.
    std::shared_ptr<audio::AudioClip> moveCursorSound, selectSound, cancelSound;

    virtual void OnShow();
    virtual void OnHide();
    // The framework's default button navigation (the engine moves the focus
    // between buttons with the arrows and the pad) with its sounds.
    virtual void DoFixedUpdate();
    bool isShown() const { return shown_; }

    void onDestroy() override;

protected:
    void defaultNavigation(const std::shared_ptr<audio::AudioClip>& move, const std::shared_ptr<audio::AudioClip>& select,
                           const std::shared_ptr<audio::AudioClip>& cancel);
    // A one-shot on the screen's own source, when the framework's sounds are on.
    void playSound(const std::shared_ptr<audio::AudioClip>& clip);
    // What a screen does with its sounds as it shows: optionally stop every
    // sound playing, then after `delay` start `music` (when the framework's
    // music is on) and play `onLoadSound`.
    void playShowSounds(const std::shared_ptr<audio::AudioClip>& music, const std::shared_ptr<audio::AudioClip>& onLoadSound,
                        bool stopPreviousSounds, float delay);

private:
    engine::Routine showSoundsAfter(std::shared_ptr<audio::AudioClip> music, std::shared_ptr<audio::AudioClip> onLoadSound,
                                    float delay);

    bool shown_ = false;
    engine::Ref<engine::GameObject> lastFocus_;
    long long navigatedFrame_ = -1;
};

}  // namespace fighting
