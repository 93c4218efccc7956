// Screens that the game opens by path but whose content arrives later: each
// says what it is and offers a way back, so the player is never stuck.
#include "content/Menus.h"
#include "content/UiKit.h"
#include "modes/KnockoutSummaryManager.h"
#include "platform/engine/Engine.h"
#include "platform/fighting/ControlsScript.h"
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

constexpr glm::vec4 kSolidPanel{0.07f, 0.09f, 0.15f, 1.0f};

// The pin-up dialog until its finished version: the beaten player stands up
// (with 600 life) or gives the game up. The bout is frozen while it is open.
class LostDialogStandIn : public engine::Component {
    IR_COMPONENT(LostDialogStandIn)
public:
    static constexpr float kStandUpLife = 600.0f;
    void start() override { engine().time().setTimeScale(0.0f); }
    void StandUp() {
        if (auto* me = playerOne()) me->standUp(kStandUpLife);
        close();
    }
    void CloseButton() {
        if (auto* me = playerOne()) me->giveUp();
        close();
    }

private:
    fighting::ControlsScript* playerOne() {
        auto* o = world().find("Player1");
        auto* c = o ? o->getComponent<fighting::ControlsScript>() : nullptr;
        if (!c) {
            engine().log().warning("Lost dialog: no fighter \"Player1\"");
            engine().time().setTimeScale(1.0f);
        }
        return c;
    }
    void close() { world().destroy(gameObject().root()); }
};

void lostDialog(engine::GameObject& root) {
    auto& dialog = root.addComponent<LostDialogStandIn>();
    canvas(root, 45);
    fill(root, "Shade").addComponent<ui::Image>().color = {0.12f, 0.0f, 0.0f, 0.6f};
    auto& box = panel(root, "Panel", {{0.5f, 0.5f}, {0, 0}, {640, 340}}, kSolidPanel);
    auto& title = text(box, "Title", {{0.5f, 1}, {0, -64}, {600, 70}}, "KNOCKED DOWN!", 52, kGold, ui::TextAlign::MiddleCenter, true);
    title.outline = true;
    text(box, "Body", {{0.5f, 0.5f}, {0, 14}, {580, 50}}, "Get back up for one more round?", 28, kWhite);
    button(box, "StandUp", {{0.5f, 0}, {-135, 70}, {240, 76}}, "STAND UP", "LostDialogStandIn", "StandUp",
           [&dialog] { dialog.StandUp(); }, kGreen, 30);
    button(box, "GiveUp", {{0.5f, 0}, {135, 70}, {240, 76}}, "GIVE UP", "LostDialogStandIn", "CloseButton",
           [&dialog] { dialog.CloseButton(); }, kAccentDark, 30);
}

}  // namespace

void registerPlaceholders(engine::Resources& r) {
    r.addTemplate("SubMenus/LostDialog", lostDialog);
    comingSoon(r, "SubMenus/SettingsMenu", "SETTINGS", true);

    // The loading overlay: kept over the old scene until the new one replaces it.
    r.addTemplate("SubMenus/LoadingMenu", [](engine::GameObject& root) {
        canvas(root, 100);
        fill(root, "Backdrop").addComponent<ui::Image>().color = {0.03f, 0.04f, 0.07f, 1.0f};
        text(root, "Loading", {{0.5f, 0.5f}, {0, 0}, {600, 80}}, "LOADING...", 44, kGold, ui::TextAlign::MiddleCenter, true);
    });
}

}  // namespace content
