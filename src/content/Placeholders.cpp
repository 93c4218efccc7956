// Screens that the game opens by path but whose content arrives later: each
// says what it is and offers a way back, so the player is never stuck.
#include "content/Menus.h"
#include "content/UiKit.h"
#include "modes/KnockoutSummaryManager.h"
#include "platform/engine/Engine.h"
#include "state/GameConstants.h"

namespace content {

using namespace kit;

namespace {

// Closes a screen: back to the main menu, or just itself when opened on top.
class ScreenCloser : public engine::Component {
    IR_COMPONENT(ScreenCloser)
public:
    bool returnToMainMenu = true;
    void close() {
        if (returnToMainMenu) world().instantiate("Menus/MainMenu");
        world().destroy(gameObject().root());
    }
};

void comingSoon(engine::Resources& r, const std::string& path, const std::string& title, bool onTop) {
    r.addTemplate(path, [title, onTop](engine::GameObject& root) {
        auto& closer = root.addComponent<ScreenCloser>();
        closer.returnToMainMenu = !onTop;
        canvas(root, onTop ? 20 : 0);
        auto& shade = fill(root, "Shade");
        shade.addComponent<ui::Image>().color = {0, 0, 0, onTop ? 0.55f : 0.0f};
        auto& box = panel(root, "Panel", {{0.5f, 0.5f}, {0, -20}, {620, 300}});
        text(box, "Title", {{0.5f, 1}, {0, -60}, {580, 60}}, title, 40, kGold, ui::TextAlign::MiddleCenter, true);
        text(box, "Body", {{0.5f, 0.5f}, {0, 10}, {560, 60}}, "Coming soon to Iron Ring.", 26, kMuted);
        button(box, "Close", {{0.5f, 0}, {0, 60}, {220, 64}}, onTop ? "CLOSE" : "BACK", "ScreenCloser", "close",
               [&closer] { closer.close(); }, kAccent, 28);
    });
}

}  // namespace

void registerPlaceholders(engine::Resources& r) {
    comingSoon(r, "SubMenus/SettingsMenu", "SETTINGS", true);

    // The loading overlay: kept over the old scene until the new one replaces it.
    r.addTemplate("SubMenus/LoadingMenu", [](engine::GameObject& root) {
        canvas(root, 100);
        fill(root, "Backdrop").addComponent<ui::Image>().color = {0.03f, 0.04f, 0.07f, 1.0f};
        text(root, "Loading", {{0.5f, 0.5f}, {0, 0}, {600, 80}}, "LOADING...", 44, kGold, ui::TextAlign::MiddleCenter, true);
    });
}

}  // namespace content
