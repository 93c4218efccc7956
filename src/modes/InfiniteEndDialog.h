#pragma once
// "SubMenus/InfiniteEndMenu": the endless run is over; its victories and the
// coins they paid, and OK to end the bout.
#include "platform/engine/Component.h"

class InfiniteEndDialog : public engine::Component {
    IR_COMPONENT(InfiniteEndDialog)
public:
    static constexpr const char* kTemplate = "SubMenus/InfiniteEndMenu";
    static constexpr int kCoinsPerWin = 20;

    // Objects carrying a text label each.
    engine::Ref<engine::GameObject> victories;
    engine::Ref<engine::GameObject> coins;

    void start() override;
    void OnOKButtonClick();
};
