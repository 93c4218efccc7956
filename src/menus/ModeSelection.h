#pragma once
// The small mode-selection panel: quick mode shows only its own panel.
#include "platform/engine/Component.h"

class ModeSelection : public engine::Component {
    IR_COMPONENT(ModeSelection)
public:
    engine::Ref<engine::GameObject> quickMode;
    engine::Ref<engine::GameObject> tournamentMode;
    engine::Ref<engine::GameObject> worldCupMode;

    void awake() override;
};
