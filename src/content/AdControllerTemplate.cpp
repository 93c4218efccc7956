// The ad controller's object: tagged "UI" so that every screen finds it,
// kept across scene loads, and the one that leaves the start scene a second
// after it is created.
#include "ads/AdController.h"
#include "platform/engine/Engine.h"

namespace content {

namespace {

// Leaves the start scene for the next one in build order, one second after
// the controller comes up.
class ControllerSceneHandOver : public engine::Component {
    IR_COMPONENT(ControllerSceneHandOver)
public:
    void start() override {
        invoke("LoadScene", 1.0f, [this] {
            engine().log().info("Scene Loading");
            engine().scenes().loadAsync(engine().scenes().activeIndex() + 1);
        });
    }
};

}  // namespace

void registerAdController(engine::Resources& r) {
    r.addTemplate("AdController", [](engine::GameObject& root) {
        root.setTag("UI");
        root.world().dontDestroyOnLoad(&root);
        root.addComponent<AdController>();
        root.addComponent<ControllerSceneHandOver>();
    });
}

}  // namespace content
