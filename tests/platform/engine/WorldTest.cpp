// The object model's lifecycle: awake/enable/start order, deactivation,
// end-of-frame destruction and references that read none afterwards.
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "support/QuietEngine.h"

namespace {

struct Probe : engine::Component {
    IR_COMPONENT(Probe)
    std::vector<std::string>* log = nullptr;
    void note(const std::string& s) { if (log) log->push_back(gameObject().name() + ":" + s); }
    void awake() override { note("awake"); }
    void onEnable() override { note("enable"); }
    void start() override { note("start"); }
    void update() override { ++updates; }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }
    int updates = 0;
};

using testsupport::quiet;

// A template of a probed root with a probed child and a probed child switched off.
void addProbeTree(engine::Engine& e, const std::string& path, std::vector<std::string>& log) {
    e.resources().addTemplate(path, [&log](engine::GameObject& root) {
        root.addComponent<Probe>().log = &log;
        auto& child = root.world().create("Child", &root);
        child.addComponent<Probe>().log = &log;
        auto& off = root.world().create("Off", &root);
        off.addComponent<Probe>().log = &log;
        off.setActive(false);
    });
}

TEST(World, TemplateWakesWholeTreeBeforeEnablingAndStartsBeforeFirstUpdate) {
    std::vector<std::string> log;  // outlives the engine, whose shutdown still reports
    engine::Engine e(quiet(7));
    addProbeTree(e, "Menus/Thing", log);
    auto* root = e.world().instantiate("Menus/Thing");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name(), "Thing");
    EXPECT_EQ(log, (std::vector<std::string>{"Thing:awake", "Child:awake", "Thing:enable", "Child:enable"}));
    e.step(1.0f / 60);
    EXPECT_EQ(root->getComponent<Probe>()->updates, 1);
    EXPECT_EQ(log.back(), "Child:start");
    // The inactive child wakes only when it becomes active.
    log.clear();
    root->find("Off")->setActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"Off:awake", "Off:enable"}));
    EXPECT_EQ(e.world().instantiate("Menus/Missing"), nullptr);
    EXPECT_TRUE(e.log().contains("Menus/Missing"));
}

// Built ahead and switched off, a template copy sleeps through frames and
// wakes on its first switch-on exactly as a fresh copy would: the whole tree
// awake before any is enabled, started before its first update, and a child
// switched off in the template still asleep.
TEST(World, ACopyBuiltInactiveWakesOnItsFirstSwitchOnAsAFreshOne) {
    std::vector<std::string> log;
    engine::Engine e(quiet(7));
    addProbeTree(e, "Overlays/Hud", log);
    auto* root = e.world().instantiateInactive("Overlays/Hud");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name(), "Hud");
    EXPECT_FALSE(root->activeSelf());
    EXPECT_FALSE(root->find("Child")->activeInHierarchy());
    for (int i = 0; i < 3; ++i) e.step(1.0f / 60);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(root->getComponent<Probe>()->updates, 0);
    root->setActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"Hud:awake", "Child:awake", "Hud:enable", "Child:enable"}));
    e.step(1.0f / 60);
    EXPECT_EQ(root->getComponent<Probe>()->updates, 1);
    EXPECT_EQ(log.back(), "Child:start");
    EXPECT_FALSE(root->find("Off")->activeInHierarchy());
    // Under a parent, and for a path with no template: none, with the path in the log.
    auto& holder = e.world().create("Holder");
    auto* nested = e.world().instantiateInactive("Overlays/Hud", &holder);
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(nested->parent(), &holder);
    EXPECT_FALSE(nested->activeInHierarchy());
    EXPECT_EQ(e.world().instantiateInactive("Overlays/Missing"), nullptr);
    EXPECT_TRUE(e.log().contains("Overlays/Missing"));
}

TEST(World, InactiveParentSilencesChildrenAndDestroyTakesEffectAtFrameEnd) {
    std::vector<std::string> log;  // outlives the engine, whose shutdown still reports
    engine::Engine e(quiet(7));
    auto& parent = e.world().create("Parent");
    auto& child = e.world().create("Child", &parent);
    auto& probe = child.addComponent<Probe>();
    probe.log = &log;
    e.step(1.0f / 60);
    parent.setActive(false);
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    e.step(1.0f / 60);
    EXPECT_EQ(probe.updates, 1);
    EXPECT_EQ(e.world().find("Child"), nullptr);
    parent.setActive(true);

    engine::Ref<engine::GameObject> ref = child.ref();
    engine::Ref<Probe> probeRef = probe.ref<Probe>();
    e.world().destroy(&parent);
    EXPECT_TRUE(ref);  // still there until the frame ends
    e.step(1.0f / 60);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(probeRef == nullptr);
    EXPECT_EQ(log.back(), "Child:destroy");
}

TEST(World, ObjectsMarkedToSurviveOutliveSceneLoads) {
    engine::Engine e(quiet(7));
    int built = 0;
    e.scenes().add("A", [&](engine::World& w) { ++built; w.create("SceneObject"); });
    e.scenes().add("B", [&](engine::World& w) { ++built; w.create("Other"); });
    ASSERT_TRUE(e.start());
    auto& keeper = e.world().create("Keeper");
    e.world().create("Child", &keeper);
    e.world().dontDestroyOnLoad(keeper.find("Child"));  // marks its root
    EXPECT_TRUE(e.scenes().loadAsync("B"));
    e.step(1.0f / 60);
    EXPECT_NE(e.world().find("SceneObject"), nullptr);  // the old scene runs while loading
    for (int i = 0; i < engine::Scenes::kLoadFrames; ++i) e.step(1.0f / 60);
    EXPECT_EQ(e.world().find("SceneObject"), nullptr);
    EXPECT_NE(e.world().find("Keeper"), nullptr);
    EXPECT_NE(e.world().find("Other"), nullptr);
    EXPECT_EQ(e.scenes().activeName(), "B");
    EXPECT_FALSE(e.scenes().loadAsync("Nowhere"));
    EXPECT_EQ(built, 2);
}

// Clearing a scene destroys its roots in order, keeps the survivors in their
// order, and takes every destroyed root off the list, whatever the destroyed
// do on their way out.
struct LastWords : engine::Component {
    IR_COMPONENT(LastWords)
    std::vector<std::string>* log = nullptr;
    bool spawn = false;
    void onDestroy() override {
        // Roots destroyed earlier in the same clear are gone for searches.
        log->push_back(gameObject().name() + (world().find("A") ? ":sees A" : ":destroy"));
        if (spawn) world().create("Born");
    }
};

TEST(World, SceneClearKeepsSurvivorsInOrderAndDropsEveryDestroyedRoot) {
    engine::Engine e(quiet());
    std::vector<std::string> log;
    auto add = [&](const char* name, bool keep, bool spawn = false) -> engine::GameObject& {
        auto& o = e.world().create(name);
        auto& c = o.addComponent<LastWords>();
        c.log = &log;
        c.spawn = spawn;
        if (keep) e.world().dontDestroyOnLoad(&o);
        return o;
    };
    add("A", false);
    add("Keep1", true);
    add("B", false, true);
    auto& c = add("C", false);
    e.world().create("CChild", &c).addComponent<LastWords>().log = &log;
    add("Keep2", true);
    e.step(1.0f / 60);
    const auto before = e.world().hierarchyVersion();

    e.world().clearScene();
    EXPECT_EQ(log, (std::vector<std::string>{"A:destroy", "B:destroy", "C:destroy", "CChild:destroy"}));
    std::vector<std::string> roots;
    for (const auto& r : e.world().roots()) roots.push_back(r->name());
    EXPECT_EQ(roots, (std::vector<std::string>{"Keep1", "Keep2", "Born"}));
    EXPECT_GT(e.world().hierarchyVersion(), before);
    EXPECT_EQ(e.world().componentCount(), 2u);
    e.step(1.0f / 60);

    // Tearing everything down leaves nothing behind, survivors included.
    e.world().clearAll();
    EXPECT_TRUE(e.world().roots().empty());
    EXPECT_EQ(e.world().componentCount(), 0u);
}

// Many roots destroyed in one frame leave together at its end, in order; what
// their last words destroy or create is handled in the same end of frame.
struct DestroysOnItsWayOut : LastWords {
    IR_COMPONENT(DestroysOnItsWayOut)
    engine::GameObject* also = nullptr;
    void onDestroy() override {
        LastWords::onDestroy();
        world().destroy(also);
    }
};

TEST(World, RootsDestroyedInOneFrameLeaveTogetherInOrder) {
    engine::Engine e(quiet());
    std::vector<std::string> log;
    std::vector<engine::GameObject*> roots;
    for (const char* name : {"A", "B", "C", "D", "E", "F"}) roots.push_back(&e.world().create(name));
    for (auto* r : {roots[0], roots[3]}) r->addComponent<LastWords>().log = &log;
    auto& chain = roots[2]->addComponent<DestroysOnItsWayOut>();
    chain.log = &log;
    chain.spawn = true;
    chain.also = roots[4];  // not marked yet: leaves in the same end of frame
    roots[4]->addComponent<LastWords>().log = &log;
    e.step(1.0f / 60);

    for (auto* r : {roots[0], roots[2], roots[3]}) e.world().destroy(r);
    e.step(1.0f / 60);
    EXPECT_EQ(log, (std::vector<std::string>{"A:destroy", "C:destroy", "D:destroy", "E:destroy"}));
    std::vector<std::string> names;
    for (const auto& r : e.world().roots()) names.push_back(r->name());
    EXPECT_EQ(names, (std::vector<std::string>{"B", "F", "Born"}));
    EXPECT_EQ(e.world().find("C"), nullptr);
    EXPECT_NE(e.world().find("Born"), nullptr);

    // A frame that destroys nothing leaves the hierarchy as it was.
    const auto version = e.world().hierarchyVersion();
    e.step(1.0f / 60);
    EXPECT_EQ(e.world().hierarchyVersion(), version);
}

// What the loading overlay reads: a component of the old scene sees the
// progress rise frame by frame until the new scene replaces it.
struct ProgressProbe : engine::Component {
    IR_COMPONENT(ProgressProbe)
    std::vector<float>* seen = nullptr;
    void update() override { seen->push_back(engine().scenes().loadProgress()); }
};

TEST(World, SceneLoadProgressRisesUntilTheNewSceneIsBuilt) {
    engine::Engine e(quiet(7));
    std::vector<float> seen;
    e.scenes().add("A", [&](engine::World& w) { w.create("Probe").addComponent<ProgressProbe>().seen = &seen; });
    e.scenes().add("B", [](engine::World&) {});
    ASSERT_TRUE(e.start());
    e.step(1.0f / 60);
    EXPECT_EQ(e.scenes().loadProgress(), 0.0f);  // nothing loading
    EXPECT_FALSE(e.scenes().loadAsync("Nowhere"));
    EXPECT_EQ(e.scenes().loadProgress(), 0.0f);  // a refused load starts nothing
    ASSERT_TRUE(e.scenes().loadAsync("B"));
    EXPECT_EQ(e.scenes().loadProgress(), 0.0f);
    seen.clear();
    for (int i = 0; i < engine::Scenes::kLoadFrames + 1; ++i) e.step(1.0f / 60);
    ASSERT_EQ(seen.size(), static_cast<std::size_t>(engine::Scenes::kLoadFrames - 1)) << "the old scene's frames";
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_GT(seen[i], 0.0f);
        EXPECT_LT(seen[i], 1.0f);
        if (i > 0) {
            EXPECT_GT(seen[i], seen[i - 1]);
        }
    }
    EXPECT_EQ(e.scenes().activeName(), "B");
    EXPECT_EQ(e.scenes().loadProgress(), 0.0f);  // done
}

struct Waiter : engine::Component {
    IR_COMPONENT(Waiter)
    std::vector<std::string> steps;
    bool flag = false;
    engine::Routine run() {
        steps.push_back("begin");
        co_await engine::nextFrame();
        steps.push_back("frame");
        co_await engine::seconds(1.0f);
        steps.push_back("scaled");
        co_await engine::realSeconds(0.5f);
        steps.push_back("unscaled");
        co_await engine::until([this] { return flag; });
        steps.push_back("until");
    }
};

TEST(Routines, WaitOnFramesScaledAndUnscaledTimeAndConditions) {
    engine::Engine e(quiet(7));
    auto& w = e.world().create("W").addComponent<Waiter>();
    w.startRoutine(w.run());
    EXPECT_EQ(w.steps, std::vector<std::string>{"begin"});  // runs at once to its first wait
    e.step(1.0f / 60);
    EXPECT_EQ(w.steps.back(), "frame");
    e.time().setTimeScale(0.0f);
    for (int i = 0; i < 120; ++i) e.step(1.0f / 60);
    EXPECT_EQ(w.steps.back(), "frame");  // paused: scaled waits do not run
    e.time().setTimeScale(1.0f);
    for (int i = 0; i < 60; ++i) e.step(1.0f / 60);
    EXPECT_EQ(w.steps.back(), "scaled");
    e.time().setTimeScale(0.0f);
    for (int i = 0; i < 31; ++i) e.step(1.0f / 60);
    EXPECT_EQ(w.steps.back(), "unscaled");  // unscaled time runs while paused
    e.step(1.0f / 60);
    w.flag = true;
    e.step(1.0f / 60);
    EXPECT_EQ(w.steps.back(), "until");
}

// A routine started in an update that waits for the next frame resumes in
// the next frame, not in the same frame's routine pass.
struct FrameCounter : engine::Component {
    IR_COMPONENT(FrameCounter)
    std::vector<long long> resumedAt;
    bool started = false;
    void update() override {
        if (started) return;
        started = true;
        startRoutine(wait());
    }
    engine::Routine wait() {
        co_await engine::nextFrame();
        resumedAt.push_back(engine().time().frameCount());
        co_await engine::nextFrame();
        resumedAt.push_back(engine().time().frameCount());
    }
};

TEST(Routines, AFrameWaitStartedInAnUpdateEndsInTheNextFrame) {
    engine::Engine e(quiet(7));
    auto& c = e.world().create("C").addComponent<FrameCounter>();
    e.step(1.0f / 60);
    EXPECT_TRUE(c.resumedAt.empty());
    e.step(1.0f / 60);
    e.step(1.0f / 60);
    EXPECT_EQ(c.resumedAt, (std::vector<long long>{2, 3}));
}

TEST(Routines, StopWhenTheOwnerIsDeactivatedOrDestroyed) {
    engine::Engine e(quiet(7));
    auto& a = e.world().create("A").addComponent<Waiter>();
    a.startRoutine(a.run());
    a.gameObject().setActive(false);
    a.gameObject().setActive(true);
    e.step(1.0f / 60);
    EXPECT_EQ(a.steps.size(), 1u);
    auto& b = e.world().create("B").addComponent<Waiter>();
    b.startRoutine(b.run());
    e.world().destroy(&b.gameObject());
    e.step(1.0f / 60);
    e.step(1.0f / 60);  // nothing resumes into the destroyed component (ASan would tell)
}

TEST(Timers, NamedCallsRepeatOnScaledTimeAndCancelAllAtOnce) {
    engine::Engine e(quiet(7));
    auto& c = e.world().create("T").addComponent<Waiter>();
    int once = 0, repeats = 0;
    c.invoke("once", 0.5f, [&] { ++once; });
    c.invokeRepeating("tick", 0.0f, 0.25f, [&] { ++repeats; });
    EXPECT_TRUE(c.isInvoking("tick"));
    for (int i = 0; i < 59; ++i) e.step(1.0f / 60);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(repeats, 4);  // at 0, 0.25, 0.5 and 0.75 s; the next is due at 1 s
    c.cancelInvoke();
    EXPECT_FALSE(c.isInvoking("tick"));
    for (int i = 0; i < 60; ++i) e.step(1.0f / 60);
    EXPECT_EQ(repeats, 4);
}

TEST(Transform, EulerAnglesRoundTripAndWorldValuesFollowParents) {
    engine::Engine e(quiet(7));
    auto& parent = e.world().create("P");
    auto& child = e.world().create("C", &parent);
    parent.transform().localPosition = {1, 2, 3};
    parent.transform().setLocalEulerAngles({0, 90, 0});
    child.transform().localPosition = {0, 0, 1};
    const glm::vec3 p = child.transform().position();
    EXPECT_NEAR(p.x, 2.0f, 1e-5f);  // forward of a 90° yaw is +x
    EXPECT_NEAR(p.z, 3.0f, 1e-5f);
    for (glm::vec3 angles : {glm::vec3(7, 0, 0), glm::vec3(0, 180, 0), glm::vec3(10, 270, 30), glm::vec3(350, 45, 5)}) {
        child.transform().setLocalEulerAngles(angles);
        const glm::vec3 back = child.transform().localEulerAngles();
        EXPECT_NEAR(back.x, angles.x, 1e-3f);
        EXPECT_NEAR(back.y, angles.y, 1e-3f);
        EXPECT_NEAR(back.z, angles.z, 1e-3f);
    }
    // Pitching down by 7° tilts forward towards -y.
    engine::Transform& t = parent.transform();
    t.setLocalEulerAngles({7, 0, 0});
    EXPECT_LT(t.forward().y, 0.0f);
}

}  // namespace
