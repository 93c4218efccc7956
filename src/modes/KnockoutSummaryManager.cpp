#include "modes/KnockoutSummaryManager.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Inspector.h"

std::string KnockoutSummaryManager::descriptionText;

void KnockoutSummaryManager::awake() {
    if (auto* label = descriptionLabel.get()) label->text = descriptionText;
}

void KnockoutSummaryManager::okButtonClicked() { world().destroy(gameObject().root()); }

void KnockoutSummaryManager::registerFields(engine::Inspector& in) {
    in.add("KnockoutSummaryManager.descriptionText", [] { return engine::Inspector::of(descriptionText); });
}
