// The dialogs as a phone player sees them at a tablet's 4:3, a phone's 16:9
// and a tall phone's 21:9: every box and text of a dialog on the screen, its
// body in the middle, and the generic alert hiding whatever dialog raised it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "content/Game.h"
#include "content/UiKit.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Widgets.h"

namespace {

struct Screen {
    const char* name;
    glm::vec2 size;
};
constexpr Screen kScreens[] = {{"4:3", {1024, 768}}, {"16:9", {1280, 720}}, {"21:9", {1680, 720}}};

// The dialogs opened over menus and bouts, each with the name of its body.
struct Dialog {
    const char* path;
    const char* body;
};
constexpr Dialog kDialogs[] = {
    {"SubMenus/AlertDialog", "alertBoxBody"},
    {"SubMenus/CoinsAlertDialog", "Panel"},
    {"SubMenus/UnlockCharacterDialog", "alertBoxBody"},
    {"SubMenus/UnlockLevelDialog", "alertBoxBody"},
    {"SubMenus/RateUsDialog", "alertBoxBody"},
    {"NativeAndroidRateDialogMenu", "alertBoxBody"},
    {"SubMenus/RateUsMenu", "alertBoxBody"},
    {"SubMenus/RateSupportPanel", "alertBoxBody"},
    {"SubMenus/NoAdsAlertDialog", "alertBoxBody"},
    {"SubMenus/NoVideoAlertDialog", "alertBoxBody"},
    {"SubMenus/SettingsMenu", "alertBoxBody"},
    {"SubMenus/LostDialog", "Panel"},
    {"SubMenus/RoundAlertDialoge", "Panel"},
    {"SubMenus/KnockoutDialog", "Panel"},
};

class DialogLayout : public ::testing::Test {
protected:
    DialogLayout() { content::registerGame(engine); }

    engine::GameObject* open(const char* path) {
        auto* root = engine.world().instantiate(path);
        // Long enough for the bounce in.
        for (int i = 0; i < 60; ++i) engine.step(1.0f / 60.0f);
        return root;
    }
    void close(engine::GameObject* root) {
        engine.world().destroy(root);
        engine.step(1.0f / 60.0f);
    }
    // Every active object under the root that draws something.
    static void drawn(engine::GameObject& o, const std::function<void(engine::GameObject&)>& visit) {
        if (!o.activeInHierarchy()) return;
        if (o.getComponent<ui::Image>() || o.getComponent<ui::Text>()) visit(o);
        for (const auto& c : o.children()) drawn(*c, visit);
    }

    static engine::EngineOptions options() {
        auto o = engine::EngineOptions::inMemory(1);
        o.device.headless = true;
        return o;
    }
    engine::Engine engine{options()};
};

TEST_F(DialogLayout, EveryDialogStaysOnTheScreenWithItsBodyInTheMiddle) {
    for (const Screen& s : kScreens) {
        engine.device().setScreenSize(static_cast<int>(s.size.x), static_cast<int>(s.size.y));
        for (const Dialog& d : kDialogs) {
            SCOPED_TRACE(std::string(d.path) + " at " + s.name);
            auto* root = open(d.path);
            ASSERT_NE(root, nullptr);
            auto* body = root->find(d.body);
            ASSERT_NE(body, nullptr);
            const ui::Rect b = ui::screenRect(*body, s.size);
            EXPECT_NEAR(b.center().x, s.size.x * 0.5f, 1.0f);
            EXPECT_NEAR(b.center().y, s.size.y * 0.5f, 0.03f * s.size.y);
            drawn(*root, [&](engine::GameObject& o) {
                const ui::Rect r = ui::screenRect(o, s.size);
                EXPECT_TRUE(r.x >= -1 && r.y >= -1 && r.x + r.w <= s.size.x + 1 && r.y + r.h <= s.size.y + 1)
                    << o.name() << " at " << r.x << "," << r.y << " " << r.w << "x" << r.h;
            });
            close(root);
        }
    }
}

// An alert raised by a dialog (a purchase without the coins, a video that
// is not there) comes over it: nothing of the dialog under it, its close
// button included, peeks out.
TEST_F(DialogLayout, TheAlertCoversTheDialogThatRaisedIt) {
    constexpr Dialog kRaisers[] = {{"SubMenus/UnlockCharacterDialog", "alertBoxBody"},
                                   {"SubMenus/UnlockLevelDialog", "alertBoxBody"},
                                   {"SubMenus/CoinsAlertDialog", "Panel"},
                                   {"SubMenus/LostDialog", "Panel"}};
    for (const Screen& s : kScreens) {
        engine.device().setScreenSize(static_cast<int>(s.size.x), static_cast<int>(s.size.y));
        for (const Dialog& d : kRaisers) {
            SCOPED_TRACE(std::string(d.path) + " at " + s.name);
            auto* under = open(d.path);
            auto* alert = open("SubMenus/AlertDialog");
            ASSERT_NE(under, nullptr);
            ASSERT_NE(alert, nullptr);
            const ui::Rect cover = ui::screenRect(*alert->find("alertBoxBody"), s.size);
            const ui::Rect body = ui::screenRect(*under->find(d.body), s.size);
            auto inside = [&cover](const ui::Rect& r) {
                return r.x >= cover.x - 1 && r.y >= cover.y - 1 && r.x + r.w <= cover.x + cover.w + 1 &&
                       r.y + r.h <= cover.y + cover.h + 1;
            };
            EXPECT_TRUE(inside(body)) << body.w << "x" << body.h << " under " << cover.w << "x" << cover.h;
            if (auto* x = under->find(std::string(d.body) + "/Close"); x && x->activeInHierarchy()) {
                // The corner button's centre is inside the alert's rounded corner.
                const glm::vec2 c = ui::screenRect(*x, s.size).center();
                EXPECT_TRUE(inside({c.x, c.y, 0, 0}));
            }
            close(alert);
            close(under);
        }
    }
}

// A button's role shows in its colour, the same in every dialog: CLOSE in a
// help sheet looks like CLOSE in the coins dialog and like the corner X.
TEST_F(DialogLayout, EachButtonRoleHasOneColourInEveryDialog) {
    using content::kit::ButtonRole;
    using content::kit::roleColor;
    struct Role {
        const char* label;
        ButtonRole role;
    };
    constexpr Role kRoles[] = {{"CLOSE", ButtonRole::Close}, {"DONE", ButtonRole::Close}, {"X", ButtonRole::Close},
                               {"OK", ButtonRole::Primary}, {"WATCH VIDEO", ButtonRole::Primary},
                               {"CONTINUE", ButtonRole::Primary}, {"LATER", ButtonRole::Secondary},
                               {"MAIN MENU", ButtonRole::Secondary}};
    std::vector<std::string> paths;
    for (const Dialog& d : kDialogs) paths.emplace_back(d.path);
    for (const char* more : {"SubMenus/SpecialMovesDialog", "Framework/PauseScreen", "Framework/OptionsScreen",
                             "SubMenus/KnockoutEndSummary", "SubMenus/InfiniteEndMenu", "SubMenus/UnlockCharacterReward"})
        paths.emplace_back(more);
    std::vector<std::string> seen;
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        auto* root = engine.world().instantiate(path);
        ASSERT_NE(root, nullptr);
        engine.step(1.0f / 60.0f);
        // Hidden parts (the pause screen's help sheets) count too.
        std::function<void(engine::GameObject&)> visit = [&](engine::GameObject& o) {
            auto* label = o.getComponent<ui::Button>() ? o.find("Label") : nullptr;
            auto* text = label ? label->getComponent<ui::Text>() : nullptr;
            auto* image = o.getComponent<ui::Image>();
            if (text && image)
                for (const Role& r : kRoles)
                    if (text->text == r.label) {
                        EXPECT_EQ(image->color, roleColor(r.role)) << o.name() << " \"" << r.label << "\"";
                        seen.push_back(r.label);
                    }
            for (const auto& c : o.children()) visit(*c);
        };
        visit(*root);
        close(root);
    }
    // The dialogs above hold every role's buttons, CLOSE in at least four.
    EXPECT_GE(std::count(seen.begin(), seen.end(), std::string("CLOSE")), 4);
    for (const char* label : {"DONE", "X", "OK", "LATER", "MAIN MENU"})
        EXPECT_NE(std::find(seen.begin(), seen.end(), std::string(label)), seen.end()) << label;
}

}  // namespace
