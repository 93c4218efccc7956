#pragma once
// The lost dialog's coin video: a rewarded video for coins while the dialog
// stays open over the beaten bout.
#include "platform/engine/Component.h"

class LostDialogListner : public engine::Component {
    IR_COMPONENT(LostDialogListner)
public:
    void WatchVideoAdsClicked();
};
