/*
 * Slides a panel between two resting places and holds the game's time still while it is open. The
 * knob picks `openSlidingMenu` or `closeSlidingMenu` by `isMenuOpen`; both set the freeze, the
 * flag and the backdrop at once and leave the movement to `slideTo`. Opening ends in
 * `showButtons`, closing hides the buttons before the panel moves. The movements run on unscaled
 * time, as the game's own time is frozen by then.
 */
#include "promotion/MoreGamesSlidingMenuManager.h"

#include "ads/AdConstants.h"
#include "platform/engine/Device.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Inspector.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"

engine::Ref<MoreGamesSlidingMenuManager> MoreGamesSlidingMenuManager::Share;

void MoreGamesSlidingMenuManager::awake() {
    // A later panel takes over `Share` from an earlier one.
    Share = ref<MoreGamesSlidingMenuManager>();
    engine().log().info("--->>> " + engine().scenes().activeName());
    engine::setActive(facebookButton, false);
    engine::setActive(rateUsButton, false);
    // Starts from a known state, closed and unfrozen, wherever the scene left the panel.
    closeSlidingMenu(true);
}

void MoreGamesSlidingMenuManager::onDestroy() {
    // A panel that goes while open (the screen under it changed) must not
    // leave the game standing still.
    engine().time().unfreeze(kFreezeName);
}

void MoreGamesSlidingMenuManager::knobArrowButtonClicked() {
    // The flag turns at the click and not at the end of the slide, so a second click on the way
    // sends the panel back.
    if (isMenuOpen) closeSlidingMenu(true);
    else openSlidingMenu(true);
}

void MoreGamesSlidingMenuManager::rateusButtonClicked() {
    const std::string url = engine::Device::storePageUrl(AdConstants::packageName);
    // An empty address means the package name was not usable; nothing is opened then.
    if (url.empty()) {
        engine().log().warning("More games: no valid package name configured for rate us");
        return;
    }
    engine().device().openUrl(url);
}

void MoreGamesSlidingMenuManager::openSlidingMenu(bool animated) {
    // Frozen under a name of its own, and `closeSlidingMenu` and `onDestroy` must release that
    // same name.
    engine().time().freeze(kFreezeName);
    isMenuOpen = true;
    engine::setActive(transparentBackgroudImage, true);
    slideTo(kOpenX, animated, true);
}

void MoreGamesSlidingMenuManager::closeSlidingMenu(bool animated) {
    engine().time().unfreeze(kFreezeName);
    isMenuOpen = false;
    engine::setActive(transparentBackgroudImage, false);
    engine::setActive(facebookButton, false);
    engine::setActive(rateUsButton, false);
    slideTo(kClosedX, animated, false);
}

// With `thenShowButtons` the buttons follow once the panel has arrived, or right away when it is
// not animated. Without a panel nothing moves and no buttons appear.
void MoreGamesSlidingMenuManager::slideTo(float x, bool animated, bool thenShowButtons) {
    auto* panel = slidingBackground.get();
    if (!panel) return;
    // A move already on its way (an opening cut short by a close) stops
    // where it is, without its follow-up.
    tween::cancel(*panel);
    const glm::vec2 to{x, 0.0f};
    if (!animated) {
        if (auto* rect = panel->getComponent<ui::RectTransform>()) rect->anchoredPosition = to;
        else panel->transform().localPosition = {x, 0.0f, 0.0f};
        if (thenShowButtons) showButtons();
        return;
    }
    // A panel with a `RectTransform` moves by its anchored position, any other by its local
    // position, the same choice as in the jump above.
    auto& move = panel->getComponent<ui::RectTransform>() ? tween::moveAnchored(*panel, to, kSlideSeconds)
                                                          : tween::moveLocal(*panel, {x, 0.0f, 0.0f}, kSlideSeconds);
    // On scaled time the opening slide would stand still, because the freeze is already in force.
    move.setEase(tween::Ease::EaseOutBounce).setUnscaledTime();
    if (thenShowButtons) move.then([this] { showButtons(); });
}

void MoreGamesSlidingMenuManager::showButtons() {
    for (auto* button : {facebookButton.get(), rateUsButton.get()}) {
        if (!button) continue;
        // Each button is made active and shrunk to nothing before it grows to full size; one that
        // is missing is passed over.
        button->setActive(true);
        button->transform().localScale = glm::vec3(0.0f);
        tween::scaleTo(*button, glm::vec3(1.0f), kButtonGrowSeconds).setUnscaledTime();
    }
}

void MoreGamesSlidingMenuManager::registerFields(engine::Inspector& in) {
    using engine::Inspector;
    // `Share` is looked up each time a value is asked for, so the entries follow the current panel
    // and read "none" when there is none.
    in.add("MoreGamesSlidingMenuManager.Share", [] { return Inspector::of(Share ? "MoreGamesSlidingMenuManager" : "none"); });
    in.add("MoreGamesSlidingMenuManager.Share.isMenuOpen",
           [] { return Share ? Inspector::of(Share->isMenuOpen) : Inspector::of("none"); });
    in.add("MoreGamesSlidingMenuManager.Share.panelX", [] {
        auto* m = Share.get();
        auto* panel = m ? m->slidingBackground.get() : nullptr;
        if (!panel) return Inspector::of("none");
        auto* rect = panel->getComponent<ui::RectTransform>();
        return Inspector::of(rect ? rect->anchoredPosition.x : panel->transform().localPosition.x);
    });
}
