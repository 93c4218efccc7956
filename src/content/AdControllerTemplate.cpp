// The ad controller's object: tagged "UI", carrying the controller, the three
// network adapters and the callbacks that pay the rewards. Made once at
// start-up; it keeps itself across scene loads. Also the rate-us dialog's
// stand-in, until the dialog itself is built.
#include "ads/AdController.h"
#include "ads/AdListeners.h"
#include "content/UiKit.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Widgets.h"

namespace content {

using namespace kit;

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
}

class RateDialogStandIn : public engine::Component {
    IR_COMPONENT(RateDialogStandIn)
public:
    void rateButtonClicked() {
        engine().device().openUrl(engine::Device::storePageUrl(AdConstants::packageName));
        close();
    }
    void close() { world().destroy(gameObject().root()); }
};

void rateDialog(engine::GameObject& root) {
    auto& dialog = root.addComponent<RateDialogStandIn>();
    canvas(root, 60);
    fill(root, "Shade").addComponent<ui::Image>().color = {0, 0, 0, 0.55f};
    auto& box = panel(root, "Panel", {{0.5f, 0.5f}, {0, 0}, {620, 320}});
    text(box, "title", {{0.5f, 1}, {0, -60}, {580, 60}}, "ENJOYING IRON RING?", 38, kGold, ui::TextAlign::MiddleCenter,
         true);
    text(box, "description", {{0.5f, 0.5f}, {0, 10}, {560, 60}}, "Tell us with a rating in the store.", 26, kMuted);
    button(box, "rateButton", {{0.5f, 0}, {-130, 60}, {220, 64}}, "RATE", "RateDialogStandIn", "rateButtonClicked",
           [&dialog] { dialog.rateButtonClicked(); }, kGreen, 28);
    button(box, "Close", {{0.5f, 0}, {130, 60}, {220, 64}}, "LATER", "RateDialogStandIn", "close",
           [&dialog] { dialog.close(); }, kAccentDark, 28);
}

}  // namespace

void registerAdTemplates(engine::Resources& r) {
    r.addTemplate(AdController::kTemplate, adController);
    if (!r.has<engine::Template>(AdController::kRateDialog)) r.addTemplate(AdController::kRateDialog, rateDialog);
}

}  // namespace content
