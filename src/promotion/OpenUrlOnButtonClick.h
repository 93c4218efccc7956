#pragma once
// A button that opens the store page of one of the maker's games.
#include <string>

#include "platform/engine/Component.h"

class OpenUrlOnButtonClick : public engine::Component {
    IR_COMPONENT(OpenUrlOnButtonClick)
public:
    std::string androidURL;  // the game's package id
    std::string appleId;     // the other store's id; this platform does not use it

    void OnClick();
};
