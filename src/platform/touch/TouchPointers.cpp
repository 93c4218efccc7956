// The mouse and fingers on the controls. Each pointer is followed from the
// moment it lands on them until it lifts; one that lands elsewhere is left to
// the rest of the UI.
#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/touch/TouchController.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Widgets.h"

namespace touch {

namespace {

const engine::GameObject* outermostCanvas(const engine::GameObject& object) {
    const engine::GameObject* found = nullptr;
    for (const engine::GameObject* o = &object; o; o = o->parent())
        if (o->getComponent<ui::Canvas>()) found = o;
    return found;
}

std::size_t rootIndex(const engine::World& world, const engine::GameObject& object) {
    const engine::GameObject* root = &object;
    while (root->parent()) root = root->parent();
    const auto& roots = world.roots();
    for (std::size_t i = 0; i < roots.size(); ++i)
        if (roots[i].get() == root) return i;
    return 0;
}

// Draw order of two canvas trees: sorting order first, then the later root on top.
bool drawnOver(const engine::World& world, const engine::GameObject& other, const engine::GameObject& ours) {
    const engine::GameObject* theirs = outermostCanvas(other);
    const engine::GameObject* mine = outermostCanvas(ours);
    if (!theirs || !mine || theirs == mine) return false;
    const int a = theirs->getComponent<ui::Canvas>()->sortingOrder, b = mine->getComponent<ui::Canvas>()->sortingOrder;
    if (a != b) return a > b;
    return rootIndex(world, *theirs) > rootIndex(world, *mine);
}

}  // namespace

void TouchController::onPointer(const input::PointerEvent& e) {
    const glm::vec2 screen = input().screenSize();
    const glm::vec2 point(e.px.x, screen.y - e.px.y);  // layout pixels, y up
    if (e.phase == input::PointerPhase::Up) {
        lift(e.id);
        return;
    }
    if (e.phase == input::PointerPhase::Move) {
        auto it = std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == e.id; });
        if (it != fingers_.end()) follow(*it, point);
        return;
    }
    lift(e.id);  // a second press without a lift: the first is over
    if (!isActiveAndEnabled() || coveredAt(point)) return;
    Finger finger;
    finger.id = e.id;
    finger.stick = stickAt(point);
    if (finger.stick < 0 && zonesAt(point, false).empty()) return;
    if (TouchStick* s = stick(finger.stick)) s->grab(e.id, point, screen);
    fingers_.push_back(finger);
    follow(fingers_.back(), point);
}

// An ordinary widget anywhere under the point takes the press, and so does
// anything another canvas draws over the controls there.
bool TouchController::coveredAt(glm::vec2 point) const {
    const input::Hit hit = input::hitTest(world(), point, input().screenSize());
    if (!hit.target) return false;
    if (hit.widget) return true;
    if (hit.target == &gameObject() || hit.target->isDescendantOf(&gameObject())) return false;
    return drawnOver(world(), *hit.target, gameObject());
}

// A stick one finger drags is not taken by a second.
int TouchController::stickAt(glm::vec2 point) const {
    const glm::vec2 screen = input().screenSize();
    for (int i = 0; i < stickCount(); ++i)
        if (const TouchStick* s = stick(i); s && s->usable() && !s->grabbed() && s->contains(point, screen)) return i;
    return -1;
}

std::vector<int> TouchController::zonesAt(glm::vec2 point, bool onStick) const {
    const glm::vec2 screen = input().screenSize();
    std::vector<int> out;
    for (int i = 0; i < zoneCount(); ++i) {
        const TouchZone* z = zone(i);
        if (z && usable(i) && (!onStick || z->overStick) && z->contains(point, screen)) out.push_back(i);
    }
    return out;
}

// The finger holds whatever it is over now: sliding off a zone lets go of it,
// sliding onto one presses it. A finger on a stick presses only the hints over it.
void TouchController::follow(Finger& finger, glm::vec2 point) {
    if (TouchStick* s = stick(finger.stick); s && s->pointer() == finger.id) s->drag(point, input().screenSize());
    const Holder holder{Holder::Kind::Pointer, finger.id};
    const std::vector<int> now = zonesAt(point, finger.stick >= 0);
    for (int i : finger.zones)
        if (std::find(now.begin(), now.end(), i) == now.end()) release(i, holder, eventFrame());
    for (int i : now)
        if (std::find(finger.zones.begin(), finger.zones.end(), i) == finger.zones.end()) press(i, holder, eventFrame());
    finger.zones = now;
}

void TouchController::lift(std::int64_t id) {
    auto it = std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == id; });
    if (it == fingers_.end()) return;
    const Finger finger = *it;
    fingers_.erase(it);
    const Holder holder{Holder::Kind::Pointer, id};
    for (int i : finger.zones) release(i, holder, eventFrame());
    if (TouchStick* s = stick(finger.stick); s && s->grabbed() && s->pointer() == id) s->letGo();
}

// The controls went away: nothing they held may stay down.
void TouchController::releaseEverything() {
    for (auto& slot : zones_) slot.hold.releaseAll(eventFrame());
    for (auto& b : bindings_) b.holding = -1;
    for (auto& ref : sticks_)
        if (TouchStick* s = ref.get()) s->letGo();
    fingers_.clear();
}

}  // namespace touch
