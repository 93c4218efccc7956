#pragma once
// The UI widgets as components. They hold state and behaviour only; the
// renderer reads them to draw, and input (or the automation driver) calls
// their operations.
#include <algorithm>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Texture.h"
#include "platform/ui/Handler.h"

namespace ui {

enum class TextAlign { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// A typeface other than the default: a font file the renderer draws the text in.
struct Font {
    std::string file;
};

class Text : public engine::Component {
    IR_COMPONENT(Text)
public:
    std::string text;
    float fontSize = 28.0f;
    glm::vec4 color{1.0f};
    TextAlign alignment = TextAlign::MiddleCenter;
    bool bold = false;
    bool outline = false;  // a dark outline for text over pictures
    std::shared_ptr<const Font> font;  // none: the default sans, in the weight `bold` picks
};

class Image : public engine::Component {
    IR_COMPONENT(Image)
public:
    std::shared_ptr<render::Texture> sprite;  // none: a plain coloured box
    glm::vec4 color{1.0f};
    float fillAmount = 1.0f;  // horizontal fill for gauges, 0 to 1
    bool fillFromRight = false;  // the filled part hugs the right edge (the opponent's bars)
    bool preserveAspect = false;
    float cornerRadius = 0.0f;  // rounded boxes for panels and buttons
};

class RawImage : public engine::Component {
    IR_COMPONENT(RawImage)
public:
    std::shared_ptr<render::Texture> texture;
    glm::vec4 color{1.0f};
    glm::vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};  // x, y, w, h
};

// Fades and locks a whole branch of the UI at once.
class CanvasGroup : public engine::Component {
    IR_COMPONENT(CanvasGroup)
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};

// True when no CanvasGroup above the object makes it non-interactable.
inline bool groupsAllowInteraction(const engine::GameObject& o) {
    for (const engine::GameObject* p = &o; p; p = p->parent())
        if (auto* g = p->getComponent<CanvasGroup>(); g && (!g->interactable || !g->blocksRaycasts)) return false;
    return true;
}

class Button : public engine::Component {
    IR_COMPONENT(Button)
public:
    bool interactable = true;
    // Reached by arrows and the D-pad. The battle's pause button is not: there
    // those move the fighter and the pad's A kicks.
    bool navigable = true;
    // The back key (Escape, a pad's B, a phone's back) presses this button
    // while nothing covers it: a dialog's close, a screen's back, the main
    // menu's exit.
    bool backKey = false;
    Event<> onClick;

    bool isInteractable() const { return interactable && isActiveAndEnabled() && groupsAllowInteraction(gameObject()); }
    // Told of every click a button takes, before its handlers run: the game
    // hangs its click sound here. None by default.
    static inline void (*clickFeedback)(Button& clicked) = nullptr;
    // A press released over the button.
    void click() {
        if (!isInteractable()) return;
        if (clickFeedback) clickFeedback(*this);
        onClick.fire();
    }
    // Looks set by input for the renderer.
    bool hovered = false;
    bool pressed = false;
};

class Toggle : public engine::Component {
    IR_COMPONENT(Toggle)
public:
    bool interactable = true;
    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    // Told of every change a toggle takes, before its handlers run, as a
    // button's click is.
    static inline void (*changeFeedback)(Toggle& changed) = nullptr;
    void setIsOn(bool on) {
        if (on == isOn_) return;
        isOn_ = on;
        if (changeFeedback) changeFeedback(*this);
        onValueChanged.fire(on);
    }
    void setIsOnWithoutNotify(bool on) { isOn_ = on; }
    bool isInteractable() const { return interactable && isActiveAndEnabled() && groupsAllowInteraction(gameObject()); }

private:
    bool isOn_ = false;
};

class Slider : public engine::Component {
    IR_COMPONENT(Slider)
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    bool interactable = true;
    Event<float> onValueChanged;

    float value() const { return value_; }
    float normalizedValue() const { return maxValue > minValue ? (value_ - minValue) / (maxValue - minValue) : 0.0f; }
    void setValue(float v) {
        v = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
        if (wholeNumbers) v = std::round(v);
        if (v == value_) return;
        value_ = v;
        onValueChanged.fire(v);
    }
    void setValueWithoutNotify(float v) { value_ = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue)); }

private:
    float value_ = 0.0f;
};

class InputField : public engine::Component {
    IR_COMPONENT(InputField)
public:
    using TrackedAs = InputField;  // input looks for the focused field every frame without walking the scene
    std::string text;
    std::string placeholder;
    int characterLimit = 0;  // 0: no limit
    bool interactable = true;
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    bool focused() const { return focused_; }
    void focus() { focused_ = isInteractable(); }
    // Typing replaces the text (trimmed to the limit) and fires onValueChanged.
    void setText(const std::string& t) {
        text = characterLimit > 0 && static_cast<int>(t.size()) > characterLimit ? t.substr(0, characterLimit) : t;
        onValueChanged.fire(text);
    }
    void endEdit() {
        focused_ = false;
        onEndEdit.fire(text);
    }
    bool isInteractable() const { return interactable && isActiveAndEnabled() && groupsAllowInteraction(gameObject()); }

private:
    bool focused_ = false;
};

class ScrollView : public engine::Component {
    IR_COMPONENT(ScrollView)
public:
    bool horizontal = true;
    bool vertical = true;
    engine::Ref<engine::GameObject> content;  // the object that moves
    glm::vec2 contentSize{0.0f};              // canvas units; larger than the view to scroll

    glm::vec2 normalizedPosition() const { return position_; }
    void setNormalizedPosition(glm::vec2 p) { position_ = glm::clamp(p, glm::vec2(0.0f), glm::vec2(1.0f)); }
    float horizontalNormalizedPosition() const { return position_.x; }
    float verticalNormalizedPosition() const { return position_.y; }
    void setHorizontalNormalizedPosition(float x) { setNormalizedPosition({x, position_.y}); }
    void setVerticalNormalizedPosition(float y) { setNormalizedPosition({position_.x, y}); }

private:
    glm::vec2 position_{0.0f, 1.0f};  // starts at the top-left
};

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

// The root of a UI tree. With scaling on, the 1280×720 reference fits the screen.
class Canvas : public engine::Component {
    IR_COMPONENT(Canvas)
public:
    using TrackedAs = Canvas;  // the UI pass starts from the world's list of canvases
    static constexpr float kReferenceWidth = 1280.0f;
    static constexpr float kReferenceHeight = 720.0f;
    bool scaleWithScreenSize = true;
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    float planeDistance = 100.0f;
    int sortingOrder = 0;  // higher draws on top
    // A dialog's canvas: while it is the topmost dialog up, the back key is
    // its own. It presses the dialog's back button (its close or cancel),
    // or one on a canvas drawn over it; without one the key does nothing,
    // and never reaches the screen or the bout behind.
    bool dialog = false;
};

}  // namespace ui
