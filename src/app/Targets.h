#pragma once
// How an automation script names something on screen, and finding it.
//
//   HANDLER, Class.HANDLER, HANDLER@NAME   widgets whose event is bound to that
//                                          operation (of that class; on an
//                                          object of that name)
//   Class/name                             an object named so under an active
//                                          component of that class
//   #tag                                   objects with that tag
//   name                                   objects with that name
//
// A handler that nothing is bound to is read as a plain object name, so
// "okButton" finds the object when no widget calls an operation "okButton".
// When several things match, the one drawn on top counts: the highest
// sorting order of its outermost canvas, then the last in hierarchy order.
#include <initializer_list>
#include <string>
#include <vector>

namespace engine {
class Component;
class GameObject;
class World;
}  // namespace engine

namespace app {

struct Target {
    enum class Kind { Handler, Tag, UnderClass, Name };
    Kind kind = Kind::Name;
    std::string text;        // as the script wrote it
    std::string className;   // Handler: the handler's class, optional; UnderClass: the component's class
    std::string operation;   // Handler
    std::string objectName;  // Handler: the @NAME, optional; UnderClass and Name: the object's name
    std::string tag;         // Tag

    static Target parse(const std::string& text);
    // "bound to X", "tagged X", "named N under a Class", "named X".
    std::string describe() const;
    // The same for a search over objects: a bare word there is foremost a name.
    std::string describeObject() const;
};

enum class WidgetKind { Button, Toggle, InputField };

struct Widget {
    engine::GameObject* object = nullptr;
    engine::Component* component = nullptr;
    WidgetKind kind = WidgetKind::Button;
};

// Active and interactable (no canvas group in the way).
bool isUsable(const Widget& widget);
// Why a widget is not usable: "inactive", "disabled" or "not interactable".
std::string unusableReason(const Widget& widget);

class TargetFinder {
public:
    explicit TargetFinder(const engine::World& world);

    // Widgets of the given kinds the target names, active or not, in hierarchy
    // order. Objects named by name or tag count with their own widget, first
    // kind first.
    std::vector<Widget> widgets(const Target& target, std::initializer_list<WidgetKind> kinds) const;
    // Objects the target names, active or not, in hierarchy order.
    std::vector<engine::GameObject*> objects(const Target& target) const;

    // The one drawn on top, or nullptr for an empty list.
    engine::GameObject* topmost(const std::vector<engine::GameObject*>& objects) const;
    const Widget* topmost(const std::vector<Widget>& widgets) const;

private:
    std::vector<Widget> boundWidgets(const Target& target, std::initializer_list<WidgetKind> kinds) const;
    std::vector<engine::GameObject*> namedObjects(const Target& target) const;
    int sortingOrder(const engine::GameObject& object) const;

    std::vector<engine::GameObject*> all_;  // every live object, hierarchy order
};

}  // namespace app
