// The back key (Escape, a pad's B, a phone's back) over layers of canvases:
// a screen's back in the header, dialogs over it with or without a back
// button of their own, and the game reading the key when no button takes it.
#include <functional>

#include "UiFixture.h"

namespace {

using inputtest::UiFixture;

// Whether the game saw the back key in the frame after the press.
class BackProbe : public engine::Component {
    IR_COMPONENT(BackProbe)
public:
    bool seen = false;
    void update() override { seen = seen || engine().service<input::Input>().keyPressedThisFrame(SDLK_ESCAPE); }
};

class BackKey : public UiFixture {
protected:
    // The header bar's BACK, top left, over the screens.
    ui::Button& header() {
        auto& bar = canvas(10);
        auto& back = button(bar, "HeaderBack", {-560, 320}, {120, 60});
        back.backKey = true;
        return back;
    }
    // A small dialog in the middle: a panel that leaves the header uncovered,
    // and a close button when asked for.
    engine::GameObject& dialog(int order, bool withBack, const std::string& name = "Dialog") {
        auto& root = canvas(order);
        root.getComponent<ui::Canvas>()->dialog = true;
        auto& body = box(root, name + "Body", {0, 0}, {500, 300});
        body.addComponent<ui::Image>();
        button(body, name + "Ok", {-100, -100}, {160, 60});
        if (withBack) button(body, name + "Close", {200, 100}, {60, 60}).backKey = true;
        return root;
    }
    // Presses the back key and lets a frame read it.
    bool pressBack() {
        auto& probe = engine.world().create("Probe").addComponent<BackProbe>();
        press(SDLK_ESCAPE);
        step();
        const bool seen = probe.seen;
        engine.world().destroy(&probe.gameObject());
        step();
        return seen;
    }
};

TEST_F(BackKey, ADialogKeepsTheKeyWhetherOrNotItHasABackButton) {
    struct Case {
        const char* what;
        std::function<void()> build;
        const char* clicked;  // the button the key presses, "" for none
        bool gameSees;        // the key goes on to the game
    };
    const Case cases[] = {
        {"the screen's back with nothing over it", [this] { header(); }, "HeaderBack;", false},
        {"nothing to press: the game reads it", [] {}, "", true},
        {"a small dialog with no back: swallowed",
         [this] { header(); dialog(60, false); }, "", false},
        {"a small dialog's own close",
         [this] { header(); dialog(60, true); }, "DialogClose;", false},
        {"a bare dialog in a bout: nor does the game hear it", [this] { dialog(44, false); }, "", false},
        {"the top dialog without a back over one with: neither",
         [this] { header(); dialog(40, true, "Lower"); dialog(95, false, "Upper"); }, "", false},
        {"the top dialog's close, not the one beneath",
         [this] { dialog(40, true, "Lower"); dialog(95, true, "Upper"); }, "UpperClose;", false},
        {"a back button on a layer drawn over the dialog still takes it",
         [this] {
             dialog(60, false);
             button(canvas(97), "AdClose", {500, 280}, {60, 60}).backKey = true;
         },
         "AdClose;", false},
        {"a dialog put away does not count",
         [this] { header(); dialog(60, false).setActive(false); }, "HeaderBack;", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine.world().clearAll();
        clicks.clear();
        c.build();
        step();
        EXPECT_EQ(pressBack(), c.gameSees);
        EXPECT_EQ(clicks, c.clicked);
    }
}

}  // namespace
