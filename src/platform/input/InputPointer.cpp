// Mouse and touch on the UI: what a press lands on, and what it does when it
// moves and lets go.
#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Widgets.h"

namespace input {

Hit Input::hitAt(glm::vec2 px) const { return hitTest(engine_.world(), toLayout(px), screen_); }

// ---- every pointer, for listeners --------------------------------------------

// Listeners hear a press before the widgets do, so both judge the same screen.
void Input::pointerDown(glm::vec2 px) {
    notifyPointer(kMousePointer, PointerPhase::Down, px);
    uiPointerDown(px);
}

void Input::pointerMove(glm::vec2 px) {
    notifyPointer(kMousePointer, PointerPhase::Move, px);
    uiPointerMove(px);
}

void Input::pointerUp(glm::vec2 px) {
    notifyPointer(kMousePointer, PointerPhase::Up, px);
    uiPointerUp(px);
}

void Input::fingerDown(std::int64_t id, glm::vec2 px) {
    if (std::find(fingersDown_.begin(), fingersDown_.end(), id) == fingersDown_.end()) fingersDown_.push_back(id);
    notifyPointer(id, PointerPhase::Down, px);
}

void Input::fingerMove(std::int64_t id, glm::vec2 px) { notifyPointer(id, PointerPhase::Move, px); }

void Input::fingerUp(std::int64_t id, glm::vec2 px) {
    fingersDown_.erase(std::remove(fingersDown_.begin(), fingersDown_.end(), id), fingersDown_.end());
    notifyPointer(id, PointerPhase::Up, px);
}

int Input::addPointerListener(PointerListener listener) {
    const int handle = nextListener_++;
    pointerListeners_.emplace_back(handle, std::move(listener));
    return handle;
}

void Input::removePointerListener(int handle) {
    std::erase_if(pointerListeners_, [&](const auto& l) { return l.first == handle; });
}

void Input::notifyPointer(std::int64_t id, PointerPhase phase, glm::vec2 px) {
    const PointerEvent event{id, phase, px};
    std::vector<int> handles;
    for (const auto& l : pointerListeners_) handles.push_back(l.first);
    for (int handle : handles) {
        auto it = std::find_if(pointerListeners_.begin(), pointerListeners_.end(),
                               [&](const auto& l) { return l.first == handle; });
        if (it == pointerListeners_.end()) continue;  // removed by an earlier listener
        PointerListener call = it->second;            // the list may change under the call
        call(event);
    }
}

// Lifts reported while another window has focus never reach us.
void Input::liftAllPointers() {
    const std::vector<std::int64_t> fingers = std::move(fingersDown_);
    fingersDown_.clear();
    for (std::int64_t id : fingers) notifyPointer(id, PointerPhase::Up, pointer_);
    notifyPointer(kMousePointer, PointerPhase::Up, pointer_);
}

void Input::uiPointerDown(glm::vec2 px) {
    cancelPress();  // a second down without an up: the first press is lost
    pointer_ = px;
    pointerPresent_ = true;
    pointerHeld_ = true;
    const Hit hit = hitAt(px);
    // Pressing anywhere but the field being edited ends the edit.
    if (ui::InputField* field = editing_.get(); field && &field->gameObject() != hit.widget) finishEdit();
    setFocus(nullptr);  // the pointer takes over from the keyboard focus

    if (hit.widget) {
        press_.widget = hit.widget->ref();
        press_.kind = hit.kind;
        press_.start = px;
    }
    switch (hit.kind) {
        case WidgetKind::Button: hit.widget->getComponent<ui::Button>()->pressed = true; break;
        case WidgetKind::Slider: dragSlider(*hit.widget->getComponent<ui::Slider>(), px); break;
        case WidgetKind::ScrollView: press_.scroll = hit.widget->getComponent<ui::ScrollView>()->ref<ui::ScrollView>(); break;
        default: break;
    }
    refreshLooks();
}

void Input::uiPointerMove(glm::vec2 px) {
    const glm::vec2 previous = pointer_;
    pointer_ = px;
    pointerPresent_ = true;
    engine::GameObject* widget = press_.widget.get();
    if (!pointerHeld_ || !widget) return;

    if (ui::ScrollView* view = press_.scroll.get()) {
        scrollBy(*view, px - previous);
        return;
    }
    if (press_.kind == WidgetKind::Slider) {
        if (auto* slider = widget->getComponent<ui::Slider>()) dragSlider(*slider, px);
        return;
    }
    // A press on a button inside a list becomes a scroll once it travels: the
    // player meant to move the list, not to click.
    if (ui::ScrollView* view = scrollViewAbove(widget->parent());
        view && glm::length(px - press_.start) > kDragThreshold) {
        if (auto* button = widget->getComponent<ui::Button>()) button->pressed = false;
        press_.scroll = view->ref<ui::ScrollView>();
        scrollBy(*view, px - press_.start);
        return;
    }
    // A pressed button looks pressed only while the pointer is still over it.
    if (auto* button = widget->getComponent<ui::Button>(); button && press_.kind == WidgetKind::Button)
        button->pressed = hitAt(px).widget == widget;
}

void Input::uiPointerUp(glm::vec2 px) {
    pointer_ = px;
    if (!pointerHeld_) return;
    pointerHeld_ = false;
    const Press press = press_;
    press_ = {};
    engine::GameObject* widget = press.widget.get();
    if (widget) {
        if (auto* button = widget->getComponent<ui::Button>()) button->pressed = false;
        // Released over what it pressed, and not turned into a scroll: a click.
        if (!press.scroll && hitAt(px).widget == widget) activate(*widget, press.kind);
    }
    refreshLooks();
}

void Input::cancelPress() {
    if (engine::GameObject* widget = press_.widget.get())
        if (auto* button = widget->getComponent<ui::Button>()) button->pressed = false;
    press_ = {};
    pointerHeld_ = false;
}

void Input::activate(engine::GameObject& widget, WidgetKind kind) {
    switch (kind) {
        case WidgetKind::Button: widget.getComponent<ui::Button>()->click(); break;
        case WidgetKind::Toggle: {
            auto* toggle = widget.getComponent<ui::Toggle>();
            toggle->setIsOn(!toggle->isOn());
            break;
        }
        case WidgetKind::InputField: beginEdit(*widget.getComponent<ui::InputField>()); break;
        default: break;
    }
}

void Input::dragSlider(ui::Slider& slider, glm::vec2 px) {
    const ui::Rect r = ui::screenRect(slider.gameObject(), screen_);
    if (r.w <= 0.0f) return;
    const float t = std::clamp((px.x - r.x) / r.w, 0.0f, 1.0f);
    slider.setValue(slider.minValue + t * (slider.maxValue - slider.minValue));
}

// Content follows the pointer: dragging up shows what lies further down
// (1 is the top), dragging right shows what lies further left (0 is the left).
void Input::scrollBy(ui::ScrollView& view, glm::vec2 deltaPx) {
    const ui::Canvas* canvas = ui::canvasOf(view.gameObject());
    const float scale = canvas ? ui::canvasScale(*canvas, screen_) : 1.0f;
    const ui::Rect r = ui::screenRect(view.gameObject(), screen_);
    const glm::vec2 overflow = view.contentSize - glm::vec2(r.w, r.h) / scale;  // canvas units
    const glm::vec2 delta = glm::vec2(deltaPx.x, -deltaPx.y) / scale;           // y up
    glm::vec2 p = view.normalizedPosition();
    if (view.horizontal && overflow.x > 0.0f) p.x -= delta.x / overflow.x;
    if (view.vertical && overflow.y > 0.0f) p.y -= delta.y / overflow.y;
    view.setNormalizedPosition(p);
}

void Input::wheel(float notches) {
    if (notches == 0.0f) return;
    ui::ScrollView* view = scrollViewAbove(hitAt(pointer_).target);
    if (!view) return;
    const ui::Canvas* canvas = ui::canvasOf(view->gameObject());
    const float scale = canvas ? ui::canvasScale(*canvas, screen_) : 1.0f;
    // The wheel moves content the way dragging it down would, a step per notch;
    // a list that only scrolls sideways takes the wheel sideways.
    const float px = notches * kWheelStep * scale;
    if (view->vertical) scrollBy(*view, {0.0f, px});
    else if (view->horizontal) scrollBy(*view, {px, 0.0f});
}

}  // namespace input
