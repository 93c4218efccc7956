// The developer scene and its templates: "DevTools/TestingPanel" (the TESTING
// buttons, grouped by what they drive), "DevTools/RewardsCard" (the reward
// listener's count), "DevTools/StorePageCard" (the store-page button) and
// "DevTools/NoVideoDialog" (the listener's no-video notice, tagged
// "NoAdsAlert"). The scene puts them side by side under a title, with the
// overlay's ad test buttons.
#include "content/DeveloperScene.h"

#include <string>

#include "content/UiKit.h"
#include "devtools/AdtestingButtons.h"
#include "devtools/AppstoreTestScene.h"
#include "devtools/DeveloperScene.h"
#include "devtools/PluginCallBackTest.h"
#include "devtools/TESTING.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Inspector.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "state/ControllerScript.h"
#include "state/GameSettings.h"

namespace content {

using namespace kit;

namespace {

constexpr const char* kTesting = "TESTING";
constexpr glm::vec4 kSlate{0.26f, 0.30f, 0.40f, 1.0f};
constexpr glm::vec4 kPurple{0.52f, 0.30f, 0.78f, 1.0f};
constexpr glm::vec4 kCard{0.11f, 0.13f, 0.20f, 1.0f};
constexpr glm::vec4 kBackground{0.04f, 0.05f, 0.08f, 1.0f};

// Keeps the panel's level line in step with TESTING's level number.
class TestingLevelLabel : public engine::Component {
    IR_COMPONENT(TestingLevelLabel)
public:
    // buildTestingPanel sets both refs after the panel is built. lateUpdate checks them first, so
    // a label whose target is unset or gone leaves the text as it is.
    engine::Ref<TESTING> testing;
    engine::Ref<ui::Text> label;
    void lateUpdate() override {
        if (testing && label) label->text = "Level " + std::to_string(testing->anal);
    }
};

// One button of the panel. section hands name, label and operation to button together with
// kTesting, and runs call on the panel's TESTING component when the button is pressed. name, label
// and operation are plain pointers that own nothing, so their text must stay valid at least until
// section has returned.
struct DeveloperEntry {
    const char* name;
    const char* label;
    const char* operation;
    std::function<void(TESTING&)> call;
    glm::vec4 color;
};

// The panel is 830 wide with a margin of 24 on each side, which leaves 782. The stripe under the
// title uses the same width, so change them together.
constexpr float kInnerWidth = 782.0f;  // the panel's width inside its margins
constexpr float kButtonGap = 8.0f;

// A section: its heading, then its buttons in rows of `perRow`, sharing the width.
float section(engine::GameObject& body, TESTING& t, const char* heading, const std::vector<DeveloperEntry>& entries, float top,
              int perRow = 5) {
    text(body, std::string(heading) + "Heading", {{0.0f, 1.0f}, {24, top}, {400, 22}, {0.0f, 1.0f}}, heading, 15, kGold,
         ui::TextAlign::MiddleLeft, true);
    constexpr float kHeight = 40.0f, kGap = kButtonGap;
    // What remains after the gaps is split evenly: five per row gives (782 - 32) / 5 = 150, four
    // gives 189.5 and three about 255.3. perRow must be at least 1.
    const float kWidth = (kInnerWidth - kGap * static_cast<float>(perRow - 1)) / static_cast<float>(perRow);
    // Positions count down from the panel's top edge, so lower means more negative. The heading is
    // 22 high, and starting the buttons 26 below its top leaves 4 between them.
    float y = top - 26.0f;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const int col = static_cast<int>(i) % perRow;
        // A new row starts when the column wraps to 0. The test on i keeps the first button from
        // dropping a row. Six entries at three per row drop once, at i = 3, by 48.
        if (i > 0 && col == 0) y -= kHeight + kGap;
        const DeveloperEntry& e = entries[i];
        // Three columns start at about 24, 287.3 and 550.7, and the last ends at 806, the right
        // margin. The callback copies e.call because the entries are often a temporary list that
        // is gone once section returns. It holds t by reference, so the TESTING component must
        // outlive the buttons.
        button(body, e.name, {{0.0f, 1.0f}, {24 + col * (kWidth + kGap), y}, {kWidth, kHeight}, {0.0f, 1.0f}}, e.label,
               kTesting, e.operation, [&t, call = e.call] { call(t); }, e.color, 15);
    }
    // The result is the top of the next section, 14 below the last row. A single row from top -62
    // has its buttons at -88 and returns -142. An empty list still takes up one row.
    return y - kHeight - 14.0f;
}

void buildTestingPanel(engine::GameObject& root) {
    // Added before the sections because every button's callback refers to this component. It sits
    // on the root that also holds the buttons.
    auto& t = root.addComponent<TESTING>();
    root.addComponent<ui::RectTransform>().place({0.5f, 0.5f}, {0, 0}, {830, 590});
    auto& body = panel(root, "Panel", {{0.5f, 0.5f}, {0, 0}, {830, 590}}, kCard, 20);
    text(body, "Title", {{0.0f, 1.0f}, {24, -12}, {500, 32}, {0.0f, 1.0f}}, "AD TEST PANEL", 22, kWhite,
         ui::TextAlign::MiddleLeft, true);
    image(body, "Stripe", {{0.5f, 1.0f}, {0, -50}, {782, 3}}, kAccent).cornerRadius = 1.5f;

    float y = -62.0f;
    y = section(body, t, "SCENES",
                {{"BackScene", "Back scene", "backScene", [](TESTING& x) { x.backScene(); }, kSlate},
                 {"NextScene", "Next scene", "nextScene", [](TESTING& x) { x.nextScene(); }, kSlate},
                 {"ShiftScene", "Shift scene", "shiftScene", [](TESTING& x) { x.shiftScene(); }, kSlate}},
                y, 3);
    y = section(body, t, "AD STATES",
                {{"MainMenuState", "Main menu", "OnMainMenuState", [](TESTING& x) { x.OnMainMenuState(); }, kBlue},
                 {"PauseMenuState", "Pause", "OnPauseMenuState", [](TESTING& x) { x.OnPauseMenuState(); }, kBlue},
                 {"HalfSummaryState", "Half summary", "HalfSummaryState", [](TESTING& x) { x.HalfSummaryState(); }, kBlue},
                 {"GameOverState", "Game over", "OnGameOverState", [](TESTING& x) { x.OnGameOverState(); }, kBlue},
                 {"RewardedState", "Rewarded video", "OnRewardedState", [](TESTING& x) { x.OnRewardedState(); }, kGreen},
                 {"MoreGames", "More games", "MoreGames", [](TESTING& x) { x.MoreGames(); }, kBlue}},
                y, 3);
    std::vector<DeveloperEntry> codes;
    const std::pair<int, const char*> adCodes[] = {{1, "1 AdMob image"},  {2, "2 Facebook"},    {5, "5 AdMob video"},
                                                   {6, "6 Vidora video"}, {9, "9 Vidora reward"}, {10, "10 AdMob reward"},
                                                   {25, "25 House image"}, {26, "26 House video"}};
    // The names stay null in this loop and are filled in below, before section reads them. code is
    // captured by an initialiser because a structured binding can't be captured directly before
    // C++20.
    for (const auto& [code, label] : adCodes)
        codes.push_back({nullptr, label, "callAds", [code = code](TESTING& x) { x.callAds(code); }, kAccentDark});
    // Owns the text that the name pointers in codes refer to, so it must live until section has
    // used them.
    std::vector<std::string> names;
    for (const auto& [code, label] : adCodes) names.push_back("CallAds" + std::to_string(code));
    // Pointers are taken only once names is complete. Taking them while it still grows could leave
    // them dangling, since a reallocation moves the strings and short ones keep their characters
    // inside the object. Both lists follow the order of adCodes, so codes[2] gets "CallAds5".
    for (std::size_t i = 0; i < codes.size(); ++i) codes[i].name = names[i].c_str();
    y = section(body, t, "AD CODES, STRAIGHT AWAY", codes, y, 4);
    y = section(body, t, "BANNER, HOUSE ADS, RATING",
                {{"BannerShow", "Banner on", "AdmobBannerShow", [](TESTING& x) { x.AdmobBannerShow(); }, kSlate},
                 {"BannerHide", "Banner off", "AdmobBannerHide", [](TESTING& x) { x.AdmobBannerHide(); }, kSlate},
                 {"CrossPromotion", "House picture", "showCrossPromotion", [](TESTING& x) { x.showCrossPromotion(); }, kPurple},
                 {"CrossPromoVideo", "House video", "playCrossPromoVideoAd", [](TESTING& x) { x.playCrossPromoVideoAd(); }, kPurple},
                 {"RatePrompt", "Rate prompt", "promptRateMenu", [](TESTING& x) { x.promptRateMenu(); }, kGreen}},
                y);
    // The returned position is dropped here, so y still holds this section's top for the level
    // line below.
    section(body, t, "LEVEL REPORTS",
            {{"LevelStart", "Level started", "sendLevelAnalyticsOnStart", [](TESTING& x) { x.sendLevelAnalyticsOnStart(); }, kSlate},
             {"LevelEnd", "Level ended", "sendLevelAnalyticsOnEnd", [](TESTING& x) { x.sendLevelAnalyticsOnEnd(); }, kSlate}},
            y, 3);
    // Matches the button width section computes for three per row. The two report buttons leave
    // the third column free, and the level line goes there, at y - 26 like the buttons and 12
    // further in.
    const float third = (kInnerWidth - 2 * kButtonGap) / 3.0f;
    auto& level = text(body, "Level", {{0.0f, 1.0f}, {24 + 2 * (third + kButtonGap) + 12, y - 26}, {third, 40}, {0.0f, 1.0f}},
                       "Level 1", 18, kMuted,
                       ui::TextAlign::MiddleLeft, true);
    // "Level 1" is only the starting text; this component replaces it at its first lateUpdate.
    auto& follow = root.addComponent<TestingLevelLabel>();
    follow.testing = t.ref<TESTING>();
    follow.label = level.ref<ui::Text>();
}

void buildRewardsCard(engine::GameObject& root) {
    root.addComponent<ui::RectTransform>().place({0.5f, 0.5f}, {0, 0}, {360, 250});
    auto& body = panel(root, "Panel", {{0.5f, 0.5f}, {0, 0}, {360, 250}}, kCard, 20);
    text(body, "Title", {{0.5f, 1.0f}, {0, -30}, {320, 30}}, "REWARDS", 24, kWhite, ui::TextAlign::MiddleCenter, true);
    text(body, "Subtitle", {{0.5f, 1.0f}, {0, -58}, {320, 22}}, "20 more for every finished rewarded video", 14, kMuted);
    auto& count = panel(body, "Count", {{0.5f, 0.5f}, {0, -10}, {300, 84}}, kBackground, 16);
    // Built empty, then handed to the listener below as the text it works with.
    auto& reward = text(count, "Reward", {{0.5f, 0.5f}, {0, 0}, {290, 80}}, "", 30, kGold, ui::TextAlign::MiddleCenter, true);
    reward.outline = true;
    auto& listener = root.addComponent<PluginCallBackTest>();
    listener.reward = reward.ref<ui::Text>();
    // The dialog is looked up by path, so this string must match the one registerDeveloperScene
    // registers it under.
    listener.noVideoDialog = root.world().engine().resources().load<engine::Template>("DevTools/NoVideoDialog");
    text(body, "Hint", {{0.5f, 0.0f}, {0, 30}, {320, 22}}, "Rewarded video: AD STATES or the overlay (F1)", 13, kMuted);
}

void buildStorePageCard(engine::GameObject& root) {
    root.addComponent<ui::RectTransform>().place({0.5f, 0.5f}, {0, 0}, {360, 310});
    auto& body = panel(root, "Panel", {{0.5f, 0.5f}, {0, 0}, {360, 310}}, kCard, 20);
    text(body, "Title", {{0.5f, 1.0f}, {0, -30}, {320, 30}}, "STORE PAGE", 24, kWhite, ui::TextAlign::MiddleCenter, true);
    text(body, "Subtitle", {{0.5f, 1.0f}, {0, -58}, {320, 22}}, "A sample game's page in the store", 14, kMuted);
    // Added before the labels because they take their app ids from it. The ids are read once,
    // while the card is built.
    auto& store = root.addComponent<AppstoreTestScene>();
    auto& ids = panel(body, "Ids", {{0.5f, 0.5f}, {0, 10}, {300, 84}}, kBackground, 16);
    text(ids, "Android", {{0.5f, 0.5f}, {0, 16}, {280, 26}}, store.m_appID_Android, 16, kWhite);
    text(ids, "IOS", {{0.5f, 0.5f}, {0, -16}, {280, 26}}, "iOS app " + store.m_appID_IOS, 15, kMuted);
    button(body, "ViewApp", {{0.5f, 0.0f}, {0, 56}, {220, 56}}, "View app", "AppstoreTestScene", "OnButtonClick",
           [&store] { store.OnButtonClick("ViewApp"); }, kGreen, 20);
}

void buildNoVideoDialog(engine::GameObject& root) {
    // The tag comes from the listener's own constant, so the dialog and PluginCallBackTest can't
    // drift apart.
    root.setTag(PluginCallBackTest::kNoAdsTag);
    dialogCanvas(root, 40);
    fill(root, "Dim").addComponent<ui::Image>().color = {0.0f, 0.0f, 0.0f, 0.6f};
    auto& body = panel(root, "Panel", {{0.5f, 0.5f}, {0, 0}, {480, 260}}, {0.05f, 0.07f, 0.12f, 0.97f}, 22);
    image(body, "Stripe", {{0.5f, 1.0f}, {0, -6}, {440, 4}}, kAccent).cornerRadius = 2;
    text(body, "Title", {{0.5f, 1.0f}, {0, -48}, {440, 40}}, "NO VIDEO", 30, kGold, ui::TextAlign::MiddleCenter, true).outline = true;
    text(body, "Message", {{0.5f, 0.5f}, {0, 6}, {420, 60}}, "No rewarded video is ready.\nTry again in a moment.", 20, kWhite);
    // The button keeps a ref instead of the root's address. If the dialog is already gone when OK
    // is pressed, get() gives null and nothing is destroyed.
    auto root_ = root.ref();
    button(body, "OkButton", {{0.5f, 0.0f}, {0, 50}, {180, 56}}, "OK", "NoVideoDialog", "okButtonClicked",
           [root_] {
               if (auto* o = root_.get()) o->world().destroy(o);
           },
           kAccent, 22)
        .backKey = true;
}

void buildDeveloperScene(engine::World& world) {
    auto& engine = world.engine();
    // Its own camera only when no surviving one looks at the scene.
    if (!world.findWithTag("MainCamera")) {
        auto& camera = world.create("Main Camera");
        camera.setTag("MainCamera");
        camera.addComponent<render::Camera>().isMain = true;
    }
    // The header belongs to the menus; it stays out of this scene.
    if (auto* header = world.findWithTag("Header")) header->setActive(false);
    // jsonStatus is static and outlives the scene. The placeholder is set only when it is empty,
    // so text left from an earlier visit stays.
    if (PluginCallBackTest::jsonStatus.empty()) PluginCallBackTest::jsonStatus = "No reward yet";

    auto& root = world.create("DeveloperCanvas");
    canvas(root, 0);
    fill(root, "Background").addComponent<ui::Image>().color = kBackground;
    text(root, "Title", {{0.5f, 1.0f}, {0, -36}, {1200, 44}}, "DEVELOPER PANELS", 34, kGold, ui::TextAlign::MiddleCenter, true)
        .outline = true;
    text(root, "Subtitle", {{0.5f, 1.0f}, {0, -70}, {1200, 24}},
         "Every button calls the ad controller as the game does  \xC2\xB7  F1: the ad test buttons over the game", 16, kMuted);

    // Builds a template under the canvas, then replaces the centred position its builder gave it
    // with an offset from the canvas centre. A template that yields no object, or one without a
    // RectTransform, is skipped.
    auto place = [&](const char* path, glm::vec2 position) {
        if (auto* o = world.instantiate(path, &root))
            if (auto* rt = o->getComponent<ui::RectTransform>()) rt->anchoredPosition = position;
    };
    // The panel spans x from -610 to 220 and the 360-wide cards from 250 to 610, which leaves a
    // gap of 30 and centres the whole. Panel and rewards card both have their top at y = 245.
    // Resizing one means working these offsets out again.
    place("DevTools/TestingPanel", {-195.0f, -50.0f});
    place("DevTools/RewardsCard", {430.0f, 120.0f});  // the right column, level with the panel
    place("DevTools/StorePageCard", {430.0f, -195.0f});
    // Stands in the world by itself, not under the canvas.
    world.create("AdtestingButtons").addComponent<AdtestingButtons>();
    (void)engine;
}

}  // namespace

void registerDeveloperScene(engine::Engine& engine) {
    auto& r = engine.resources();
    // These paths are the keys that buildDeveloperScene and buildRewardsCard look templates up by,
    // so rename them in both places.
    r.addTemplate("DevTools/TestingPanel", buildTestingPanel);
    r.addTemplate("DevTools/RewardsCard", buildRewardsCard);
    r.addTemplate("DevTools/StorePageCard", buildStorePageCard);
    r.addTemplate("DevTools/NoVideoDialog", buildNoVideoDialog);
    engine.scenes().add(devtools::kDeveloperScene, buildDeveloperScene);

    auto& inspector = engine.service<engine::Inspector>();
    TESTING::registerFields(inspector);
    PluginCallBackTest::registerFields(inspector);
    // Runs at registration and not in buildDeveloperScene, so entering the scene again doesn't
    // repeat the reset.
    PluginCallBackTest::resetRunState();
    devtools::addDeveloperPanel(engine);
    // The scene is registered either way; the setting only decides whether it opens after
    // start-up. It is read once, here, so it must have its value before this call.
    if (engine.service<GameSettings>().developerScene)
        devtools::openDeveloperSceneAfterStartUp(engine, ControllerScript::kFightScene);
}

}  // namespace content
