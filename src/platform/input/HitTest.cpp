/*
 * Walks the world's object tree afresh on each query, keeps the frontmost object under the point,
 * then climbs its parents to the nearest usable widget. Search holds the running best for one
 * walk, and hitTest turns it into a Hit. The same usable() overloads decide what counts as a
 * widget in the walk, in the climb and in scrollViewAbove, so the three agree.
 */
#include "platform/input/HitTest.h"

#include "platform/engine/World.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Widgets.h"

namespace input {

namespace {

template <class Widget>
bool usable(const Widget& w) { return w.isInteractable(); }
// Slider and ScrollView have no isInteractable() of their own; same rule.
bool usable(const ui::Slider& s) {
    return s.interactable && s.isActiveAndEnabled() && ui::groupsAllowInteraction(s.gameObject());
}
bool usable(const ui::ScrollView& s) { return s.isActiveAndEnabled() && ui::groupsAllowInteraction(s.gameObject()); }

template <class Widget>
bool has(const engine::GameObject& o) {
    auto* w = o.getComponent<Widget>();
    return w && usable(*w);
}

// An invisible or disabled picture doesn't settle the answer: the later checks still run, so a
// CanvasGroup can make a fully transparent Image block.
bool blocks(const engine::GameObject& o) {
    if (!o.getComponent<ui::RectTransform>() && !o.getComponent<ui::Canvas>()) return false;
    if (auto* img = o.getComponent<ui::Image>(); img && img->enabled() && img->color.a > 0.0f) return true;
    if (auto* raw = o.getComponent<ui::RawImage>(); raw && raw->enabled() && raw->color.a > 0.0f) return true;
    auto* group = o.getComponent<ui::CanvasGroup>();
    return group && group->enabled() && group->blocksRaycasts;
}

// One depth-first pass in draw order keeping the topmost target under the point.
class Search {
public:
    Search(glm::vec2 point, glm::vec2 screen) : point_(point), screen_(screen) {}

    void visit(engine::GameObject& o, const ui::Canvas* canvas) {
        if (!o.activeInHierarchy() || o.isDestroyed()) return;
        if (auto* c = o.getComponent<ui::Canvas>()) {
            if (!c->enabled() || c->renderMode == ui::RenderMode::WorldSpace) return;
            if (!canvas) canvas = c;  // nested canvases sort with their outermost one
        }
        // Returning before the children are visited means a nested group that blocks raycasts
        // can't bring its part of the branch back.
        if (auto* g = o.getComponent<ui::CanvasGroup>(); g && g->enabled() && !g->blocksRaycasts) return;
        // Only the object itself is tested against the point; children are visited either way, so
        // one that sticks out of its parent's rect can still be hit.
        if (canvas && (blocks(o) || interactableWidget(o) != WidgetKind::None) &&
            ui::screenRect(o, screen_).contains(point_)) {
            // Later in the walk means drawn later, so ties go to the newcomer.
            if (!best_ || canvas->sortingOrder >= bestOrder_) {
                // With hits on canvases of order 0, 5 and 0 in walk order, the second replaces the
                // first and the third fails 0 >= 5.
                best_ = &o;
                bestOrder_ = canvas->sortingOrder;
            }
        }
        for (std::size_t i = 0; i < o.children().size(); ++i) visit(*o.children()[i], canvas);
    }

    engine::GameObject* best() const { return best_; }

private:
    glm::vec2 point_, screen_;
    engine::GameObject* best_ = nullptr;
    // Means nothing until best_ is set, which lets a first hit with a negative order win.
    int bestOrder_ = 0;
};

}  // namespace

// A widget that isn't usable is passed over, so an object with a disabled Toggle and a live Button
// counts as a Button.
WidgetKind interactableWidget(const engine::GameObject& o) {
    if (has<ui::InputField>(o)) return WidgetKind::InputField;
    if (has<ui::Toggle>(o)) return WidgetKind::Toggle;
    if (has<ui::Button>(o)) return WidgetKind::Button;
    if (has<ui::Slider>(o)) return WidgetKind::Slider;
    if (has<ui::ScrollView>(o)) return WidgetKind::ScrollView;
    return WidgetKind::None;
}

Hit hitTest(const engine::World& world, glm::vec2 point, glm::vec2 screenSize) {
    Search search(point, screenSize);
    for (std::size_t i = 0; i < world.roots().size(); ++i) search.visit(*world.roots()[i], nullptr);
    Hit hit;
    hit.target = search.best();
    // If the climb runs out, widget stays null and kind None while target still names the blocker.
    for (engine::GameObject* o = hit.target; o; o = o->parent()) {
        hit.kind = interactableWidget(*o);
        if (hit.kind != WidgetKind::None) {
            hit.widget = o;
            break;
        }
    }
    return hit;
}

// Asks for the ScrollView directly, so one sharing its object with a Button is still found; a null
// object gives null.
ui::ScrollView* scrollViewAbove(engine::GameObject* object) {
    for (engine::GameObject* o = object; o; o = o->parent())
        if (auto* s = o->getComponent<ui::ScrollView>(); s && usable(*s)) return s;
    return nullptr;
}

}  // namespace input
