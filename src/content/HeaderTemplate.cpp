// The header bar: coins, name, belt and avatar, with the shared buttons.
#include "content/Menus.h"
#include "content/UiKit.h"
#include "menus/HeaderMenuListener.h"
#include "platform/engine/World.h"

namespace content {

using namespace kit;

// Builds the header bar under the given object and returns its root still active, leaving it to
// the caller to hide it. The listener component goes on the root first, because every button calls
// one of its methods, and the widgets it needs later are stored in it as references. The left
// group, the coins and the right group are anchored to the bar's left edge, centre and right edge.
engine::GameObject& buildHeader(engine::GameObject& parent) {
    auto& root = parent.world().create("HeaderMenu", &parent);
    root.setTag("Header");
    canvas(root, 10);
    auto& header = root.addComponent<HeaderMenuListener>();
    auto& bar = panel(root, "Bar", {{0.5f, 1}, {0, -8}, {1260, 76}, {0.5f, 1}}, kPanel, 20);

    // Anchor and pivot are both on the left, so the x given is the button's left edge. The
    // callback copies the method pointer, since the parameter is gone by the time of a press.
    auto act = [&](const char* name, glm::vec2 pos, glm::vec2 size, const char* label, const char* op,
                   void (HeaderMenuListener::*fn)(), glm::vec4 color) -> engine::GameObject& {
        return button(bar, name, {{0, 0.5f}, pos, size, {0, 0.5f}}, label, "HeaderMenuListener", op,
                      [&header, fn] { (header.*fn)(); }, color, 20).gameObject();
    };
    auto& back = act("back", {12, 0}, {110, 54}, "BACK", "BackButton", &HeaderMenuListener::BackButton, kPanelLight);
    back.getComponent<ui::Button>()->backKey = true;
    header.back = back.ref();
    // Takes exactly the same place as the back button, 12 to 122, so the two are meant to be shown
    // in turn through their references.
    header.Youtube = act("Youtube", {12, 0}, {110, 54}, "VIDEOS", "YoutubeLink", &HeaderMenuListener::YoutubeLink, kAccentDark).ref();

    header.PlayerAvatar = image(bar, "PlayerAvatar", {{0, 0.5f}, {140, 0}, {58, 58}, {0, 0.5f}}).ref<ui::Image>();
    // An invisible button, with zero alpha and no label, that spans 140 to 390 and makes the
    // avatar and most of the name pressable.
    act("Profile", {140, 0}, {250, 58}, "", "updateProfileButtonClicked", &HeaderMenuListener::updateProfileButtonClicked,
        {0, 0, 0, 0});
    header.playerName = text(bar, "playerName", {{0, 0.5f}, {210, 10}, {200, 30}, {0, 0.5f}}, "You", 24, kWhite,
                             ui::TextAlign::MiddleLeft, true).ref<ui::Text>();
    text(bar, "BeltCaption", {{0, 0.5f}, {210, -16}, {70, 22}, {0, 0.5f}}, "BELT", 16, kMuted, ui::TextAlign::MiddleLeft);
    header.UnlockedCombo = text(bar, "UnlockedCombo", {{0, 0.5f}, {262, -16}, {60, 22}, {0, 0.5f}}, "1", 18, kGold,
                                ui::TextAlign::MiddleLeft, true).ref<ui::Text>();

    // Coins, centre right, with the free-coins and add-coins buttons.
    panel(bar, "CoinsBox", {{0.5f, 0.5f}, {-120, 0}, {220, 54}}, kPanelLight, 27);
    // A radius of half the 36 unit side turns the square into a round coin.
    image(bar, "CoinIcon", {{0.5f, 0.5f}, {-204, 0}, {36, 36}}, kGold).cornerRadius = 18;
    header.coinsLabel = text(bar, "coinsLabel", {{0.5f, 0.5f}, {-110, 0}, {130, 40}}, "200", 28, kGold,
                             ui::TextAlign::MiddleLeft, true).ref<ui::Text>();
    // Spans -59 to -13 and so sits inside the right end of the coins box, which ends at -10.
    button(bar, "AddCoins", {{0.5f, 0.5f}, {-36, 0}, {46, 46}}, "+", "HeaderMenuListener", "addCoinsButtonClicked",
           [&header] { header.addCoinsButtonClicked(); }, kGreen, 30);
    button(bar, "FreeCoins", {{0.5f, 0.5f}, {80, 0}, {150, 54}}, "FREE VIDEO", "HeaderMenuListener", "WatchVideoAdsClicked",
           [&header] { header.WatchVideoAdsClicked(); }, kGreen, 18);

    // Here x is the button's right edge, measured back from the bar's end. Home covers -122 to -12
    // and Settings -272 to -132, which leaves gaps of 10.
    auto right = [&](const char* name, float x, float width, const char* label, const char* op,
                     void (HeaderMenuListener::*fn)()) {
        button(bar, name, {{1, 0.5f}, {x, 0}, {width, 54}, {1, 0.5f}}, label, "HeaderMenuListener", op,
               [&header, fn] { (header.*fn)(); }, kPanelLight, 17);
    };
    right("MoreGames", -282, 110, "GAMES", "moreGamesButtonClicked", &HeaderMenuListener::moreGamesButtonClicked);
    right("Settings", -132, 140, "SETTINGS", "settingsButtonClicked", &HeaderMenuListener::settingsButtonClicked);
    right("Home", -12, 110, "HOME", "homeButtonClicked", &HeaderMenuListener::homeButtonClicked);
    return root;
}

}  // namespace content
