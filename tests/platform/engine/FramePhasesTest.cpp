// Which components each frame phase calls, and in what order: only enabled
// components on active objects whose type has something to do in the phase,
// in creation order, however they are switched on and off or come and go
// during the phase itself.
#include <gtest/gtest.h>

#include <functional>

#include "platform/engine/Engine.h"
#include "support/QuietEngine.h"

namespace {

// Writes "name:phase" for every per-frame call; a hook runs inside update.
struct Busy : engine::Component {
    IR_COMPONENT(Busy)
    std::vector<std::string>* log = nullptr;
    std::function<void()> onUpdate;
    void note(const char* what) { log->push_back(gameObject().name() + ":" + what); }
    void start() override { note("start"); }
    void fixedUpdate() override { note("fixed"); }
    void update() override {
        note("update");
        if (onUpdate) onUpdate();
    }
    void lateUpdate() override { note("late"); }
};
struct OnlyLate : engine::Component {
    IR_COMPONENT(OnlyLate)
    int calls = 0;
    void lateUpdate() override { ++calls; }
};
struct Idle : engine::Component {
    IR_COMPONENT(Idle)
};
// Overrides update out of sight (private): must still be called.
class Hidden : public engine::Component {
    IR_COMPONENT(Hidden)
    int updates = 0;
private:
    void update() override { ++updates; }
};
// Inherits a busy parent's update without overriding anything itself.
struct BusyChild : Busy {
    IR_COMPONENT(BusyChild)
};

using testsupport::quiet;

std::vector<std::string> only(const std::vector<std::string>& log, const std::string& suffix) {
    std::vector<std::string> out;
    for (const auto& l : log)
        if (l.size() > suffix.size() && l.compare(l.size() - suffix.size(), suffix.size(), suffix) == 0) out.push_back(l);
    return out;
}

TEST(FramePhases, TypesAreCalledOnlyInThePhasesTheyOverride) {
    static_assert(engine::frameCallsOf<Idle>() == 0);
    static_assert(engine::frameCallsOf<OnlyLate>() == engine::kCallsLateUpdate);
    static_assert(engine::frameCallsOf<Busy>() == engine::kCallsEveryPhase);
    static_assert(engine::frameCallsOf<BusyChild>() == engine::kCallsEveryPhase);
    static_assert(engine::frameCallsOf<Hidden>() & engine::kCallsUpdate);

    engine::Engine e(quiet(3));
    auto& o = e.world().create("O");
    for (int i = 0; i < 50; ++i) o.addComponent<Idle>();
    auto& late = o.addComponent<OnlyLate>();
    auto& hidden = o.addComponent<Hidden>();
    std::vector<std::string> log;
    o.addComponent<BusyChild>().log = &log;
    e.step(1.0f / 60);
    EXPECT_EQ(e.world().updateCallCount(), 2u);  // the hidden one and the busy child
    EXPECT_EQ(e.world().lateUpdateCallCount(), 2u);
    EXPECT_EQ(e.world().fixedUpdateCallCount(), 1u);
    EXPECT_EQ(e.world().pendingStartCount(), 0u);
    EXPECT_EQ(late.calls, 1);
    EXPECT_EQ(hidden.updates, 1);
    EXPECT_EQ(only(log, ":update"), std::vector<std::string>{"O:update"});
}

TEST(FramePhases, SwitchingOffAndOnKeepsCreationOrder) {
    std::vector<std::string> log;
    engine::Engine e(quiet(3));
    auto& parent = e.world().create("Parent");
    std::vector<Busy*> busy;
    for (const char* name : {"A", "B", "C", "D"}) {
        auto& b = e.world().create(name, &parent).addComponent<Busy>();
        b.log = &log;
        busy.push_back(&b);
    }
    e.step(1.0f / 60);

    // Each way of silencing a component, then back on: the order is the creation order again.
    busy[2]->setEnabled(false);
    busy[0]->gameObject().setActive(false);
    log.clear();
    e.step(1.0f / 60);
    EXPECT_EQ(only(log, ":update"), (std::vector<std::string>{"B:update", "D:update"}));
    parent.setActive(false);
    log.clear();
    e.step(1.0f / 60);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(e.world().updateCallCount(), 0u);
    busy[0]->gameObject().setActive(true);
    busy[2]->setEnabled(true);
    parent.setActive(true);
    log.clear();
    e.step(1.0f / 60);
    EXPECT_EQ(only(log, ":update"), (std::vector<std::string>{"A:update", "B:update", "C:update", "D:update"}));
    EXPECT_EQ(only(log, ":late"), (std::vector<std::string>{"A:late", "B:late", "C:late", "D:late"}));

    // A component disabled before its first frame starts only once it is enabled.
    auto& late = e.world().create("E").addComponent<Busy>();
    late.log = &log;
    late.setEnabled(false);
    log.clear();
    e.step(1.0f / 60);
    EXPECT_TRUE(only(log, ":start").empty());
    late.setEnabled(true);
    e.step(1.0f / 60);
    EXPECT_EQ(only(log, ":start"), std::vector<std::string>{"E:start"});

    // Moving under an inactive parent silences it too.
    auto& off = e.world().create("Off");
    off.setActive(false);
    late.gameObject().setParent(&off);
    log.clear();
    e.step(1.0f / 60);
    EXPECT_TRUE(only(log, "E:update").empty());
}

// What one component does to the others inside its update, and what the
// same frame's update phase then calls.
struct DuringUpdate {
    const char* what;
    std::function<void(engine::World&, std::vector<Busy*>&, std::vector<std::string>*)> act;
    std::vector<std::string> updates;  // this frame, after B's update acted
    std::vector<std::string> next;     // the frame after
    int offBefore = -1;                // switched off before the frame, if any
};

TEST(FramePhases, ChangesMadeDuringAnUpdateTakeEffectAsTheyAlwaysHave) {
    const std::vector<DuringUpdate> cases = {
        {"disable one ahead: skipped at once", [](auto&, auto& b, auto*) { b[2]->setEnabled(false); },
         {"A:update", "B:update", "D:update"}, {"A:update", "B:update", "D:update"}},
        {"disable one behind: already called", [](auto&, auto& b, auto*) { b[0]->setEnabled(false); },
         {"A:update", "B:update", "C:update", "D:update"}, {"B:update", "C:update", "D:update"}},
        {"destroy one ahead: called until the frame ends",
         [](engine::World& w, auto& b, auto*) { w.destroy(&b[3]->gameObject()); },
         {"A:update", "B:update", "C:update", "D:update"}, {"A:update", "B:update", "C:update"}},
        {"create one: starts and updates next frame",
         [](engine::World& w, auto&, auto* log) { w.create("New").addComponent<Busy>().log = log; },
         {"A:update", "B:update", "C:update", "D:update"},
         {"A:update", "B:update", "C:update", "D:update", "New:update"}},
        {"re-enable one ahead: called this frame",
         [](auto&, auto& b, auto*) { b[3]->setEnabled(true); },
         {"A:update", "B:update", "C:update", "D:update"}, {"A:update", "B:update", "C:update", "D:update"}},
        {"disable itself and one behind, enable one ahead",
         [](auto&, auto& b, auto*) {
             b[1]->setEnabled(false);
             b[0]->setEnabled(false);
             b[3]->setEnabled(true);
         },
         {"A:update", "B:update", "C:update", "D:update"}, {"C:update", "D:update"}},
        {"re-enable one in the middle ahead: called this frame",
         [](auto&, auto& b, auto*) { b[2]->setEnabled(true); },
         {"A:update", "B:update", "C:update", "D:update"}, {"A:update", "B:update", "C:update", "D:update"}, 2},
        {"re-enable one behind: waits for the next frame",
         [](auto&, auto& b, auto*) { b[0]->setEnabled(true); },
         {"B:update", "C:update", "D:update"}, {"A:update", "B:update", "C:update", "D:update"}, 0},
        {"re-enable one behind and one ahead, then disable the one ahead",
         [](auto&, auto& b, auto*) {
             b[0]->setEnabled(true);
             b[3]->setEnabled(true);
             b[3]->setEnabled(false);
             b[2]->setEnabled(false);
             b[2]->setEnabled(true);
         },
         {"B:update", "C:update"}, {"A:update", "B:update", "C:update"}, 0},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.what);
        std::vector<std::string> log;
        engine::Engine e(quiet(3));
        std::vector<Busy*> busy;
        for (const char* name : {"A", "B", "C", "D"}) {
            auto& b = e.world().create(name).addComponent<Busy>();
            b.log = &log;
            busy.push_back(&b);
        }
        e.step(1.0f / 60);
        // D starts switched off in the re-enable cases, so that there is something to switch on.
        const bool reenable = std::string(tc.what).find("enable one ahead") != std::string::npos;
        if (reenable) busy[3]->setEnabled(false);
        if (tc.offBefore >= 0) busy[tc.offBefore]->setEnabled(false);
        bool acted = false;
        busy[1]->onUpdate = [&] {
            if (acted) return;
            acted = true;
            tc.act(e.world(), busy, &log);
        };
        log.clear();
        e.step(1.0f / 60);
        EXPECT_EQ(only(log, ":update"), tc.updates);
        log.clear();
        e.step(1.0f / 60);
        EXPECT_EQ(only(log, ":update"), tc.next);
    }
}

// A component that creates another in its start, and one that enables an
// older one: both are started in the same pass when they come later.
struct Spawner : engine::Component {
    IR_COMPONENT(Spawner)
    std::vector<std::string>* log = nullptr;
    Busy* wake = nullptr;
    void start() override {
        log->push_back("spawner:start");
        world().create("Spawned").addComponent<Busy>().log = log;
        if (wake) wake->setEnabled(true);
    }
};

TEST(FramePhases, StartsMadeDuringStartsRunInTheSamePass) {
    std::vector<std::string> log;
    engine::Engine e(quiet(3));
    auto& older = e.world().create("Older").addComponent<Busy>();
    older.log = &log;
    older.setEnabled(false);
    auto& spawner = e.world().create("S").addComponent<Spawner>();
    spawner.log = &log;
    spawner.wake = &older;
    auto& after = e.world().create("After").addComponent<Busy>();
    after.log = &log;
    e.step(1.0f / 60);
    // The older one comes before the spawner in creation order, so it waits a frame.
    EXPECT_EQ(only(log, "start"), (std::vector<std::string>{"spawner:start", "After:start", "Spawned:start"}));
    log.clear();
    e.step(1.0f / 60);
    EXPECT_EQ(only(log, "start"), std::vector<std::string>{"Older:start"});
    EXPECT_EQ(only(log, ":update"), (std::vector<std::string>{"Older:update", "After:update", "Spawned:update"}));
}

TEST(FramePhases, DestroyedComponentsLeaveEveryList) {
    std::vector<std::string> log;
    engine::Engine e(quiet(3));
    auto& o = e.world().create("O");
    auto& a = o.addComponent<Busy>();
    a.log = &log;
    auto& b = o.addComponent<Busy>();
    b.log = &log;
    e.step(1.0f / 60);
    e.world().destroy(&a);
    e.step(1.0f / 60);
    EXPECT_EQ(e.world().updateCallCount(), 1u);
    EXPECT_EQ(e.world().lateUpdateCallCount(), 1u);
    EXPECT_EQ(e.world().fixedUpdateCallCount(), 1u);
    // Never started, then destroyed: leaves the pending starts too.
    auto& fresh = e.world().create("Fresh").addComponent<Busy>();
    fresh.log = &log;
    EXPECT_EQ(e.world().pendingStartCount(), 1u);
    e.world().destroy(&fresh.gameObject());
    e.world().flushDestroyed();
    EXPECT_EQ(e.world().pendingStartCount(), 0u);
    e.world().destroy(&o);
    e.step(1.0f / 60);
    EXPECT_EQ(e.world().updateCallCount(), 0u);
    EXPECT_EQ(e.world().componentCount(), 0u);
}

}  // namespace
