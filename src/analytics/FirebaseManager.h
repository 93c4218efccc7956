#pragma once
// Starts the analytics SDK when its object starts: asks it to check and fix
// its dependencies and, when the check completes (on the SDK's worker
// thread), switches analytics collection on. A status other than available
// is logged as an error. The SDK then collects on its own.
#include "platform/engine/Component.h"

class FirebaseManager : public engine::Component {
    IR_COMPONENT(FirebaseManager)
public:
    void start() override;
};
