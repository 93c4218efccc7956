// Keyboard and gamepad focus over the menu buttons, and the hovered look the
// renderer draws for the focused button and the one under the mouse.
#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Widgets.h"

namespace input {

namespace {

bool isFocusable(const engine::GameObject& o) {
    const WidgetKind kind = interactableWidget(o);
    return kind == WidgetKind::Button || kind == WidgetKind::Toggle;
}

}  // namespace

// Reachable means a click on its centre would land on it: buttons behind a
// modal dialog, or scrolled off screen, are out of reach.
bool Input::isNavigable(engine::GameObject& object) const {
    if (!isFocusable(object)) return false;
    if (auto* b = object.getComponent<ui::Button>(); b && !b->navigable) return false;
    const glm::vec2 center = ui::screenRect(object, screen_).center();
    return hitTest(engine_.world(), center, screen_).widget == &object;
}

std::vector<Input::Navigable> Input::navigables() const {
    std::vector<engine::GameObject*> objects;
    for (auto* b : engine_.world().findComponents<ui::Button>()) objects.push_back(&b->gameObject());
    for (auto* t : engine_.world().findComponents<ui::Toggle>()) objects.push_back(&t->gameObject());
    std::vector<Navigable> out;
    for (engine::GameObject* o : objects) {
        const bool seen = std::any_of(out.begin(), out.end(), [&](const Navigable& n) { return n.object == o; });
        if (!seen && isNavigable(*o)) out.push_back({o, ui::screenRect(*o, screen_).center()});
    }
    return out;
}

void Input::setFocus(engine::GameObject* widget) {
    if (widget && !isFocusable(*widget)) widget = nullptr;
    if (widget == focus_.get()) return;
    focus_ = widget ? widget->ref() : engine::Ref<engine::GameObject>();
    refreshLooks();
}

void Input::moveFocus(Direction direction) {
    const std::vector<Navigable> candidates = navigables();
    if (candidates.empty()) return;
    std::vector<glm::vec2> centers;
    for (const auto& c : candidates) centers.push_back(c.center);
    const auto current = std::find_if(candidates.begin(), candidates.end(),
                                      [&](const Navigable& n) { return n.object == focus_.get(); });
    // The first arrow press shows where focus is before moving it anywhere.
    const int next = current == candidates.end() ? firstInReadingOrder(centers)
                                                 : nearestInDirection(current->center, direction, centers);
    if (next >= 0) setFocus(candidates[static_cast<std::size_t>(next)].object);
}

void Input::confirmFocus() {
    engine::GameObject* o = focus_.get();
    if (!o || !isNavigable(*o)) return;
    activate(*o, interactableWidget(*o));
}

namespace {

int outermostSortingOrder(const engine::GameObject& object) {
    int order = 0;
    for (const engine::GameObject* o = &object; o; o = o->parent())
        if (auto* c = o->getComponent<ui::Canvas>(); c && c->enabled()) order = c->sortingOrder;
    return order;
}

// The dialog drawn over every other one that is up, or none. Nested canvases
// sort with their outermost one; on equal orders the later one draws on top.
const ui::Canvas* topmostDialog(const engine::World& world) {
    const ui::Canvas* top = nullptr;
    for (const ui::Canvas* c : world.findComponents<ui::Canvas>()) {
        if (!c->dialog || !c->isActiveAndEnabled() || c->renderMode == ui::RenderMode::WorldSpace) continue;
        const engine::GameObject& o = c->gameObject();
        if (o.isDestroyed()) continue;
        const int order = outermostSortingOrder(o);
        if (!top || order >= outermostSortingOrder(top->gameObject())) top = c;
    }
    return top;
}

}  // namespace

// The topmost back button a click could reach takes the back key; one behind
// a dialog is out of reach, as it is for the mouse. A dialog keeps the key:
// with no back button of its own (nor one drawn over it) the key is
// swallowed, so a small dialog never lets it through to the header's back or
// the screen behind, whatever its frame leaves uncovered. With no dialog and
// no back button in reach the key goes on to the game (the bout's pause, the
// selection's take-back).
bool Input::pressBackButton() {
    ui::Button* best = nullptr;
    int bestOrder = 0;
    for (ui::Button* b : engine_.world().findComponents<ui::Button>()) {
        if (!b->backKey || !b->isInteractable()) continue;
        engine::GameObject& o = b->gameObject();
        if (hitTest(engine_.world(), ui::screenRect(o, screen_).center(), screen_).widget != &o) continue;
        const int order = outermostSortingOrder(o);
        if (!best || order >= bestOrder) {
            best = b;
            bestOrder = order;
        }
    }
    if (const ui::Canvas* dialog = topmostDialog(engine_.world())) {
        const engine::GameObject& d = dialog->gameObject();
        const bool ours = best && (best->gameObject().isDescendantOf(&d) || &best->gameObject() == &d ||
                                   bestOrder > outermostSortingOrder(d));
        if (!ours) return true;  // the dialog's: nothing behind it hears the key
    }
    if (!best) return false;
    best->click();
    return true;
}

// Focus leaves a button that went away, turned non-interactable or got covered.
void Input::settleFocus() {
    if (engine::GameObject* o = focus_.get(); o && !isNavigable(*o)) focus_.reset();
}

void Input::refreshLooks() {
    std::vector<ui::Button*> lit;
    if (pointerPresent_) {
        const Hit hit = hitAt(pointer_);
        if (hit.kind == WidgetKind::Button) lit.push_back(hit.widget->getComponent<ui::Button>());
    }
    if (engine::GameObject* o = focus_.get())
        if (auto* b = o->getComponent<ui::Button>()) lit.push_back(b);

    for (auto& ref : lit_)
        if (ui::Button* b = ref.get(); b && std::find(lit.begin(), lit.end(), b) == lit.end()) b->hovered = false;
    lit_.clear();
    for (ui::Button* b : lit) {
        b->hovered = true;
        lit_.push_back(b->ref<ui::Button>());
    }
}

}  // namespace input
