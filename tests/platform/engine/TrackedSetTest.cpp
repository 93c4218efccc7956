// The world's lists of what the renderer draws: the enabled components of a
// tracked kind on active objects, in the order a walk of the scene finds
// them, kept right as objects come, go, move and are switched on and off.
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "support/QuietEngine.h"

namespace {

struct Drawn : engine::Component {
    IR_COMPONENT(Drawn)
    using TrackedAs = Drawn;
};
// Drawn as its base: listed with the base's kind.
struct DrawnSpecial : Drawn {
    IR_COMPONENT(DrawnSpecial)
};
struct NotDrawn : engine::Component {
    IR_COMPONENT(NotDrawn)
};

using testsupport::quiet;

// What a full walk of the scene finds: enabled ones on active objects, depth first.
std::vector<Drawn*> walked(const engine::World& w) {
    std::vector<Drawn*> out;
    for (Drawn* d : w.findComponents<Drawn>())
        if (d->enabled()) out.push_back(d);
    return out;
}

std::vector<Drawn*> tracked(const engine::World& w) {
    std::vector<Drawn*> out;
    w.forEachTracked<Drawn>([&](Drawn& d) { out.push_back(&d); });
    return out;
}

TEST(TrackedSet, ListsWhatAWalkOfTheSceneWouldFindInTheSameOrder) {
    engine::Engine e(quiet(5));
    engine::World& w = e.world();
    auto& a = w.create("A");
    auto& b = w.create("B");
    auto& a1 = w.create("A1", &a);
    auto& a2 = w.create("A2", &a);
    auto& b1 = w.create("B1", &b);
    // Created out of hierarchy order: children first, parents' own components later.
    b1.addComponent<Drawn>();
    a2.addComponent<Drawn>();
    a1.addComponent<DrawnSpecial>();
    a1.addComponent<NotDrawn>();
    a1.addComponent<Drawn>();
    b.addComponent<Drawn>();
    a.addComponent<Drawn>();
    EXPECT_EQ(tracked(w).size(), 6u);
    EXPECT_EQ(tracked(w), walked(w));

    struct Step {
        const char* what;
        std::function<void()> change;
    };
    const std::vector<Step> steps = {
        {"switch a component off", [&] { a1.getComponent<DrawnSpecial>()->setEnabled(false); }},
        {"deactivate a branch", [&] { a.setActive(false); }},
        {"move an object to another parent", [&] { b1.setParent(&a); }},
        {"activate the branch again", [&] { a.setActive(true); }},
        {"move a child to the root, after every other root", [&] { a2.setParent(nullptr); }},
        {"switch the component back on", [&] { a1.getComponent<DrawnSpecial>()->setEnabled(true); }},
        {"move under an inactive object", [&] {
             auto& off = w.create("Off");
             off.setActive(false);
             a1.setParent(&off);
         }},
        {"destroy an object", [&] {
             w.destroy(&b);
             w.flushDestroyed();
         }},
        {"add to a live object", [&] { a.addComponent<Drawn>(); }},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        s.change();
        EXPECT_EQ(tracked(w), walked(w));
        EXPECT_EQ(w.trackedCount<Drawn>(), walked(w).size());
    }
    w.clearAll();
    EXPECT_EQ(w.trackedCount<Drawn>(), 0u);
}

}  // namespace
