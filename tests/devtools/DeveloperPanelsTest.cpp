// The developer panels in the real game's developer scene: the overlay's ad
// buttons (their layout, their listing for the driver, a click in an ImGui
// frame), the reward listener's registrations and its no-video dialog, and
// the store-page button.
#include <gtest/gtest.h>

#include <imgui.h>

#include <sstream>

#include "../platform/render/BareImGui.h"
#include "ads/AdConstants.h"
#include "ads/AdController.h"
#include "app/Driver.h"
#include "content/Game.h"
#include "devtools/AdtestingButtons.h"
#include "devtools/AppstoreTestScene.h"
#include "devtools/DeveloperScene.h"
#include "devtools/PluginCallBackTest.h"
#include "devtools/TESTING.h"
#include "platform/engine/Engine.h"
#include "platform/engine/World.h"
#include "platform/render/DeveloperPanels.h"
#include "platform/ui/ImmediateButtons.h"
#include "platform/ui/Widgets.h"

namespace {

// Runs the whole registered game without a window, with a new engine and so a new log for each
// test. The AdConstants and PluginCallBackTest statics belong to no engine, so tests set them or
// compare against their present value.
class DeveloperScene : public ::testing::Test {
protected:
    DeveloperScene() : engine_(options()) { content::registerGame(engine_); }
    // Static, because it is called to build engine_ while the fixture is still being constructed.
    static engine::EngineOptions options() {
        auto o = engine::EngineOptions::inMemory(3);
        o.device.headless = true;  // addresses are only logged, never handed to a browser
        return o;
    }

    // The game up to its menus, then the developer scene.
    void open() {
        // Stored before start(), so the name is already in the preferences when the game comes up.
        engine_.prefs().setString("tempPlayerName", "Rocco");
        // The ASSERT macros return from the enclosing function without a value, so open() has to
        // return void.
        ASSERT_TRUE(engine_.start());
        run(4.5f);
        ASSERT_NE(ads::controller(), nullptr);
        ASSERT_TRUE(devtools::openDeveloperScene(engine_));
        run(0.5f);
        ASSERT_EQ(engine_.scenes().activeName(), devtools::kDeveloperScene);
    }
    // Steps a whole number of frames at 60 per second, dropping any fraction: 4.5 seconds are 270
    // steps.
    void run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) engine_.step(1.0f / 60);
    }
    // For components that must exist exactly once. It returns a reference, so it cannot use
    // ASSERT; a wrong count is reported by EXPECT, and at() throws if nothing was found.
    template <class T>
    T& only() {
        auto found = engine_.world().findComponents<T>();
        EXPECT_EQ(found.size(), 1u) << T::kClassName;
        return *found.at(0);
    }
    // Gives an empty string when the driver succeeds and its error text when it does not, so
    // comparing with "" means the script passed.
    std::string script(const std::string& lines) {
        std::istringstream in(lines);
        std::ostringstream out, err;
        app::Driver driver(engine_, out, err);
        return driver.run(in) == 0 ? std::string() : err.str();
    }
    bool logged(const std::string& part) {
        for (const auto& line : engine_.log().lines())
            if (line.text.find(part) != std::string::npos) return true;
        return false;
    }

    engine::Engine engine_;
};

TEST(AdtestingButtonsLayout, RowsSitAtTheirScreenFractions) {
    struct Case {
        const char* operation;
        float w, h;
        AdtestingButtons::Rect rect;
    };
    // The rectangles are fractions of the screen. PauseMenu on 1024 by 768: x = 0.55 * 1024 =
    // 563.2, y = 0.5 * 768 = 384, width = 0.35 * 1024 = 358.4, height = 0.075 * 768 = 57.6.
    const Case cases[] = {
        {"ShowBanner", 1280, 720, {128, 36, 448, 108}},
        {"ShowVidoraVideo", 1280, 720, {128, 540, 448, 108}},
        {"ShowVidoraReward", 1280, 720, {704, 36, 448, 108}},
        {"Rewarded", 1280, 720, {704, 504, 448, 54}},
        {"PauseMenu", 1024, 768, {563.2f, 384, 358.4f, 57.6f}},
    };
    for (const auto& c : cases) {
        // Keeps a pointer into the table, so rows() has to return something that outlives the
        // search loop.
        const AdtestingButtons::Row* row = nullptr;
        for (const auto& r : AdtestingButtons::rows())
            if (std::string(r.operation) == c.operation) row = &r;
        ASSERT_NE(row, nullptr) << c.operation;
        const auto rect = AdtestingButtons::rectOf(*row, c.w, c.h);
        EXPECT_FLOAT_EQ(rect.x, c.rect.x) << c.operation;
        EXPECT_FLOAT_EQ(rect.y, c.rect.y) << c.operation;
        EXPECT_FLOAT_EQ(rect.width, c.rect.width) << c.operation;
        EXPECT_FLOAT_EQ(rect.height, c.rect.height) << c.operation;
    }
    // The two columns never overlap and every button stays on screen.
    for (const auto& r : AdtestingButtons::rows()) {
        // Left buttons must end by 0.55, where the right column starts; right buttons must end by
        // the screen edge. With a width of 0.35 they reach 0.45 and 0.9.
        EXPECT_LE(r.x + AdtestingButtons::kButtonWidth, r.x < 0.5f ? 0.55f : 1.0f) << r.operation;
        EXPECT_LE(r.y + r.height, 1.0f) << r.operation;
    }
}

// Listed for the driver while enabled, gone when disabled; the overlay's panel likewise.
TEST_F(DeveloperScene, AdButtonsAreListedOnlyWhileEnabled) {
    open();
    auto& buttons = engine_.service<ui::ImmediateButtons>();
    auto& panels = engine_.service<render::DeveloperPanels>();
    EXPECT_EQ(buttons.buttons().size(), AdtestingButtons::rows().size());
    ASSERT_NE(buttons.find("AdtestingButtons", "ShowVideo"), nullptr);
    EXPECT_EQ(buttons.find("AdtestingButtons", "ShowVideo")->label, "Show\nVideo");
    EXPECT_NE(panels.find(AdtestingButtons::kPanelName), nullptr);
    // Besides proving that a listed button can be tapped, this leaves the state at OnMainMenu,
    // which the check after the refused tap relies on.
    EXPECT_EQ(script("tap AdtestingButtons.MainMenu\nexpect-field AdConstants.currentState OnMainMenu\n"), "");

    only<AdtestingButtons>().setEnabled(false);
    EXPECT_EQ(buttons.find("AdtestingButtons", "ShowVideo"), nullptr);
    EXPECT_EQ(panels.find(AdtestingButtons::kPanelName), nullptr);
    // A tap on an unlisted button must fail with an error that names it, and the unchanged state
    // below shows that no code was sent.
    EXPECT_NE(script("tap AdtestingButtons.GameOver\n").find("AdtestingButtons.GameOver"), std::string::npos);
    EXPECT_EQ(AdConstants::currentState, AdConstants::States::OnMainMenu);

    only<AdtestingButtons>().setEnabled(true);
    EXPECT_EQ(buttons.buttons().size(), AdtestingButtons::rows().size()) << "enabling again lists each row once";
}

// A click on a drawn button, in an ImGui frame, sends that row's code.
TEST_F(DeveloperScene, AClickOnADrawnButtonSendsItsCode) {
    open();
    // Has to exist before GetIO(), which needs a current ImGui context.
    render::test::BareImGui imgui;
    auto& panels = engine_.service<render::DeveloperPanels>();
    ImGuiIO& io = ImGui::GetIO();
    // "Show\nAdmob Interstitial": 0.1 W, 0.575 H, 0.35 W by 0.15 H.
    io.MousePos = ImVec2(0.1f * 1280 + 100, 0.575f * 720 + 40);
    // The mouse is at (228, 454), inside a button that covers x 128 to 576 and y 414 to 522. The
    // log length is noted so that only lines written by the click are searched.
    const std::size_t before = engine_.log().lines().size();
    // Up, down, up: the first frame lets ImGui see the pointer over the button, and an ordinary
    // button fires when the mouse is released over it.
    for (bool down : {false, true, false}) {
        io.MouseDown[0] = down;
        imgui.frame([&] { panels.draw(); });
    }
    EXPECT_EQ(AdConstants::currentState, AdConstants::States::OnGameOver);
    bool sent = false;
    for (std::size_t i = before; i < engine_.log().lines().size(); ++i)
        sent = sent || engine_.log().lines()[i].text == "AD CASE : 1";
    EXPECT_TRUE(sent);
}

// The overlay's "Developer" panel opens the scene from anywhere.
TEST_F(DeveloperScene, TheOverlayPanelOpensTheScene) {
    // Starts the game by hand instead of calling open(), which would already have moved to the
    // developer scene.
    engine_.prefs().setString("tempPlayerName", "Rocco");
    ASSERT_TRUE(engine_.start());
    run(4.5f);
    ASSERT_NE(engine_.scenes().activeName(), devtools::kDeveloperScene);
    render::test::BareImGui imgui;
    auto* panel = engine_.service<render::DeveloperPanels>().find(devtools::kDeveloperPanel);
    ASSERT_NE(panel, nullptr);
    ImGuiIO& io = ImGui::GetIO();
    // Where the panel draws its first button, then a click there.
    ImVec2 at;
    // Draws the panel in a window of fixed place and size, so the position noted before the
    // panel's first item stays the same from frame to frame.
    auto frame = [&] {
        imgui.frame([&] {
            ImGui::SetNextWindowPos(ImVec2(10, 10));
            ImGui::SetNextWindowSize(ImVec2(400, 200));
            ImGui::Begin("Developer");
            at = ImGui::GetCursorScreenPos();
            panel->draw();
            ImGui::End();
        });
    };
    // This frame is drawn only to fill in the position; the click can be aimed after it.
    frame();
    io.MousePos = ImVec2(at.x + 10, at.y + 8);
    for (bool down : {false, true, false}) {
        io.MouseDown[0] = down;
        frame();
    }
    // Gives the engine 12 steps to carry out the scene change the click asked for.
    run(0.2f);
    EXPECT_EQ(engine_.scenes().activeName(), devtools::kDeveloperScene);
    EXPECT_EQ(engine_.world().findComponents<TESTING>().size(), 1u);
}

// Rewards reach the listener only while it is enabled; each adds 20 and
// takes the seen-video flag down.
TEST_F(DeveloperScene, TheRewardListenerCountsOnlyWhileEnabled) {
    open();
    auto& listener = only<PluginCallBackTest>();
    ASSERT_TRUE(listener.reward);
    EXPECT_EQ(listener.reward->text, PluginCallBackTest::jsonStatus);
    AdConstants::sawRewardedAd = true;
    // Called directly, without the event: the value goes from 20 to 40. The invocations below go
    // through the registration instead.
    listener.GaveReward();
    EXPECT_EQ(listener.val, 40);
    EXPECT_EQ(listener.reward->text, "reward: 40");
    EXPECT_FALSE(AdConstants::sawRewardedAd);

    AdController::gaveRewardMethod.invoke();
    EXPECT_EQ(listener.val, 60);
    listener.setEnabled(false);
    // Both events are raised while the listener is disabled, so neither the value nor the scene
    // may change.
    AdController::gaveRewardMethod.invoke();
    AdController::noRewardedVideoMethod.invoke();
    run(0.1f);
    EXPECT_EQ(listener.val, 60);
    EXPECT_EQ(engine_.world().findWithTag(PluginCallBackTest::kNoAdsTag), nullptr);

    // Changed while the listener is disabled, so the new text can only appear if enabling reads
    // the status again.
    PluginCallBackTest::jsonStatus = "configuration: packaged";
    listener.setEnabled(true);
    EXPECT_EQ(listener.reward->text, "configuration: packaged") << "enabling shows the status again";
    AdController::gaveRewardMethod.invoke();
    // One registration gives 60 + 20 = 80; a leftover one from the first enable would have made it
    // 100.
    EXPECT_EQ(listener.val, 80) << "registered once, not once per enable";
}

TEST_F(DeveloperScene, TheNoVideoDialogShowsOnceAtATime) {
    open();
    auto& listener = only<PluginCallBackTest>();
    listener.NoRewardedVideo();
    // The second request comes before any step has run, so the first dialog must already be enough
    // to hold it back.
    listener.NoRewardedVideo();
    run(0.1f);
    EXPECT_EQ(engine_.world().findAllWithTag(PluginCallBackTest::kNoAdsTag).size(), 1u);
    EXPECT_TRUE(logged("No Rewards"));

    // Without a template there is nothing to show, and the game goes on.
    for (auto* o : engine_.world().findAllWithTag(PluginCallBackTest::kNoAdsTag)) engine_.world().destroy(o);
    // Lets the destroyed dialogs go first; one that lingered would hide whether the next request
    // had shown anything.
    run(0.1f);
    listener.noVideoDialog.reset();
    listener.NoRewardedVideo();
    run(0.1f);
    EXPECT_EQ(engine_.world().findWithTag(PluginCallBackTest::kNoAdsTag), nullptr);
    EXPECT_TRUE(logged("PluginCallBackTest: no no-video dialog template set"));
}

TEST_F(DeveloperScene, TheStoreButtonOpensThePageOnlyOutsideTheEditor) {
    open();
    auto& store = only<AppstoreTestScene>();
    EXPECT_TRUE(store.inEditor) << "a run without a window stands in for the editor";
    store.OnButtonClick("ViewApp");
    EXPECT_TRUE(logged(AppstoreTestScene::kEditorText));
    EXPECT_TRUE(engine_.device().openedUrls().empty());

    // Set by hand, since the headless device makes the scene start as if in the editor. Opened
    // addresses are still only recorded.
    store.inEditor = false;
    store.OnButtonClick("Rate");
    EXPECT_TRUE(engine_.device().openedUrls().empty()) << "only ViewApp does anything";
    store.OnButtonClick("ViewApp");
    ASSERT_EQ(engine_.device().openedUrls().size(), 1u);
    EXPECT_EQ(engine_.device().openedUrls()[0], engine::Device::storePageUrl(store.m_appID_Android));

    // A name that is not a valid package must be refused with a log line, so the count stays at
    // the one page opened before.
    store.m_appID_Android = "not a package";
    store.OnButtonClick("ViewApp");
    EXPECT_EQ(engine_.device().openedUrls().size(), 1u);
    EXPECT_TRUE(logged("AppstoreTestScene: no valid package name configured"));
}

// Level reports carry the panel's level; the end moves on to the next.
TEST_F(DeveloperScene, LevelReportsFollowThePanelsLevel) {
    open();
    auto& testing = only<TESTING>();
    testing.sendLevelAnalyticsOnStart();
    testing.sendLevelAnalyticsOnEnd();
    testing.sendLevelAnalyticsOnEnd();
    // Reporting a start leaves the level alone; each end reports the current level and then adds
    // one, so two ends go from 1 to 3.
    EXPECT_EQ(testing.anal, 3);
    EXPECT_TRUE(logged("Stage Started: 1"));
    EXPECT_TRUE(logged("Stage Ended: 1"));
    EXPECT_TRUE(logged("Stage Ended: 2"));
}

}  // namespace
