#pragma once
// What the pointer is over. Screen-space canvases are searched in draw order:
// the outermost canvas's sortingOrder first (higher on top), then hierarchy
// order (later siblings and children draw over earlier ones).
//
// Raycast targets are:
//  - interactable widgets (Button, Toggle, InputField, Slider, ScrollView), and
//  - blockers: objects with a RectTransform (or a canvas root) carrying an
//    enabled Image or RawImage whose colour alpha is above 0, or an enabled
//    CanvasGroup with blocksRaycasts. A modal's background is one; so is the
//    picture on a button, which passes the press up to its button.
// A CanvasGroup with blocksRaycasts off takes its whole branch out of the
// search; inactive, disabled-canvas and world-space-canvas branches are skipped.
// The topmost target wins, and the press belongs to the nearest interactable
// widget at or above it; a blocker with no such widget swallows the press.
#include <glm/glm.hpp>

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace ui { class ScrollView; }

namespace input {

enum class WidgetKind { None, InputField, Toggle, Button, Slider, ScrollView };

// The interactable widget on this object, tried in the order above.
WidgetKind interactableWidget(const engine::GameObject& object);

struct Hit {
    engine::GameObject* target = nullptr;  // the topmost raycast target
    engine::GameObject* widget = nullptr;  // its interactable widget, if any
    WidgetKind kind = WidgetKind::None;
};

// `point` in pixels with y up from the bottom edge, as ui::screenRect gives rects.
Hit hitTest(const engine::World& world, glm::vec2 point, glm::vec2 screenSize);
// The nearest interactable ScrollView at or above the object, or none.
ui::ScrollView* scrollViewAbove(engine::GameObject* object);

}  // namespace input
