#pragma once
// The pause screen's special-moves help: the game stays frozen while it is
// open, and the touch controls and the special-move controls are put away.
// Closing it lets time run again and brings the special-move controls back;
// the touch controls stay as they are (the pause screen looks after them).
#include "platform/engine/Component.h"

class SpecialMovesDialog : public engine::Component {
    IR_COMPONENT(SpecialMovesDialog)
public:
    static constexpr const char* kSpecialControlTag = "SpecialControl";

    engine::Ref<engine::GameObject> SpecialControl;

    void start() override;
    void update() override;
    void OnExite();

private:
    bool closed_ = false;
};
