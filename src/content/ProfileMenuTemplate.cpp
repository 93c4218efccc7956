// "Menus/PlayerProfileMenu": name entry and the roster of fighter buttons.
#include "content/Menus.h"
#include "content/Roster.h"
#include "content/UiKit.h"
#include "menus/UserProfileData.h"
#include "platform/engine/Engine.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/RectTransform.h"
#include "state/GameConstants.h"

namespace content {

using namespace kit;

// The component goes on the root first, because later steps fill its references and the button
// handlers capture it by reference, so it has to outlive those buttons.
static void buildProfileMenu(engine::GameObject& root) {
    auto& menu = root.addComponent<UserProfileData>();
    auto& world = root.world();
    auto& e = world.engine();

    auto& stage = world.create("Stage3D", &root);
    menu.ground = menuFloor(stage);
    // Models sit at (330, 170) in the anchor's units: right of the roster, on the floor.
    constexpr float kUnits = 300.0f;
    // At 300 units to one stage unit the anchor lands at x = 5.6 - 1.1 = 4.5 and y = -1.5 - 0.567,
    // about -2.07, so a model at (330, 170) comes back to (5.6, -1.5).
    menu.PlayerPostion = fighterAnchor(stage, "PlayerPostion", 5.6f - 330.0f / kUnits, -1.5f - 170.0f / kUnits, kUnits).ref();

    auto& ui = world.create("Canvas", &root);
    canvas(ui, 0);
    auto& left = panel(ui, "Roster", {{0, 0.5f}, {30, -40}, {640, 560}, {0, 0.5f}});
    text(left, "Title", {{0.5f, 1}, {0, -36}, {600, 50}}, "CHOOSE YOUR FIGHTER", 34, kGold, ui::TextAlign::MiddleCenter, true);

    text(left, "NameCaption", {{0, 1}, {24, -84}, {200, 28}, {0, 0.5f}}, "NAME", 20, kMuted, ui::TextAlign::MiddleLeft);
    menu.nameLabel = inputField(left, "nameLabel", {{0, 1}, {100, -84}, {380, 46}, {0, 0.5f}}, "Enter your name", 14)
                         .ref<ui::InputField>();

    // Five columns of four fighter buttons, named by fighter number, with a
    // gold frame behind the one last picked (at first the current fighter).
    const auto slot = [](int n) {
        // Numbers start at 1: fighter 1 gets (32, -130), and fighter 7, in column 1 of row 1, gets
        // (150, -230). Fighter 20 at (504, -430) still fits the 640 by 560 panel with its 104 by
        // 92 button.
        const int col = (n - 1) % 5, row = (n - 1) / 5;
        return glm::vec2(32.0f + col * 118.0f, -130.0f - row * 100.0f);
    };
    // Ten units larger than a button each way and shifted by (-5, 5), the frame leaves a border of
    // 5 on every side.
    auto& frame = panel(left, "SelectionFrame", {{0, 1}, slot(1) + glm::vec2(-5, 5), {114, 102}, {0, 1}}, kGold, 20);
    auto* frameRect = frame.getComponent<ui::RectTransform>();
    const auto showSelection = [frameRect, slot](int n) { frameRect->anchoredPosition = slot(n) + glm::vec2(-5, 5); };
    // Fighter 1 is character 14, hence the 13, which the name lookup below adds back. A result
    // outside 1 to 20 leaves the frame on slot 1.
    const int current = GameConstants::getCurrentPlayer() - 13;
    if (current >= 1 && current <= kFighters) showSelection(current);
    for (int n = 1; n <= kFighters; ++n) {
        auto& b = button(left, std::to_string(n), {{0, 1}, slot(n), {104, 92}, {0, 1}},
                         "", "UserProfileData", "ItemButtonClicked", {}, kPanelLight);
        engine::GameObject* self = &b.gameObject();
        // The handler needs the button's own object, which exists only once button() has returned,
        // so the empty one passed there is replaced. It copies the pointer and the number, since
        // the loop's variables are gone by the time of a click.
        b.onClick.clear();
        b.onClick.bind("UserProfileData", "ItemButtonClicked", [&menu, self, showSelection, n] {
            showSelection(n);
            menu.ItemButtonClicked(*self);
        });
        auto& pic = image(*self, "Avatar", {{0.5f, 0.5f}, {0, 8}, {70, 70}});
        pic.sprite = e.resources().load<render::Texture>("CharacterAvatar/" + std::to_string(n));
        text(*self, "Name", {{0.5f, 0}, {0, 12}, {100, 20}}, characterName(n + 13), 15, kWhite);
        auto& lock = panel(*self, "Lock" + std::to_string(n), {{0.5f, 0.5f}, {0, 0}, {104, 92}}, {0, 0, 0, 0.62f}, 16);
        text(lock, "Icon", {{0.5f, 0.5f}, {0, 4}, {100, 40}}, "LOCKED", 18, kGold, ui::TextAlign::MiddleCenter, true);
        // Locks are pushed in fighter order, so their order in the list matches the button
        // numbers.
        menu.locks.push_back(lock.ref());
    }

    auto& actions = rect(ui, "Actions", {{1, 0}, {-40, 40}, {560, 80}, {1, 0}});
    menu.okButton = button(actions, "okButton", {{1, 0.5f}, {0, 0}, {200, 70}, {1, 0.5f}}, "OK", "UserProfileData",
                           "okBtnClicked", [&menu] { menu.okBtnClicked(); }, kGreen, 32).gameObject().ref();
    // This has the same place and size as the OK button, so the two overlap whenever both are
    // active.
    auto& buy = button(actions, "buyButton", {{1, 0.5f}, {0, 0}, {200, 70}, {1, 0.5f}}, "", "UserProfileData", "unlockItem",
                       [&menu] { menu.unlockItem(); }, kAccent);
    text(buy.gameObject(), "BuyLabel", {{0.5f, 0.5f}, {-30, 0}, {100, 60}}, "BUY", 30, kWhite, ui::TextAlign::MiddleCenter, true);
    menu.itemCost = text(buy.gameObject(), "itemCost", {{0.5f, 0.5f}, {48, 0}, {90, 60}}, "200", 26, kGold,
                         ui::TextAlign::MiddleCenter, true).ref<ui::Text>();
    menu.buyButton = buy.gameObject().ref();
    button(actions, "WatchVideo", {{1, 0.5f}, {-220, 0}, {240, 70}, {1, 0.5f}}, "UNLOCK BY VIDEO", "UserProfileData",
           "WatchAddAlertDialog", [&menu] { menu.WatchAddAlertDialog(); }, kBlue, 22);

    menu.StatusBg = panel(ui, "StatusBg", {{1, 1}, {-40, -130}, {560, 50}, {1, 0.5f}}, kPanel, 12).ref();
    auto& status = text(ui, "status", {{1, 1}, {-40, -130}, {560, 50}, {1, 0.5f}}, "", 26, kGold);
    status.outline = true;
    menu.status = status.ref<ui::Text>();
    // The x of -140 is the middle of the OK button: 40 in from the edge plus half its width of
    // 200.
    menu.arrow = hintArrow(ui, "arrow", {{1, 0}, {-140, 152}, {60, 60}}).ref();
}

void registerProfileMenu(engine::Resources& r) { r.addTemplate("Menus/PlayerProfileMenu", buildProfileMenu); }

}  // namespace content
