// "SubMenus/AlertDialog": the generic alert, a message over a dimmed screen
// with OK and a close button.
#include "content/UiKit.h"
#include "menus/AlertDialogManager.h"
#include "platform/engine/Engine.h"

namespace content {

using namespace kit;

static void buildAlertDialog(engine::GameObject& root) {
    auto& alert = root.addComponent<AlertDialogManager>();
    // Over every menu, the header and a bout's screens.
    canvas(root, 98);
    shade(root);
    // A size over every other dialog's, close button included: an alert
    // raised by a dialog covers it whole instead of stacking two frames.
    auto& body = dialogBody(root, "alertBoxBody", {760, 460});
    alert.alertBoxBody = body.ref();
    // A badge riding the top edge says "read this".
    panel(body, "Badge", {{0.5f, 1}, {0, 0}, {76, 76}}, kAccent, 38);
    text(body, "BadgeMark", {{0.5f, 1}, {0, 0}, {76, 76}}, "!", 52, kWhite, ui::TextAlign::MiddleCenter, true).outline = true;
    auto& message = text(body, "descriptionLabel", {{0.5f, 0.5f}, {0, 40}, {640, 180}}, "", 34, kWhite,
                         ui::TextAlign::MiddleCenter, true);
    alert.descriptionLabel = message.ref<ui::Text>();
    auto& coins = rect(body, "coinText", {{0.5f, 0.5f}, {0, -70}, {200, 40}});
    coins.addComponent<ui::Text>().color = kGold;
    alert.coinText = coins.ref();
    button(body, "OK", {{0.5f, 0}, {0, 70}, {260, 76}}, "OK", "AlertDialogManager", "okButtonClicked",
           [&alert] { alert.okButtonClicked(); }, ButtonRole::Primary, 32);
    auto& close = button(body, "Close", {{1, 1}, {-6, -6}, {56, 56}}, "X", "AlertDialogManager", "closeButtonClicked",
                         [&alert] { alert.closeButtonClicked(); }, ButtonRole::Close, 28);
    close.backKey = true;
    alert.closeButton = close.gameObject().ref();
}

void registerAlertDialog(engine::Resources& r) { r.addTemplate(AlertDialogManager::kTemplate, buildAlertDialog); }

}  // namespace content
