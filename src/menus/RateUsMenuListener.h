#pragma once
// The plain rate menu: rate now (to the store page) or later.
#include "platform/engine/Component.h"

class RateUsMenuListener : public engine::Component {
    IR_COMPONENT(RateUsMenuListener)
public:
    static constexpr const char* kTemplate = "SubMenus/RateUsMenu";
    void RateNowButtonClicked();
    void LaterButtonClicked();
};
