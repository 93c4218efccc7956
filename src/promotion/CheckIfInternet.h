#pragma once
// Keeps its object on screen only while the device has a network (local area
// or carrier data); looked at each time the object is enabled.
#include "platform/engine/Component.h"

class CheckIfInternet : public engine::Component {
    IR_COMPONENT(CheckIfInternet)
public:
    void onEnable() override;
};
