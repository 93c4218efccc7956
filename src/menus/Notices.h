#pragma once
// One-button notices: no ads to show, no video to watch, and the panel that
// asks the player to rate us from the store (it holds the game while up).
#include <string>

#include "platform/engine/Component.h"

namespace ui { class Text; }

class NoAdsAlertDialogManager : public engine::Component {
    IR_COMPONENT(NoAdsAlertDialogManager)
public:
    static constexpr const char* kTemplate = "SubMenus/NoAdsAlertDialog";
    static std::string descriptionText;  // read by the next notice created
    engine::Ref<ui::Text> description;
    void awake() override;
    void okButtonClicked();
};

class NoVideoAlertDialogManager : public engine::Component {
    IR_COMPONENT(NoVideoAlertDialogManager)
public:
    static constexpr const char* kTemplate = "SubMenus/NoVideoAlertDialog";
    static constexpr const char* kTag = "NoAdsAlert";  // the developers' panel opens one only while none is up
    static std::string descriptionText;
    engine::Ref<ui::Text> description;
    void awake() override;
    void okButtonClicked();
};

class IOSRateMenuSupportManager : public engine::Component {
    IR_COMPONENT(IOSRateMenuSupportManager)
public:
    static constexpr const char* kTemplate = "SubMenus/RateSupportPanel";
    static constexpr const char* kFreeze = "RateSupportPanel";
    void awake() override;
    void onDestroy() override;
    void okButtonCLicked();
};

namespace notices {
void resetRunState();
}
