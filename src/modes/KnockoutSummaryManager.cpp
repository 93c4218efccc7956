#include "modes/KnockoutSummaryManager.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Inspector.h"
#include "platform/ui/Widgets.h"

std::string KnockoutSummaryManager::descriptionText;

void KnockoutSummaryManager::awake() {
    if (descriptionLabel) descriptionLabel->text = descriptionText;
}

void KnockoutSummaryManager::okButtonClicked() { world().destroy(gameObject().root()); }

// The panel has no close button of its own; OK is the way out.
void KnockoutSummaryManager::closeButtonClicked() {}

void KnockoutSummaryManager::registerFields(engine::Inspector& in) {
    in.add("KnockoutSummaryManager.descriptionText", [] { return engine::Inspector::of(descriptionText); });
}
