#pragma once
// "SubMenus/KnockoutDialog": after a knockout bout, on to the ladder or back
// to the main menu.
#include "platform/engine/Component.h"

class KnockoutManager : public engine::Component {
    IR_COMPONENT(KnockoutManager)
public:
    static constexpr const char* kTemplate = "SubMenus/KnockoutDialog";

    engine::Ref<engine::GameObject> nextLevelBtn;
    engine::Ref<engine::GameObject> quitBtn;

    void start() override;
    void playNextLevelBtnClicked();
    void quitBtnClicked();
    void restartBtnClicked();
};
