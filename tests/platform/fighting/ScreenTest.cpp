// The framework's screens: shown the frame they are created, started after,
// stepped while shown even over a frozen bout, hidden when removed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/fighting/Framework.h"
#include "platform/fighting/Screen.h"

namespace {

// Writes its start, show and hide calls in order into a log owned by the fixture, and counts fixed
// steps apart from it, so a test can compare the whole sequence exactly.
struct ProbeScreen : fighting::Screen {
    IR_COMPONENT(ProbeScreen)
    std::vector<std::string>* log = nullptr;
    int steps = 0;
    void start() override { log->push_back("start"); }
    void OnShow() override {
        // The base hook runs first, so the log entry comes after the framework's own handling.
        Screen::OnShow();
        log->push_back("show");
    }
    void OnHide() override {
        Screen::OnHide();
        log->push_back("hide");
    }
    void DoFixedUpdate() override { ++steps; }
};

class Screens : public ::testing::Test {
protected:
    Screens() : engine_(engine::EngineOptions::inMemory(3)) {
        engine_.resources().addTemplate("Test/Screen", [this](engine::GameObject& root) {
            // The probe sits on a child of the root, and its log is null until addComponent
            // returns, so no hook that logs may run before then.
            root.world().create("Inner", &root).addComponent<ProbeScreen>().log = &log_;
        });
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine_.step(1.0f / 60);
    }
    fighting::Framework& fw() { return engine_.service<fighting::Framework>(); }
    ProbeScreen* show() {
        auto* root = fw().showScreenTemplate("Test/Screen");
        // Searches below the root because the probe is on "Inner"; a missing template gives null
        // here too.
        return root ? root->getComponentInChildren<ProbeScreen>(true) : nullptr;
    }
    std::vector<std::string> log_;  // outlives the engine, whose shutdown still reports
    engine::Engine engine_;
};

TEST_F(Screens, ShownTheFrameTheyAreCreatedAndStartedOnTheirFirstFrame) {
    auto* screen = show();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->isShown());
    EXPECT_EQ(log_, std::vector<std::string>{"show"});
    frames(1);
    EXPECT_EQ(log_, (std::vector<std::string>{"show", "start"}));
}

TEST_F(Screens, SteppedAtThePhysicsRateWhileShownEvenWithTimeFrozen) {
    auto* screen = show();
    frames(1);
    // Counted from here, since the first frame may already have stepped the screen.
    const int first = screen->steps;
    engine_.time().setTimeScale(0.0f);
    frames(30);
    // One step for each 1/60 s frame, though scaled time stands still.
    EXPECT_EQ(screen->steps - first, 30);
    fw().hideScreen(*screen);
    frames(10);
    // The probe is still read here, so hiding must not destroy it.
    EXPECT_EQ(screen->steps - first, 30);
    EXPECT_FALSE(screen->isShown());
    EXPECT_EQ(log_.back(), "hide");
}

TEST_F(Screens, RemovingAShownScreenHidesItOnce) {
    auto* screen = show();
    frames(1);
    // Destroys the whole tree from its root; afterwards only the log is read, as the probe may be
    // gone.
    engine_.world().destroy(screen->gameObject().root());
    frames(1);
    EXPECT_EQ(log_, (std::vector<std::string>{"show", "start", "hide"}));
}

TEST_F(Screens, AMissingTemplateShowsNothing) {
    EXPECT_EQ(fw().showScreenTemplate("Test/Nothing"), nullptr);
}

}  // namespace
