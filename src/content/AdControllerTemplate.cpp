// The ad controller's object: tagged "UI", carrying the controller, the three
// network adapters and the callbacks that pay the rewards. Made once at
// start-up; it keeps itself across scene loads, and the house ads with it.
#include "ads/AdController.h"
#include "ads/AdListeners.h"
#include "content/UiKit.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Widgets.h"

namespace content {

using namespace kit;

void buildHouseAds(engine::GameObject& controllerRoot);

namespace {

void adController(engine::GameObject& root) {
    root.setTag("UI");
    auto& world = root.world();
    auto& bannerCanvas = world.create("BannerCanvas", &root);
    bannerCanvas.addComponent<ui::Canvas>().sortingOrder = 90;
    bannerCanvas.setActive(false);
    auto& admob = root.addComponent<AdmobAdListener>();
    admob.adposition = admob::AdPosition::Bottom;
    admob.tagForChildDirectedTreatment = false;
    root.addComponent<FacebookAdListener>();
    root.addComponent<VidoraAdListener>().testMode = true;
    root.addComponent<PluginCallBackManager>();
    auto& controller = root.addComponent<AdController>();
    controller.bannerCanvas = bannerCanvas.ref();
    buildHouseAds(root);
}

}  // namespace

void registerAdTemplates(engine::Resources& r) {
    r.addTemplate(AdController::kTemplate, adController);
}

}  // namespace content
