#pragma once
// Rect layout of a widget inside its parent's rect: anchors (fractions of the
// parent), a pivot, an offset of the pivot from the anchors and a size delta,
// in canvas units of the 1280×720 reference. y grows upwards.
#include <glm/glm.hpp>

#include "platform/engine/Component.h"

namespace ui {

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;  // lower-left corner and size
    bool contains(glm::vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    glm::vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
};

class RectTransform : public engine::Component {
    IR_COMPONENT(RectTransform)
public:
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f, 100.0f};

    // A fixed-size box centred on a point of the parent (anchors together).
    void place(glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
        anchorMin = anchorMax = anchor;
        anchoredPosition = position;
        sizeDelta = size;
    }
    // Fills the parent, inset by the given margins.
    void stretch(float left = 0, float bottom = 0, float right = 0, float top = 0) {
        anchorMin = {0, 0};
        anchorMax = {1, 1};
        pivot = {0.5f, 0.5f};
        anchoredPosition = {(left - right) * 0.5f, (bottom - top) * 0.5f};
        sizeDelta = {-(left + right), -(bottom + top)};
    }

    Rect rectIn(const Rect& parent) const {
        const float ax0 = parent.x + parent.w * anchorMin.x, ax1 = parent.x + parent.w * anchorMax.x;
        const float ay0 = parent.y + parent.h * anchorMin.y, ay1 = parent.y + parent.h * anchorMax.y;
        const float w = (ax1 - ax0) + sizeDelta.x, h = (ay1 - ay0) + sizeDelta.y;
        const float px = ax0 + (ax1 - ax0) * pivot.x + anchoredPosition.x;
        const float py = ay0 + (ay1 - ay0) * pivot.y + anchoredPosition.y;
        return {px - w * pivot.x, py - h * pivot.y, w, h};
    }
};

}  // namespace ui
