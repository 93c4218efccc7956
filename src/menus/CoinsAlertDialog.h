#pragma once
// The dialog for missing coins: how many are missing, a rewarded video
// instead, and a way out. The caller sets requiredCoins (and the video's
// placement) before opening it.
#include "platform/engine/Component.h"

namespace engine { class Inspector; }
namespace ui { class Text; }

class CoinsAlertDialog : public engine::Component {
    IR_COMPONENT(CoinsAlertDialog)
public:
    static constexpr const char* kTemplate = "SubMenus/CoinsAlertDialog";
    static int requiredCoins;

    engine::Ref<ui::Text> requiredCoinsLabel;

    void awake() override;
    void WatchVideoAdsClicked();
    void exitButton();

    static void registerFields(engine::Inspector& inspector);

private:
    void close();
};
