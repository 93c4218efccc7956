/*
 * Gives screens their show and hide state, navigation sounds and opening music, and steps them
 * from the framework. OnShow registers the screen with Framework, which makes a ScreenStepper on
 * first need; that component calls DoFixedUpdate on the shown screens at a fixed rate. Hiding just
 * clears the screen's flag, and the stepper drops the entry at the end of its update. Sounds go
 * through playSound, which respects the sound setting.
 */
#include "platform/fighting/Screen.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/fighting/Framework.h"
#include "platform/input/Input.h"

namespace fighting {

void Screen::OnShow() {
    shown_ = true;
    engine().service<Framework>().screenShown(*this);
}

void Screen::OnHide() { shown_ = false; }

// A screen destroyed while shown still gets its OnHide, so cleanup placed there is not missed.
void Screen::onDestroy() {
    if (shown_) OnHide();
}

void Screen::DoFixedUpdate() { defaultNavigation(moveCursorSound, selectSound, cancelSound); }

void Screen::defaultNavigation(const std::shared_ptr<audio::AudioClip>& move,
                               const std::shared_ptr<audio::AudioClip>& select,
                               const std::shared_ptr<audio::AudioClip>& cancel) {
    auto* input = engine().findService<input::Input>();
    if (!input) return;
    // Keys are per frame; a long frame holds several steps but one press.
    const long long frame = engine().time().frameCount();
    // Later steps of the same frame stop here, or one key press would sound up to eight times.
    if (frame == navigatedFrame_) return;
    navigatedFrame_ = frame;
    engine::GameObject* focus = input->focused();
    const bool mine = focus && focus->isDescendantOf(&gameObject());
    // Needs an earlier focus inside this screen, so the first focus after showing, or on coming
    // back from elsewhere, is silent.
    if (mine && focus != lastFocus_.get() && lastFocus_) playSound(move);
    lastFocus_ = mine ? focus->ref() : engine::Ref<engine::GameObject>();
    const bool confirm = input->keyPressedThisFrame(SDLK_RETURN) || input->keyPressedThisFrame(SDLK_KP_ENTER) ||
                         input->keyPressedThisFrame(SDLK_SPACE);
    if (mine && confirm) playSound(select);
    if (mine && input->keyPressedThisFrame(SDLK_ESCAPE)) playSound(cancel);
}

void Screen::playShowSounds(const std::shared_ptr<audio::AudioClip>& music,
                            const std::shared_ptr<audio::AudioClip>& onLoadSound, bool stopPreviousSounds, float delay) {
    // Stops the sources at once, even when the new sounds wait for the delay or there are none to
    // play.
    if (stopPreviousSounds)
        for (auto* source : world().findComponents<audio::AudioSource>()) source->stop();
    if (!music && !onLoadSound) return;
    // The routine takes the clips by value, because it goes on after this call has returned and
    // references could dangle by then.
    startRoutine(showSoundsAfter(music, onLoadSound, std::max(0.0f, delay)));
}

// On unscaled time, like the screen itself: a screen over a frozen bout still sounds.
engine::Routine Screen::showSoundsAfter(std::shared_ptr<audio::AudioClip> music,
                                        std::shared_ptr<audio::AudioClip> onLoadSound, float delay) {
    co_await engine::realSeconds(delay);
    // The music setting is read after the wait, so switching it off during the delay counts.
    if (music && engine().service<Framework>().music()) engine().service<audio::AudioSystem>().playMusic(music);
    playSound(onLoadSound);
}

void Screen::playSound(const std::shared_ptr<audio::AudioClip>& clip) {
    if (!clip || !engine().service<Framework>().soundFX()) return;
    auto* source = getComponent<audio::AudioSource>();
    if (!source) {
        // Made on the first sound, so a screen needs no AudioSource set up beforehand.
        source = &gameObject().addComponent<audio::AudioSource>();
        source->playOnAwake = false;
    }
    source->playOneShot(clip);
}

}  // namespace fighting

// ---- the framework's side ---------------------------------------------------

namespace fighting {

// Steps the shown screens at the physics rate on unscaled time: the bout's
// physics stops while it is frozen, its screens must not.
class ScreenStepper : public engine::Component {
    IR_COMPONENT(ScreenStepper)
public:
    // Turns frame time into whole steps and carries the remainder over: at 1/60 s a step, a 50 ms
    // frame runs three. The small tolerance keeps rounding from pushing a due step to the next
    // frame.
    void update() override {
        accumulator_ += engine().time().unscaledDeltaTime();
        int steps = 0;
        while (accumulator_ + 1e-6 >= engine::Time::kFixedDeltaTime && steps < 8) {
            accumulator_ -= engine::Time::kFixedDeltaTime;
            ++steps;
        }
        // At the cap the backlog is dropped; otherwise one long stall would cause a run of
        // catch-up frames.
        if (steps == 8) accumulator_ = 0.0;
        auto& fw = engine().service<Framework>();
        const long long frame = engine().time().frameCount();
        for (int i = 0; i < steps; ++i) {
            // Iterates over a copy, since a change to the list would invalidate the loop. Each
            // entry is checked again on its turn, because an earlier step may have hidden or
            // destroyed that screen.
            const auto shown = fw.shownScreens_;  // a step may show or hide screens
            for (const auto& entry : shown) {
                Screen* s = entry.screen.get();
                // A screen shown this frame has not started yet; it steps from the next.
                if (s && s->isShown() && s->isActiveAndEnabled() && entry.shownFrame < frame) s->DoFixedUpdate();
            }
        }
        std::erase_if(fw.shownScreens_, [](const Framework::ShownScreen& e) { return !e.screen || !e.screen->isShown(); });
    }

private:
    double accumulator_ = 0.0;
};

void Framework::screenShown(Screen& screen) {
    // Showing a screen again replaces its entry, so it is stepped once per step and not twice; it
    // moves to the end of the order with a new shownFrame.
    std::erase_if(shownScreens_, [&](const ShownScreen& e) { return e.screen.get() == &screen; });
    shownScreens_.push_back({screen.ref<Screen>(), engine_.time().frameCount()});
    if (!screenStepper_) {
        auto& o = engine_.world().create("FrameworkScreens");
        // Kept across scene loads, so screens of later scenes use the same stepper.
        engine_.world().dontDestroyOnLoad(&o);
        o.addComponent<ScreenStepper>();
        screenStepper_ = o.ref();
    }
}

// Switches on the inactive parents too, as a screen under an inactive one would not be stepped.
// One already shown is not shown again.
void Framework::showScreen(Screen& screen) {
    for (engine::GameObject* o = &screen.gameObject(); o; o = o->parent())
        if (!o->activeSelf()) o->setActive(true);
    if (!screen.isShown()) screen.OnShow();
}

void Framework::hideScreen(Screen& screen) {
    if (screen.isShown()) screen.OnHide();
}

// Returns null if the template could not be made. A template without a Screen is still returned,
// just not shown.
engine::GameObject* Framework::showScreenTemplate(const std::string& path) {
    auto* root = engine_.world().instantiate(path);  // a missing one is logged there
    if (!root) return nullptr;
    if (auto* screen = root->getComponentInChildren<Screen>(true)) showScreen(*screen);
    return root;
}

}  // namespace fighting
