#include "fight/SpecialMovesDialog.h"

#include "platform/engine/Engine.h"
#include "platform/touch/TouchController.h"

void SpecialMovesDialog::start() {
    engine().time().setTimeScale(0.0f);
    // Found before the touch controls go: the special-move group lives among
    // them, and a search sees only active objects.
    auto* special = world().findWithTag(kSpecialControlTag);
    SpecialControl = special ? special->ref() : nullptr;
    if (auto* controls = world().findWithTag(touch::TouchController::kTag)) controls->setActive(false);
    engine::setActive(SpecialControl, false);
}

void SpecialMovesDialog::update() {
    if (!closed_) engine().time().setTimeScale(0.0f);
}

void SpecialMovesDialog::OnExite() {
    // The panel goes at the frame's end; until then it must not freeze again.
    closed_ = true;
    engine().time().setTimeScale(1.0f);
    engine::setActive(SpecialControl, true);
    auto* parent = gameObject().parent();
    world().destroy(parent ? parent : &gameObject());
}
