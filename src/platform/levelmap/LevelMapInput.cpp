// Scrolling the map and its keys: drags and the wheel come through the view's
// scroll position, which the input service moves; flicks, paging, following
// the character and the keyboard highlight are the map's own.
#include <algorithm>
#include <cmath>

#include <SDL.h>

#include "platform/engine/Engine.h"
#include "platform/input/HitTest.h"
#include "platform/input/Input.h"
#include "platform/levelmap/LevelMap.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"

namespace levelmap {

namespace {

constexpr float kFirstRepeat = 0.42f;  // seconds a held arrow waits before it repeats
constexpr float kRepeat = 0.11f;
constexpr float kEase = 9.0f;          // how quickly the view eases to where it is sent, per second
constexpr float kFootRoom = 150.0f;    // what a level keeps clear below it in the view
constexpr float kHeadRoom = 270.0f;    // and above it: the header, the character, the play button

}  // namespace

float LevelMap::viewHeight() const {
    const ui::ScrollView* view = view_.get();
    if (!view) return ui::Canvas::kReferenceHeight;
    const glm::vec2 screen = engine().service<input::Input>().screenSize();
    const ui::Canvas* canvas = ui::canvasOf(view->gameObject());
    const float scale = canvas ? ui::canvasScale(*canvas, screen) : 1.0f;
    return ui::screenRect(view->gameObject(), screen).h / scale;
}

float LevelMap::maxScroll() const { return layout_ ? levelmap::maxScroll(layout_->height, viewHeight()) : 0.0f; }

void LevelMap::setScroll(float scroll) {
    scroll_ = std::clamp(scroll, 0.0f, maxScroll());
    flicking_ = hasTarget_ = false;
    velocity_ = 0.0f;
    applyScroll();
    paintVisibleGround();
}

void LevelMap::scrollToLevel(int level, bool animate) {
    if (!layout_ || !valid(level)) return;
    const float to = std::clamp(layout_->marker(level).y - viewHeight() * 0.4f, 0.0f, maxScroll());
    if (!animate) {
        setScroll(to);
        return;
    }
    target_ = to;
    hasTarget_ = true;
    flicking_ = false;
}

bool LevelMap::onScreen(int level) const {
    if (!layout_ || !valid(level)) return false;
    const float y = layout_->marker(level).y;
    return y - MapLayout::kMarkerRadius >= scroll_ && y + MapLayout::kMarkerRadius <= scroll_ + viewHeight();
}

// Sends the view to a level unless it already sits comfortably inside it.
void LevelMap::keepInView(int level) {
    if (!layout_ || !valid(level)) return;
    const float y = layout_->marker(level).y;
    const float from = hasTarget_ ? target_ : scroll_;
    if (y - kFootRoom >= from && y + kHeadRoom <= from + viewHeight()) return;
    scrollToLevel(level, true);
}

void LevelMap::followInput(float dt) {
    ui::ScrollView* view = view_.get();
    if (!view) return;
    auto& input = engine().service<input::Input>();
    const float moved = view->verticalNormalizedPosition() * maxScroll() - scroll_;
    const bool byInput = std::abs(view->verticalNormalizedPosition() - written_) > 1e-6f;
    if (input.pointerHeld()) {
        if (byInput) {
            if (!dragging_) {
                dragging_ = true;
                velocity_ = 0.0f;
                lastDragScroll_ = scroll_;
            }
            scroll_ += moved;
            flicking_ = hasTarget_ = false;
        }
        if (dragging_ && dt > 0.0f) {
            velocity_ = 0.5f * velocity_ + 0.5f * (scroll_ - lastDragScroll_) / dt;
            lastDragScroll_ = scroll_;
        }
        return;
    }
    if (dragging_) {
        // Let go while moving: the map carries on and slows down.
        dragging_ = false;
        flicking_ = std::abs(velocity_) > 60.0f;
    }
    if (byInput) {
        // The wheel: a step further from wherever the view was heading.
        target_ = std::clamp((hasTarget_ ? target_ : scroll_) + moved, 0.0f, maxScroll());
        hasTarget_ = true;
        flicking_ = false;
    }
}

void LevelMap::advanceScroll(float dt) {
    const float top = maxScroll();
    if (flicking_) {
        scroll_ += velocity_ * dt;
        velocity_ *= std::exp(-kFlickFriction * dt);
        if (std::abs(velocity_) < 20.0f || scroll_ <= 0.0f || scroll_ >= top) {
            flicking_ = false;
            velocity_ = 0.0f;
        }
    } else if (walking() && !dragging_) {
        // Keep the walking character in the middle band of the view.
        const float y = characterPosition().y, view = viewHeight();
        const float from = hasTarget_ ? target_ : scroll_;
        if (y < from + view * 0.25f || y > from + view * 0.6f) {
            target_ = std::clamp(y - view * 0.42f, 0.0f, top);
            hasTarget_ = true;
        }
    }
    if (hasTarget_ && !flicking_ && !dragging_) {
        scroll_ += (target_ - scroll_) * (1.0f - std::exp(-kEase * dt));
        if (std::abs(target_ - scroll_) < 0.5f) {
            scroll_ = target_;
            hasTarget_ = false;
        }
    }
    scroll_ = std::clamp(scroll_, 0.0f, top);
}

void LevelMap::applyScroll() {
    ui::ScrollView* view = view_.get();
    if (!view || !layout_) return;
    const float top = maxScroll();
    scroll_ = std::clamp(scroll_, 0.0f, top);
    if (engine::GameObject* content = content_.get())
        if (auto* rt = content->getComponent<ui::RectTransform>()) rt->anchoredPosition = {0.0f, -scroll_};
    view->contentSize = {MapLayout::kWidth, layout_->height};
    view->setVerticalNormalizedPosition(top > 0.0f ? scroll_ / top : 0.0f);
    written_ = view->verticalNormalizedPosition();
    cullOutOfView();
}

// Only what lies within a view's height below or above the view stays
// active; the rest waits switched off. Headless runs draw nothing and keep
// every object as built, so scripts see the whole map.
void LevelMap::cullOutOfView() {
    // Not before the first frame: what the game adds to the map wakes first.
    if (!drawsArt_ || !running_) return;
    const float margin = viewHeight();
    const float low = scroll_ - margin, high = scroll_ + viewHeight() + margin;
    for (const Culled& c : culled_) {
        engine::GameObject* o = c.object.get();
        if (!o) continue;
        const bool near = c.top >= low && c.bottom <= high;
        if (o->activeSelf() != near) o->setActive(near);
    }
}

// The map has the keys while the middle of its view is its own: no dialog covers it.
bool LevelMap::takesKeys() const {
    const ui::ScrollView* view = view_.get();
    if (!view || !isActiveAndEnabled()) return false;
    const glm::vec2 screen = engine().service<input::Input>().screenSize();
    const ui::Rect r = ui::screenRect(view->gameObject(), screen);
    const input::Hit hit = input::hitTest(world(), r.center(), screen);
    return hit.target && (hit.target == &gameObject() || hit.target->isDescendantOf(&gameObject()));
}

void LevelMap::stepHighlight(int direction) {
    if (!highlight_) {
        highlight_ = characterLevel();  // the first press shows where the highlight starts
    } else {
        for (int level = highlight_ + direction; valid(level); level += direction)
            if (!stars_->isLocked(level)) {
                highlight_ = level;
                break;
            }
    }
    keepInView(highlight_);
}

void LevelMap::handleKeys(float dt) {
    auto& in = engine().service<input::Input>();
    const int pressed = in.keyPressedThisFrame(SDLK_UP) || in.keyPressedThisFrame(SDLK_RIGHT)    ? 1
                        : in.keyPressedThisFrame(SDLK_DOWN) || in.keyPressedThisFrame(SDLK_LEFT) ? -1
                                                                                                   : 0;
    int held = in.keyHeld(SDLK_UP) || in.keyHeld(SDLK_RIGHT) ? 1 : in.keyHeld(SDLK_DOWN) || in.keyHeld(SDLK_LEFT) ? -1 : 0;
    if (!held) {
        const float v = in.axis("Vertical"), h = in.axis("Horizontal");
        held = v > 0.5f || h > 0.5f ? 1 : v < -0.5f || h < -0.5f ? -1 : 0;
    }
    const bool choose = in.keyPressedThisFrame(SDLK_RETURN) || in.keyPressedThisFrame(SDLK_KP_ENTER) ||
                        in.keyPressedThisFrame(SDLK_SPACE);
    const bool pageUp = in.keyPressedThisFrame(SDLK_PAGEUP) ||
                        in.gamepadButtonPressedThisFrame(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
    const bool pageDown = in.keyPressedThisFrame(SDLK_PAGEDOWN) ||
                          in.gamepadButtonPressedThisFrame(SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
    const bool home = in.keyPressedThisFrame(SDLK_HOME), end = in.keyPressedThisFrame(SDLK_END);
    if (!pressed && !held && !choose && !pageUp && !pageDown && !home && !end) {
        heldDirection_ = 0;
        return;
    }
    if (!takesKeys()) {
        heldDirection_ = 0;
        return;
    }
    in.setFocus(nullptr);  // the keys are the map's: no other button takes them meanwhile

    if (pressed || (held && held != heldDirection_)) {
        const int direction = pressed ? pressed : held;
        stepHighlight(direction);
        heldDirection_ = direction;
        heldFor_ = 0.0f;
        nextRepeat_ = kFirstRepeat;
    } else if (held) {
        heldFor_ += dt;
        if (heldFor_ >= nextRepeat_) {
            stepHighlight(held);
            nextRepeat_ += kRepeat;
        }
    } else {
        heldDirection_ = 0;
    }

    if (pageUp || pageDown || home || end) {
        const float page = viewHeight() * 0.8f;
        const float from = hasTarget_ ? target_ : scroll_;
        target_ = home ? 0.0f : end ? maxScroll() : std::clamp(from + (pageUp ? page : -page), 0.0f, maxScroll());
        hasTarget_ = true;
        flicking_ = false;
    }
    if (choose) {
        if (highlight_) {
            pick(highlight_);
        } else {
            highlight_ = characterLevel();  // as the arrows do, the first press shows where it is
            keepInView(highlight_);
        }
    }
}

}  // namespace levelmap
