/*
 * Callers fill the statics first, and awake takes them into the new panel, so changing them later
 * leaves an alert already showing as it is. OK runs the listeners and then destroys the whole
 * root; the close button drops them without running them. The listeners are static and outlive the
 * panel, so one that its owner does not remove is called again by the next alert's OK.
 */
#include "menus/AlertDialogManager.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/Inspector.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Widgets.h"

std::string AlertDialogManager::descriptionText;
bool AlertDialogManager::enableCloseButton = false;
bool AlertDialogManager::shouldShowCoinWidget = false;
AlertDialogManager::OnClickEvent AlertDialogManager::AlertDialogConfirmButtonClicked;

namespace {
constexpr float kGrowSeconds = 0.6f;
}

int AlertDialogManager::OnClickEvent::addListener(std::function<void()> listener) {
    // Ids count up and are not reused, even after all listeners are removed, so an old id cannot
    // remove someone else's listener.
    const int id = nextId_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void AlertDialogManager::OnClickEvent::removeListener(int id) {
    // An id that is unknown or already removed changes nothing.
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

void AlertDialogManager::OnClickEvent::invoke() {
    // The copy fixes who is called: a listener removed during the round still runs in it, and one
    // added waits for the next.
    auto copy = listeners_;  // a listener may remove itself or others
    for (auto& [id, call] : copy)
        if (call) call();
}

void AlertDialogManager::awake() {
    if (!enableCloseButton && closeButton) world().destroy(closeButton.get());
    engine::setActive(coinText, false);
    if (descriptionLabel) descriptionLabel->text = descriptionText;
    if (alertBoxBody) {
        // Grows in with a bounce, on unscaled time: alerts also open over a paused bout.
        auto& body = *alertBoxBody;
        // The target size has to be taken before the next line overwrites it with zero.
        const glm::vec3 full = body.transform().localScale;
        body.transform().localScale = glm::vec3(0.0f);
        tween::scaleTo(body, full, kGrowSeconds).setEase(tween::Ease::EaseOutBounce).setUnscaledTime();
    }
}

void AlertDialogManager::okButtonClicked() {
    // Listeners run while the alert still exists; it is closed only afterwards.
    if (AlertDialogConfirmButtonClicked.hasListeners()) AlertDialogConfirmButtonClicked.invoke();
    close();
}

void AlertDialogManager::closeButtonClicked() {
    AlertDialogConfirmButtonClicked.removeAllListeners();
    close();
}

void AlertDialogManager::close() { world().destroy(gameObject().root()); }

void AlertDialogManager::show(engine::World& world, const std::string& message) {
    descriptionText = message;
    if (!world.instantiate(kTemplate)) world.engine().log().error(std::string("No alert template at ") + kTemplate);
}

void AlertDialogManager::resetRunState() {
    descriptionText.clear();
    enableCloseButton = false;
    shouldShowCoinWidget = false;
    AlertDialogConfirmButtonClicked.removeAllListeners();
}

void AlertDialogManager::registerFields(engine::Inspector& in) {
    using engine::Inspector;
    in.add("AlertDialogManager.descriptionText", [] { return Inspector::of(descriptionText); });
    in.add("AlertDialogManager.enableCloseButton", [] { return Inspector::of(enableCloseButton); });
    in.add("AlertDialogManager.shouldShowCoinWidget", [] { return Inspector::of(shouldShowCoinWidget); });
    in.add("AlertDialogManager.AlertDialogConfirmButtonClicked",
           [] { return Inspector::of(static_cast<long long>(AlertDialogConfirmButtonClicked.listenerCount())); });
}
