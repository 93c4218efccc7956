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
    fill(root, "Shade").addComponent<ui::Image>().color = {0.0f, 0.0f, 0.0f, 0.6f};
    auto& body = panel(root, "alertBoxBody", {{0.5f, 0.5f}, {0, 0}, {640, 340}}, {0.10f, 0.12f, 0.19f, 0.98f}, 26);
    alert.alertBoxBody = body.ref();
    panel(body, "Trim", {{0.5f, 1}, {0, -6}, {600, 8}}, kAccent, 4);
    // A badge riding the top edge says "read this".
    panel(body, "Badge", {{0.5f, 1}, {0, 0}, {76, 76}}, kAccent, 38);
    text(body, "BadgeMark", {{0.5f, 1}, {0, 0}, {76, 76}}, "!", 52, kWhite, ui::TextAlign::MiddleCenter, true).outline = true;
    auto& message = text(body, "descriptionLabel", {{0.5f, 0.5f}, {0, 30}, {560, 150}}, "", 32, kWhite,
                         ui::TextAlign::MiddleCenter, true);
    alert.descriptionLabel = message.ref<ui::Text>();
    auto& coins = rect(body, "coinText", {{0.5f, 0.5f}, {0, -40}, {200, 40}});
    coins.addComponent<ui::Text>().color = kGold;
    alert.coinText = coins.ref();
    button(body, "OK", {{0.5f, 0}, {0, 60}, {240, 72}}, "OK", "AlertDialogManager", "okButtonClicked",
           [&alert] { alert.okButtonClicked(); }, kGreen, 32);
    auto& close = button(body, "Close", {{1, 1}, {-6, -6}, {56, 56}}, "X", "AlertDialogManager", "closeButtonClicked",
                         [&alert] { alert.closeButtonClicked(); }, kAccentDark, 28);
    close.backKey = true;
    alert.closeButton = close.gameObject().ref();
}

void registerAlertDialog(engine::Resources& r) { r.addTemplate(AlertDialogManager::kTemplate, buildAlertDialog); }

}  // namespace content
