/*
 * Turns a script's text into a Target and finds the widgets or objects it means. A TargetFinder
 * lists the live objects once, when it is built, and its searches walk that list, so results keep
 * its order and the topmost choice can settle ties by position. The list holds plain pointers and
 * is not refreshed, so a finder should not be kept across frames that may create or destroy
 * objects.
 */
#include "app/Targets.h"

#include <algorithm>
#include <cstring>

#include "platform/engine/World.h"
#include "platform/ui/Widgets.h"

namespace app {

// The forms are tried in turn: tag, then slash, and whatever remains is a handler, so Kind::Name
// is never returned from here. "#a/b" is therefore the tag "a/b", while a lone "#", "a/" and "/a"
// fall through to the handler form. "Menu.Open@okButton" gives class "Menu", operation "Open" and
// object "okButton".
Target Target::parse(const std::string& text) {
    Target t;
    t.text = text;
    if (text.size() > 1 && text.front() == '#') {
        t.kind = Kind::Tag;
        t.tag = text.substr(1);
        return t;
    }
    // The first slash splits the text, so "A/b/c" means an object named "b/c" under an A.
    if (const auto slash = text.find('/'); slash != std::string::npos && slash > 0 && slash + 1 < text.size()) {
        t.kind = Kind::UnderClass;
        t.className = text.substr(0, slash);
        t.objectName = text.substr(slash + 1);
        return t;
    }
    t.kind = Kind::Handler;
    std::string handler = text;
    if (const auto at = handler.find('@'); at != std::string::npos) {
        t.objectName = handler.substr(at + 1);
        handler.resize(at);
    }
    if (const auto dot = handler.find('.'); dot != std::string::npos) {
        t.className = handler.substr(0, dot);
        handler = handler.substr(dot + 1);
    }
    t.operation = handler;
    return t;
}

std::string Target::describe() const {
    switch (kind) {
        case Kind::Handler: {
            std::string d = "bound to " + (className.empty() ? operation : className + "." + operation);
            return objectName.empty() ? d : d + " on an object named " + objectName;
        }
        case Kind::Tag: return "tagged " + tag;
        case Kind::UnderClass: return "named " + objectName + " under a " + className;
        case Kind::Name: break;
    }
    return "named " + text;
}

// A bare word parses as a handler, yet an object search falls back on it as a name, so a message
// about objects speaks of the name. With a class or an @ part the description stays that of the
// binding.
std::string Target::describeObject() const {
    const bool bareWord = kind == Kind::Handler && className.empty() && objectName.empty();
    return bareWord ? "named " + text : describe();
}

namespace {

// The casts are unchecked, so kind must be the one the component was found under, and the
// component must not be null. The searches below keep this by storing the kind they passed to
// widgetOn.
bool interactable(const Widget& w) {
    switch (w.kind) {
        case WidgetKind::Button: return static_cast<const ui::Button*>(w.component)->isInteractable();
        case WidgetKind::Toggle: return static_cast<const ui::Toggle*>(w.component)->isInteractable();
        case WidgetKind::InputField: return static_cast<const ui::InputField*>(w.component)->isInteractable();
    }
    return false;
}

// The widget of that kind on the object, with its event bound as the target asks (or not asked).
engine::Component* widgetOn(const engine::GameObject& o, WidgetKind kind, const Target* handler) {
    const std::string op = handler ? handler->operation : "";
    const std::string cls = handler ? handler->className : "";
    switch (kind) {
        case WidgetKind::Button: {
            auto* b = o.getComponent<ui::Button>();
            return b && (!handler || b->onClick.boundTo(op, cls)) ? b : nullptr;
        }
        case WidgetKind::Toggle: {
            auto* t = o.getComponent<ui::Toggle>();
            return t && (!handler || t->onValueChanged.boundTo(op, cls)) ? t : nullptr;
        }
        case WidgetKind::InputField: {
            auto* f = o.getComponent<ui::InputField>();
            // An input field has two events, and a binding on either one is a match.
            return f && (!handler || f->onValueChanged.boundTo(op, cls) || f->onEndEdit.boundTo(op, cls)) ? f
                                                                                                           : nullptr;
        }
    }
    return nullptr;
}

// The class is compared by its exact name, so a component of a derived class reporting another
// name does not match. A disabled component does not count.
bool hasActiveComponentNamed(const engine::GameObject& o, const std::string& className) {
    for (const auto& c : o.components())
        if (c->isActiveAndEnabled() && std::strcmp(c->className(), className.c_str()) == 0) return true;
    return false;
}

}  // namespace

bool isUsable(const Widget& widget) { return widget.object->activeInHierarchy() && interactable(widget); }

// Meant for a widget that isUsable has turned down: the last answer is what remains after the two
// checks, and a usable widget would get it too.
std::string unusableReason(const Widget& widget) {
    if (!widget.object->activeInHierarchy()) return "inactive";
    if (!widget.component->enabled()) return "disabled";
    return "not interactable";
}

TargetFinder::TargetFinder(const engine::World& world) {
    world.forEachObject([this](engine::GameObject& o) {
        if (!o.isDestroyed()) all_.push_back(&o);
    });
}

// One object can give several entries, one for each kind with a matching event. They end up next
// to each other because the kinds are the inner loop, and objects() relies on that.
std::vector<Widget> TargetFinder::boundWidgets(const Target& target, std::initializer_list<WidgetKind> kinds) const {
    std::vector<Widget> out;
    for (engine::GameObject* o : all_) {
        if (!target.objectName.empty() && o->name() != target.objectName) continue;
        for (WidgetKind kind : kinds)
            if (auto* c = widgetOn(*o, kind, &target)) out.push_back({o, c, kind});
    }
    return out;
}

std::vector<engine::GameObject*> TargetFinder::namedObjects(const Target& target) const {
    std::vector<engine::GameObject*> out;
    switch (target.kind) {
        case Target::Kind::Tag:
            for (auto* o : all_)
                if (o->tag() == target.tag) out.push_back(o);
            break;
        case Target::Kind::UnderClass: {
            // Collecting the owners first means the components are scanned once per object. An
            // object below several owners is still added once.
            std::vector<const engine::GameObject*> owners;
            for (auto* o : all_)
                if (hasActiveComponentNamed(*o, target.className)) owners.push_back(o);
            for (auto* o : all_) {
                if (o->name() != target.objectName) continue;
                const bool under = std::any_of(owners.begin(), owners.end(),
                                               [&](const engine::GameObject* owner) { return o->isDescendantOf(owner); });
                if (under) out.push_back(o);
            }
            break;
        }
        // The whole text is compared, not its parts, so after a failed handler search "Menu.Open"
        // can still find an object with exactly that name.
        case Target::Kind::Handler:
        case Target::Kind::Name:
            for (auto* o : all_)
                if (o->name() == target.text) out.push_back(o);
            break;
    }
    return out;
}

std::vector<Widget> TargetFinder::widgets(const Target& target, std::initializer_list<WidgetKind> kinds) const {
    // Bindings win over names even when the bound widgets are inactive, so a hidden match also
    // stops the fallback.
    if (target.kind == Target::Kind::Handler) {
        auto bound = boundWidgets(target, kinds);
        if (!bound.empty()) return bound;
    }
    std::vector<Widget> out;
    for (engine::GameObject* o : namedObjects(target)) {
        for (WidgetKind kind : kinds) {
            // Found by name or tag, a widget need not have anything bound to it. The break leaves
            // one widget per object, of the earliest kind in the caller's list.
            if (auto* c = widgetOn(*o, kind, nullptr)) {
                out.push_back({o, c, kind});
                break;
            }
        }
    }
    return out;
}

std::vector<engine::GameObject*> TargetFinder::objects(const Target& target) const {
    if (target.kind == Target::Kind::Handler) {
        auto bound = boundWidgets(target, {WidgetKind::Button, WidgetKind::Toggle, WidgetKind::InputField});
        if (!bound.empty()) {
            std::vector<engine::GameObject*> out;
            for (const auto& w : bound)
                if (out.empty() || out.back() != w.object) out.push_back(w.object);
            return out;
        }
    }
    return namedObjects(target);
}

// Each canvas met on the way up replaces the one before, so the outermost decides: order 5 nested
// inside order 1 counts as 1. An object under no canvas gets 0.
int TargetFinder::sortingOrder(const engine::GameObject& object) const {
    int order = 0;
    for (const engine::GameObject* o = &object; o; o = o->parent())
        if (auto* canvas = o->getComponent<ui::Canvas>()) order = canvas->sortingOrder;
    return order;
}

engine::GameObject* TargetFinder::topmost(const std::vector<engine::GameObject*>& objects) const {
    engine::GameObject* best = nullptr;
    int bestOrder = 0;
    for (auto* o : objects) {
        const int order = sortingOrder(*o);
        // Accepting an equal order lets the later object win: orders 1, 3, 3 pick the third. The
        // test on best lets a first object with a negative order in, which the starting 0 would
        // otherwise keep out.
        if (!best || order >= bestOrder) {
            best = o;
            bestOrder = order;
        }
    }
    return best;
}

// The result points into the caller's vector, so that vector must outlive it and stay unchanged
// while it is used. Ties go to the later widget, as for objects.
const Widget* TargetFinder::topmost(const std::vector<Widget>& widgets) const {
    const Widget* best = nullptr;
    int bestOrder = 0;
    for (const auto& w : widgets) {
        const int order = sortingOrder(*w.object);
        if (!best || order >= bestOrder) {
            best = &w;
            bestOrder = order;
        }
    }
    return best;
}

}  // namespace app
