// The small dialogs over menus and bouts: the fighter and level unlocks, the
// rate-us dialogs, the notices. They share the generic alert's frame: a
// dimmed screen, a dark rounded panel with an orange trim and a title.
#include <cmath>

#include "content/UiKit.h"
#include "menus/GiveStarDialogManager.h"
#include "menus/NativeAndroidRateDialogListener.h"
#include "menus/Notices.h"
#include "menus/RateUsMenuListener.h"
#include "menus/SettingsMenuListener.h"
#include "menus/WatchAddAlertDialog.h"
#include "menus/WatchAddAlertDialogEditePlayer.h"
#include "platform/engine/Engine.h"
#include "platform/levelmap/Painter.h"
#include "platform/tween/Tween.h"

namespace content {

using namespace kit;

namespace {

constexpr glm::vec4 kDialogBarBack{0.02f, 0.03f, 0.05f, 0.9f};
// These paths serve twice: registerDialogs files a drawing function under each, and dialogPicture
// loads by the same string. Changing one here changes both ends together, whereas a literal typed
// elsewhere would not follow.
constexpr const char* kStarLit = "Textures/Dialogs/StarLit";
constexpr const char* kStarDim = "Textures/Dialogs/StarDim";
constexpr const char* kGameIcon = "Textures/Dialogs/GameIcon";
// Over the menus and the header; the generic alert (98) still comes on top.
constexpr int kDialogOrder = 60;

// ---- pictures ---------------------------------------------------------------

std::shared_ptr<render::Texture> starPicture(bool lit) {
    using namespace levelmap;
    Painter p(96, 96);
    // The corner points are worked out once and shared by both fills below. The distance function
    // holds them by reference, so it must not be kept beyond this call.
    const auto points = starPoints({48, 51}, 44, 19);
    const Distance shape = [&points](glm::vec2 q) { return polygonDistance(q, points); };
    if (lit) {
        // Taking 4 from the distance moves the outline 4 units outwards. This larger dark star is
        // drawn first, so the golden one laid over it leaves a brown rim showing.
        p.fill({0, 0}, {96, 96}, [&](glm::vec2 q) { return shape(q) - 4.0f; }, rgb(0.42f, 0.22f, 0.04f));
        p.fill({0, 0}, {96, 96}, shape, [](glm::vec2 q) {
            // The gold darkens down the picture: a row at y = 10 gives 0, y = 50 gives 0.5 and y =
            // 90 gives 1. The clamp keeps rows outside that span from running past the two end
            // colours.
            const float t = std::clamp((q.y - 10.0f) / 80.0f, 0.0f, 1.0f);
            return glm::mix(rgb(1.0f, 0.95f, 0.50f), rgb(0.98f, 0.60f, 0.08f), t);
        });
        p.ellipse({38, 34}, {10, 5}, rgb(1, 1, 1, 0.55f));
    } else {
        // The dim star is made of the same two layers at the same size, so a lit star placed over
        // a dim one covers it exactly. Here both layers are partly transparent.
        p.fill({0, 0}, {96, 96}, [&](glm::vec2 q) { return shape(q) - 4.0f; }, rgb(0.02f, 0.02f, 0.05f, 0.7f));
        p.fill({0, 0}, {96, 96}, shape, rgb(0.26f, 0.28f, 0.36f, 0.95f));
    }
    return p.finish(lit ? kStarLit : kStarDim);
}

// The game's icon: a red glove in a gold ring on a dark tile.
std::shared_ptr<render::Texture> gameIconPicture() {
    using namespace levelmap;
    Painter p(128, 128);
    p.roundedBox({64, 64}, {62, 62}, 26, [](glm::vec2 q) {
        // The mix needs no clamp because the tile reaches only from about y = 2 to y = 126, which
        // keeps the factor between 0 and 1.
        return glm::mix(rgb(0.20f, 0.24f, 0.40f), rgb(0.06f, 0.07f, 0.13f), q.y / 128.0f);
    });
    const glm::vec2 c(64, 64);
    // A ring as a distance: the value is negative where the point lies within 6 units of radius
    // 44. That gives a band from radius 38 to 50; at the centre the result is 44 - 6 = 38, well
    // outside.
    p.fill({0, 0}, {128, 128}, [c](glm::vec2 q) { return std::abs(glm::length(q - c) - 44.0f) - 6.0f; },
           rgb(1.0f, 0.80f, 0.25f));
    // The glove: a fist with a thumb and a cuff.
    p.ellipse({66, 58}, {24, 22}, rgb(0.25f, 0.02f, 0.02f));
    // This ellipse is 3 units smaller each way than the dark one just drawn, which leaves a dark
    // rim. It spans y = 39 to 77, so the shading factor runs from 0.025 to 0.975 without a clamp.
    p.ellipse({66, 58}, {21, 19}, [](glm::vec2 q) {
        return glm::mix(rgb(0.98f, 0.30f, 0.22f), rgb(0.70f, 0.08f, 0.06f), (q.y - 38.0f) / 40.0f);
    });
    // The thumb, cuff and highlight come after the fist because later shapes cover earlier ones.
    p.ellipse({46, 66}, {9, 12}, rgb(0.80f, 0.12f, 0.08f));
    p.roundedBox({64, 88}, {16, 8}, 4, rgb(0.95f, 0.95f, 0.95f));
    p.ellipse({58, 48}, {8, 5}, rgb(1, 1, 1, 0.45f));
    return p.finish(kGameIcon);
}

// The object is only a way to reach the engine's resources, so the picture does not depend on
// which object of the world is passed.
std::shared_ptr<render::Texture> dialogPicture(engine::GameObject& o, const std::string& path) {
    return o.world().engine().resources().load<render::Texture>(path);
}

// ---- the frame --------------------------------------------------------------

// The dimmed screen and the panel; the panel bounces in like the alert's.
engine::GameObject& frame(engine::GameObject& root, glm::vec2 size, const std::string& heading, int order = kDialogOrder) {
    // The order sets which dialog lies on top: 60 for the ordinary ones, 90 for the rating prompt
    // and 95 for the notices, all under the alert's 98. Pass a value explicitly when a dialog must
    // lie over another screen.
    canvas(root, order);
    shade(root);
    auto& body = dialogBody(root, "alertBoxBody", size, heading);
    // The full scale has to be read before the panel is shrunk to nothing, since it is the target
    // of the tween. Read afterwards, it would be zero and the panel would stay invisible.
    const glm::vec3 full = body.transform().localScale;
    body.transform().localScale = glm::vec3(0.0f);
    // Unscaled time lets the panel open even when the game's time is slowed or stopped, as it may
    // be over a bout.
    tween::scaleTo(body, full, 0.6f).setEase(tween::Ease::EaseOutBounce).setUnscaledTime();
    return body;
}

// Adds the X in the top right corner and also makes it answer the back key. Any dialog class will
// do, as long as the operation is a member function without arguments. The two strings only name
// the binding; the member pointer is what gets called, so the caller has to keep them in step.
template <class C>
void closeCorner(engine::GameObject& body, C& dialog, const char* className, const char* operation, void (C::*call)()) {
    // The member pointer is captured by value because it is a parameter of this call, while the
    // dialog is captured by reference and so must live as long as the button. Callers pass a
    // component of the same root the button hangs under.
    button(body, "Close", {{1, 1}, {-6, -6}, {56, 56}}, "X", className, operation, [&dialog, call] { (dialog.*call)(); },
           ButtonRole::Close, 28)
        .backKey = true;
}

// A button with a coin drawn before its price.
void coinButton(engine::GameObject& parent, const std::string& name, const Box& box, int price, const char* className,
                const char* operation, std::function<void()> call) {
    // The leading spaces push the centred number to the right and leave room for the coin, which
    // sits 42 units left of the middle.
    auto& b = button(parent, name, box, "      " + std::to_string(price), className, operation, std::move(call), kAccent, 30);
    auto& coin = image(b.gameObject(), "Coin", {{0.5f, 0.5f}, {-42, 0}, {34, 34}}, kGold);
    // Half of the 34 unit side, which rounds the square into a disc.
    coin.cornerRadius = 17;
    text(coin.gameObject(), "Mark", {{0.5f, 0.5f}, {0, 0}, {34, 34}}, "$", 22, {0.55f, 0.35f, 0.05f, 1}, ui::TextAlign::MiddleCenter, true);
}

// ---- the unlock dialogs -------------------------------------------------------

void buildUnlockCharacterDialog(engine::GameObject& root) {
    // The script goes on the root first, because the buttons below capture it and its fields are
    // filled in as the widgets are made.
    auto& dialog = root.addComponent<WatchAddAlertDialogEditePlayer>();
    const glm::vec2 size{680, 400};
    auto& body = frame(root, size, "UNLOCK FIGHTER");
    closeCorner(body, dialog, "WatchAddAlertDialogEditePlayer", "Closed", &WatchAddAlertDialogEditePlayer::Closed);
    text(body, "Body", {{0.5f, 1}, {0, -118}, {600, 40}}, "Buy this fighter, or unlock it with one video.", 24, kMuted);
    // Videos watched, as a bar, and how many are still needed.
    auto& bar = panel(body, "Bar", {{0.5f, 0.5f}, {-60, -8}, {380, 34}}, kDialogBarBack, 17);
    // The fill is anchored and pivoted at its left edge, so it lies 4 units inside the bar all
    // round: 380 - 372 and 34 - 26 both leave 8. Its radius of 13 is half its height, as 17 is for
    // the bar behind it.
    auto& fillBar = image(bar, "TotalAdds", {{0, 0.5f}, {4, 0}, {372, 26}, {0, 0.5f}}, kGreen);
    fillBar.cornerRadius = 13;
    // The bar starts empty; the dialog gets a reference to it in order to set the amount.
    fillBar.fillAmount = 0.0f;
    dialog.TotalAdds = fillBar.ref<ui::Image>();
    text(bar, "Caption", {{0.5f, 0.5f}, {0, 0}, {372, 30}}, "VIDEOS WATCHED", 18, kWhite, ui::TextAlign::MiddleCenter, true);
    auto& left = panel(body, "Left", {{0.5f, 0.5f}, {200, -8}, {130, 70}}, kPanelLight, 14);
    dialog.NumberOfAdds = text(left, "NumberOfAdds", {{0.5f, 1}, {0, -24}, {120, 40}}, "1", 36, kGold,
                               ui::TextAlign::MiddleCenter, true).ref<ui::Text>();
    text(left, "Caption", {{0.5f, 0}, {0, 14}, {120, 22}}, "VIDEOS LEFT", 15, kMuted);
    // The price on the button is the dialog class's own constant, so the label follows when that
    // constant changes.
    coinButton(body, "Coins", {{0.5f, 0}, {-140, 60}, {240, 76}}, WatchAddAlertDialogEditePlayer::kCoinsNeeded,
               "WatchAddAlertDialogEditePlayer", "UnlockPlayerWithCoins", [&dialog] { dialog.UnlockPlayerWithCoins(); });
    button(body, "Video", {{0.5f, 0}, {140, 60}, {240, 76}}, "WATCH VIDEO", "WatchAddAlertDialogEditePlayer",
           "UnlockPlayerWithAdds", [&dialog] { dialog.UnlockPlayerWithAdds(); }, ButtonRole::Primary, 28);
}

void buildUnlockLevelDialog(engine::GameObject& root) {
    auto& dialog = root.addComponent<WatchAddAlertDialog>();
    const glm::vec2 size{680, 400};
    auto& body = frame(root, size, "UNLOCK NEXT LEVEL");
    closeCorner(body, dialog, "WatchAddAlertDialog", "Closed", &WatchAddAlertDialog::Closed);
    text(body, "Body", {{0.5f, 1}, {0, -118}, {600, 40}}, "Skip this level: it counts as won with three stars.", 24, kMuted);
    for (int i = 0; i < 3; ++i) {
        // The stars stand at x = -96, 0 and 96. The middle one is 16 units higher than its
        // neighbours, at 4 against -12, which makes a shallow arch.
        auto& star = image(body, "Star" + std::to_string(i), {{0.5f, 0.5f}, {(i - 1) * 96.0f, i == 1 ? 4.0f : -12.0f}, {88, 88}});
        star.sprite = dialogPicture(body, kStarLit);
        star.preserveAspect = true;
    }
    coinButton(body, "Coins", {{0.5f, 0}, {-140, 60}, {240, 76}}, WatchAddAlertDialog::kCoinsNeeded, "WatchAddAlertDialog",
               "UnlockNextLevelCoins", [&dialog] { dialog.UnlockNextLevelCoins(); });
    button(body, "Video", {{0.5f, 0}, {140, 60}, {240, 76}}, "WATCH VIDEO", "WatchAddAlertDialog", "UnlockNextLevelAdds",
           [&dialog] { dialog.UnlockNextLevelAdds(); }, ButtonRole::Primary, 28);
}

// ---- rating -------------------------------------------------------------------

void buildRateUsDialog(engine::GameObject& root) {
    auto& dialog = root.addComponent<GiveStarDialogManager>();
    const glm::vec2 size{680, 380};
    auto& body = frame(root, size, "RATE US");
    closeCorner(body, dialog, "GiveStarDialogManager", "exitButtonClicked", &GiveStarDialogManager::exitButtonClicked);
    text(body, "Body", {{0.5f, 1}, {0, -118}, {600, 40}}, "How do you like the fights?", 26, kMuted);
    auto& row = rect(body, "Stars", {{0.5f, 1}, {0, -200}, {500, 96}});
    for (int i = 0; i < 5; ++i) {
        // The button is made without a handler because the handler needs the button's own object,
        // which exists only after this call. The names "0" to "4" and the order of the loop both
        // give the star's index; x runs from -200 to 200.
        auto& b = button(row, std::to_string(i), {{0.5f, 0.5f}, {(i - 2) * 100.0f, 0}, {92, 92}}, "", "GiveStarDialogManager",
                         "starButtonClicked", {}, kWhite);
        auto* self = &b.gameObject();
        // Clearing first leaves the binding below as the single one, so a tap is reported once.
        b.onClick.clear();
        // The pointer is copied into the handler. Capturing the loop's local variable by reference
        // would leave it dangling after this pass.
        b.onClick.bind("GiveStarDialogManager", "starButtonClicked", [&dialog, self] { dialog.starButtonClicked(*self); });
        // The button itself shows the dim star; its child 0 is the lit one over it.
        auto& dim = *self->getComponent<ui::Image>();
        dim.sprite = dialogPicture(row, kStarDim);
        dim.preserveAspect = true;
        // Without this the button's rounded corners would apply to the star picture as well.
        dim.cornerRadius = 0;
        auto& lit = image(*self, "Lit", {{0.5f, 0.5f}, {0, 0}, {92, 92}});
        lit.sprite = dialogPicture(row, kStarLit);
        lit.preserveAspect = true;
        // All stars start unlit, and what is tapped is the dim button underneath.
        lit.gameObject().setActive(false);
        // The list is filled from left to right, so position i in it is the button named i.
        dialog.stars.push_back(self->ref());
    }
    // Until a star is tapped the OK is hidden; the hint in its place says what to do, and the OK covers it.
    text(body, "Hint", {{0.5f, 0}, {0, 56}, {220, 40}}, "Tap a star", 24, kMuted);
    // The OK is made after the hint and at the same anchor, so it is drawn on top, and its 240 by
    // 76 covers the hint's 220 by 40. The dialog receives the object itself, so it can switch the
    // whole button on and off.
    dialog.OkButton = button(body, "OK", {{0.5f, 0}, {0, 56}, {240, 76}}, "OK", "GiveStarDialogManager", "okClicked",
                             [&dialog] { dialog.okClicked(); }, ButtonRole::Primary, 32)
                          .gameObject()
                          .ref();
}

// Builds the larger rating prompt. Unlike the simpler dialog above, its stars are changed by
// swapping pictures: the script gets both textures and the five images, rather than a lit child to
// switch on. Its heading is left empty because the icon and title in the panel take that place.
void buildRatePrompt(engine::GameObject& root) {
    auto& prompt = root.addComponent<NativeAndroidRateDialogListener>();
    const glm::vec2 size{700, 460};
    // Above the match-end screen and its reward panels.
    auto& body = frame(root, size, "", 90);
    // Both pictures must be set before the star loop, which reads passiveStar for the first look
    // of each star.
    prompt.activeStar = dialogPicture(root, kStarLit);
    prompt.passiveStar = dialogPicture(root, kStarDim);
    auto& icon = image(body, "gameIcon", {{0, 1}, {40, -34}, {96, 96}, {0, 1}});
    icon.sprite = dialogPicture(root, kGameIcon);
    icon.preserveAspect = true;
    prompt.gameIcon = icon.ref<ui::Image>();
    auto& title = text(body, "title", {{0, 1}, {156, -46}, {500, 50}, {0, 1}}, "Enjoying", 36, kGold, ui::TextAlign::MiddleLeft, true);
    title.outline = true;
    prompt.title = title.ref<ui::Text>();
    prompt.description = text(body, "description", {{0, 1}, {156, -96}, {500, 36}, {0, 1}}, "Tap a star to rate the game", 22,
                              kMuted, ui::TextAlign::MiddleLeft)
                             .ref<ui::Text>();
    auto& row = rect(body, "Stars", {{0.5f, 0.5f}, {0, 24}, {500, 90}});
    for (int i = 0; i < 5; ++i) {
        // The button's own colour has an alpha of 0, so it serves only as the area to tap. The
        // star that shows is the child image made below, 82 units in a field of 86.
        auto& b = button(row, std::to_string(i), {{0.5f, 0.5f}, {(i - 2) * 96.0f, 0}, {86, 86}}, "",
                         "NativeAndroidRateDialogListener", "starsClicked", {}, {1, 1, 1, 0});
        auto* self = &b.gameObject();
        b.onClick.clear();
        b.onClick.bind("NativeAndroidRateDialogListener", "starsClicked", [&prompt, self] { prompt.starsClicked(*self); });
        auto& star = image(*self, "Star", {{0.5f, 0.5f}, {0, 0}, {82, 82}});
        star.sprite = prompt.passiveStar;
        star.preserveAspect = true;
        // The script gets the images rather than the buttons, from left to right, because it is
        // their sprites that change.
        prompt.stars.push_back(star.ref<ui::Image>());
    }
    // Four or five stars: the way to the store.
    auto& final = panel(body, "finalPanel", {{0.5f, 0.5f}, {0, -62}, {560, 64}}, {0.12f, 0.30f, 0.18f, 0.95f}, 16);
    text(final, "Ask", {{0, 0.5f}, {20, 0}, {330, 50}, {0, 0.5f}}, "Thanks! Tell the others too:", 20, kWhite,
         ui::TextAlign::MiddleLeft);
    // This button and the RATE button below run the same operation, so a change to
    // rateInStoreClicked affects both.
    button(final, "Store", {{1, 0.5f}, {-8, 0}, {200, 50}, {1, 0.5f}}, "OPEN STORE", "NativeAndroidRateDialogListener",
           "rateInStoreClicked", [&prompt] { prompt.rateInStoreClicked(); }, ButtonRole::Primary, 22);
    // The panel is built complete and then switched off, so showing it later takes no more than
    // activating it through the reference.
    final.setActive(false);
    prompt.finalPanel = final.ref();
    // The back key is tied to LATER, so leaving that way runs the same handler as putting the
    // rating off.
    button(body, "Later", {{0.5f, 0}, {-140, 44}, {240, 72}}, "LATER", "NativeAndroidRateDialogListener", "laterBtnClicked",
           [&prompt] { prompt.laterBtnClicked(); }, ButtonRole::Secondary, 28)
        .backKey = true;
    // The reference is to the button component rather than its object, which lets the script reach
    // the button's own state.
    prompt.rateButton = button(body, "Rate", {{0.5f, 0}, {140, 44}, {240, 72}}, "RATE", "NativeAndroidRateDialogListener",
                               "rateInStoreClicked", [&prompt] { prompt.rateInStoreClicked(); }, ButtonRole::Primary, 30)
                            .ref<ui::Button>();
}

// This dialog has no corner X: LATER carries the back key, so every way out built here goes
// through one of the script's two handlers.
void buildRateUsMenu(engine::GameObject& root) {
    auto& menu = root.addComponent<RateUsMenuListener>();
    auto& body = frame(root, {640, 340}, "RATE US");
    text(body, "Body", {{0.5f, 0.5f}, {0, 26}, {560, 90}}, "Enjoying the fights? A few stars in the store help us make more.",
         26, kWhite);
    button(body, "Later", {{0.5f, 0}, {-130, 50}, {220, 72}}, "LATER", "RateUsMenuListener", "LaterButtonClicked",
           [&menu] { menu.LaterButtonClicked(); }, ButtonRole::Secondary, 28)
        .backKey = true;
    button(body, "RateNow", {{0.5f, 0}, {130, 50}, {220, 72}}, "RATE NOW", "RateUsMenuListener", "RateNowButtonClicked",
           [&menu] { menu.RateNowButtonClicked(); }, ButtonRole::Primary, 28);
}

// ---- settings -----------------------------------------------------------------

// The header's settings: two switches on their own rows, the links, close.
void buildSettingsMenu(engine::GameObject& root) {
    auto& menu = root.addComponent<SettingsMenuListener>();
    auto& body = frame(root, {640, 480}, "SETTINGS");
    constexpr const char* kClass = "SettingsMenuListener";
    closeCorner(body, menu, kClass, "CloseButtonClicked", &SettingsMenuListener::CloseButtonClicked);
    // Builds one settings strip with its switch on the left and a caption on the right, and
    // returns the switch for the script to keep. The height y is measured from the panel's top
    // edge, so it is negative.
    const auto row = [&](const char* name, float y, const char* label, const char* caption, const char* op,
                         void (SettingsMenuListener::*fn)(bool)) -> ui::Toggle& {
        auto& strip = panel(body, name, {{0.5f, 1}, {0, y}, {560, 76}}, kPanelLight, 16);
        // The member pointer is copied into the handler because it is a parameter of the row call
        // and is gone when that returns. The switch's new state is passed straight on to the
        // script.
        auto& t = toggle(strip, "Toggle", {{0, 0.5f}, {24, 0}, {240, 48}, {0, 0.5f}}, label, kClass, op,
                         [&menu, fn](bool on) { (menu.*fn)(on); });
        text(strip, "Caption", {{1, 0.5f}, {-24, 0}, {280, 40}, {1, 0.5f}}, caption, 20, kMuted, ui::TextAlign::MiddleRight);
        return t;
    };
    // The rows are 86 units apart, from -146 to -232, and each is 76 high, which leaves a gap of
    // 10. A third row would need a taller panel or lower rows of buttons.
    menu.soundToggle = row("SoundRow", -146, "Sound", "music and sound effects", "SoundToggled",
                           &SettingsMenuListener::SoundToggled).ref<ui::Toggle>();
    menu.musicToggle = row("MusicRow", -232, "Music", "menus and arena", "MusicToggled",
                           &SettingsMenuListener::MusicToggled).ref<ui::Toggle>();
    button(body, "PrivacyPolicy", {{0.5f, 0}, {-140, 140}, {260, 60}}, "PRIVACY POLICY", kClass, "PrivacyPolicyClicked",
           [&menu] { menu.PrivacyPolicyClicked(); }, ButtonRole::Secondary, 22);
    button(body, "RateUs", {{0.5f, 0}, {140, 140}, {260, 60}}, "RATE US", kClass, "RateUsButtonClicked",
           [&menu] { menu.RateUsButtonClicked(); }, ButtonRole::Secondary, 24);
    // This button and the corner X run the same handler and both answer the back key, so closing
    // means the same whichever is used.
    button(body, "CloseButton", {{0.5f, 0}, {0, 56}, {240, 68}}, "CLOSE", kClass, "CloseButtonClicked",
           [&menu] { menu.CloseButtonClicked(); }, ButtonRole::Close, 28)
        .backKey = true;
}

// ---- notices ------------------------------------------------------------------

template <class C>
void buildNotice(engine::GameObject& root, const char* heading, const char* message) {
    // The class given must have a description reference, a className() and an okButtonClicked(),
    // which is all this builder asks of it. Its own class name goes into the binding, so one
    // builder serves several notices.
    auto& notice = root.addComponent<C>();
    auto& body = frame(root, {600, 320}, heading, 95);
    notice.description = text(body, "description", {{0.5f, 0.5f}, {0, 20}, {540, 110}}, message, 28, kWhite,
                              ui::TextAlign::MiddleCenter, true)
                             .template ref<ui::Text>();
    button(body, "OK", {{0.5f, 0}, {0, 50}, {220, 72}}, "OK", notice.className(), "okButtonClicked",
           [&notice] { notice.okButtonClicked(); }, ButtonRole::Primary, 30)
        .backKey = true;
}

void buildRateSupportPanel(engine::GameObject& root) {
    auto& panelScript = root.addComponent<IOSRateMenuSupportManager>();
    auto& body = frame(root, {640, 360}, "RATE US", 95);
    auto& row = rect(body, "Stars", {{0.5f, 0.5f}, {0, 50}, {330, 60}});
    // These stars are plain images with nothing to tap. Five at 64 units apart and 58 wide take 4
    // * 64 + 58 = 314, which fits the row of 330.
    for (int i = 0; i < 5; ++i) {
        auto& s = image(row, "Star" + std::to_string(i), {{0.5f, 0.5f}, {(i - 2) * 64.0f, 0}, {58, 58}});
        s.sprite = dialogPicture(row, kStarLit);
        s.preserveAspect = true;
    }
    text(body, "Body", {{0.5f, 0.5f}, {0, -24}, {560, 70}}, "Open the game's page in the App Store and tap the stars. Thank you!",
         24, kWhite);
    button(body, "OK", {{0.5f, 0}, {0, 46}, {220, 72}}, "OK", "IOSRateMenuSupportManager", "okButtonCLicked",
           [&panelScript] { panelScript.okButtonCLicked(); }, ButtonRole::Primary, 30)
        .backKey = true;
}

}  // namespace

// Files the pictures and dialogs under their names. What is handed over are functions, not
// finished objects, so adding a dialog means one builder above and one line here. The dialog names
// come from the script classes' kTemplate constants.
void registerDialogs(engine::Resources& r) {
    r.add<render::Texture>(kStarLit, [] { return starPicture(true); });
    r.add<render::Texture>(kStarDim, [] { return starPicture(false); });
    r.add<render::Texture>(kGameIcon, gameIconPicture);
    r.addTemplate(WatchAddAlertDialogEditePlayer::kTemplate, buildUnlockCharacterDialog);
    r.addTemplate(WatchAddAlertDialog::kTemplate, buildUnlockLevelDialog);
    r.addTemplate(GiveStarDialogManager::kTemplate, buildRateUsDialog);
    r.addTemplate(NativeAndroidRateDialogListener::kTemplate, buildRatePrompt);
    r.addTemplate(RateUsMenuListener::kTemplate, buildRateUsMenu);
    r.addTemplate(SettingsMenuListener::kTemplate, buildSettingsMenu);
    // A template builder takes only the root, so the lambda supplies the heading and the message.
    r.addTemplate(NoAdsAlertDialogManager::kTemplate, [](engine::GameObject& root) {
        buildNotice<NoAdsAlertDialogManager>(root, "NO ADS", "There is no ad to show right now.");
    });
    r.addTemplate(NoVideoAlertDialogManager::kTemplate, [](engine::GameObject& root) {
        // This notice alone gets a tag on its root, which lets other code find the open notice
        // without knowing its object.
        root.setTag(NoVideoAlertDialogManager::kTag);
        buildNotice<NoVideoAlertDialogManager>(root, "NO VIDEO", "No video is ready yet. Try again in a moment.");
    });
    r.addTemplate(IOSRateMenuSupportManager::kTemplate, buildRateSupportPanel);
}

}  // namespace content
