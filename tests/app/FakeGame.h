#pragma once
// A tiny game to drive: one scene, a canvas of widgets bound to "Thing"
// operations that write preferences, a status text that changes a frame
// after a tap, a key counter and an axis reader.
//
//   Canvas (order 0)
//     Panel [ThingPanel, Thing]
//       DoIt #DoButton [Button Thing.doIt] / Label "Do it"
//       Status [Text "ready"]
//       Sound [Toggle Thing.soundChanged]
//       Name [InputField, end edit Thing.nameEntered]
//       Locked [Button Thing.locked, not interactable]
//       Hidden (inactive) [Button Thing.hidden]
//       1, 2 [Button Thing.pick]
//   Overlay (order 5, inactive until a test switches it on)
//     9 [Button Thing.pick] / Label "Nine"
//
// Overlay comes first in hierarchy order, so "topmost" must come from its
// canvas order, not from its place.
#include <sstream>
#include <string>

#include "app/Driver.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Widgets.h"

namespace apptest {

class ThingPanel : public engine::Component {
    IR_COMPONENT(ThingPanel)
};

class Thing : public engine::Component {
    IR_COMPONENT(Thing)
public:
    int count = 0;
    bool tapped = false;  // shown on the status text in the next update
    int enterPresses = 0;
    float horizontal = 0.0f;
    ui::Text* status = nullptr;

    void doIt();
    void update() override;
};

// Adds the scene, the inspected fields and the prefs-per-frame counter to an engine.
void registerFakeGame(engine::Engine& engine);

engine::EngineOptions quietOptions();

class FakeGame {
public:
    FakeGame();
    // Runs a script with a fresh driver; out() and err() hold what it printed.
    int run(const std::string& script);
    const std::string& out() const { return out_; }
    const std::string& err() const { return err_; }
    engine::GameObject& object(const std::string& name);

    engine::Engine engine;

private:
    std::string out_, err_;
};

}  // namespace apptest
