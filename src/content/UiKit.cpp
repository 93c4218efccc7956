/*
 * Builds interface objects from code. Helpers that take a Box create a child in the parent's
 * world, give it a RectTransform through `place`, then add any widget component; buttons and
 * dialog bodies are composed from such pieces. The canvas functions instead equip the object
 * passed in. Helpers return either the object or its widget component, so callers can go on
 * setting fields the parameters don't cover.
 */
#include "content/UiKit.h"

#include "platform/engine/World.h"
#include "platform/ui/RectTransform.h"

namespace content::kit {

static ui::RectTransform& place(engine::GameObject& o, const Box& b) {
    auto& rt = o.addComponent<ui::RectTransform>();
    rt.place(b.anchor, b.position, b.size);
    rt.pivot = b.pivot;
    return rt;
}

// Adds the components to `root` itself rather than to a new child, and returns that same object.
engine::GameObject& canvas(engine::GameObject& root, int sortingOrder) {
    auto& c = root.addComponent<ui::Canvas>();
    c.sortingOrder = sortingOrder;
    root.addComponent<ui::RectTransform>().stretch();
    return root;
}

engine::GameObject& dialogCanvas(engine::GameObject& root, int sortingOrder) {
    canvas(root, sortingOrder);
    root.getComponent<ui::Canvas>()->dialog = true;
    return root;
}

engine::GameObject& rect(engine::GameObject& parent, const std::string& name, const Box& box) {
    auto& o = parent.world().create(name, &parent);
    place(o, box);
    return o;
}

// Stretches over whatever parent it gets, so it covers the screen only if the parent does.
engine::GameObject& fill(engine::GameObject& parent, const std::string& name) {
    auto& o = parent.world().create(name, &parent);
    o.addComponent<ui::RectTransform>().stretch();
    return o;
}

engine::GameObject& panel(engine::GameObject& parent, const std::string& name, const Box& box, glm::vec4 color,
                          float radius) {
    auto& o = rect(parent, name, box);
    auto& img = o.addComponent<ui::Image>();
    img.color = color;
    img.cornerRadius = radius;
    return o;
}

// Returns the component, not its object, so callers can set extras such as `outline`; the object
// is reached through `gameObject()`.
ui::Text& text(engine::GameObject& parent, const std::string& name, const Box& box, const std::string& value,
               float size, glm::vec4 color, ui::TextAlign align, bool bold) {
    auto& o = rect(parent, name, box);
    auto& t = o.addComponent<ui::Text>();
    t.text = value;
    t.fontSize = size;
    t.color = color;
    t.alignment = align;
    t.bold = bold;
    return t;
}

ui::Image& image(engine::GameObject& parent, const std::string& name, const Box& box, glm::vec4 color) {
    auto& o = rect(parent, name, box);
    auto& img = o.addComponent<ui::Image>();
    img.color = color;
    return img;
}

ui::Button& button(engine::GameObject& parent, const std::string& name, const Box& box, const std::string& label,
                   const std::string& className, const std::string& operation, std::function<void()> call,
                   glm::vec4 color, float labelSize) {
    auto& o = rect(parent, name, box);
    auto& img = o.addComponent<ui::Image>();
    img.color = color;
    // Half the height makes fully round ends, capped at 16: a button 24 high gets radius 12, one
    // 60 high gets 16.
    img.cornerRadius = std::min(box.size.y * 0.5f, 16.0f);
    auto& b = o.addComponent<ui::Button>();
    b.onClick.bind(className, operation, std::move(call));
    if (!label.empty()) {
        auto& t = text(o, "Label", {{0.5f, 0.5f}, {0, 0}, box.size}, label, labelSize, kWhite,
                       ui::TextAlign::MiddleCenter, true);
        t.outline = true;
        // Replaces the fixed box given above, so the label follows the button's rect.
        t.gameObject().getComponent<ui::RectTransform>()->stretch(8, 0, 8, 0);
    }
    return b;
}

glm::vec4 roleColor(ButtonRole role) {
    switch (role) {
        case ButtonRole::Primary: return kGreen;
        case ButtonRole::Secondary: return kSecondarySlate;
        case ButtonRole::Close: break;
    }
    // Close lands here, and so would a value outside the enum, so every path returns a colour.
    return kCloseSlate;
}

ui::Button& button(engine::GameObject& parent, const std::string& name, const Box& box, const std::string& label,
                   const std::string& className, const std::string& operation, std::function<void()> call,
                   ButtonRole role, float labelSize) {
    return button(parent, name, box, label, className, operation, std::move(call), roleColor(role), labelSize);
}

ui::Toggle& toggle(engine::GameObject& parent, const std::string& name, const Box& box, const std::string& label,
                   const std::string& className, const std::string& operation, std::function<void(bool)> call) {
    auto& o = rect(parent, name, box);
    auto& t = o.addComponent<ui::Toggle>();
    t.onValueChanged.bind(className, operation, std::move(call));
    // Leaves a square as wide as the row is high, plus a gap of 10, free of text. A 300 by 40 box
    // puts the label's left edge, its pivot, at x = 50 with a width of 250. The box must be wider
    // than its height plus 10, or that width turns negative.
    text(o, "Label", {{0.0f, 0.5f}, {box.size.y + 10.0f, 0}, {box.size.x - box.size.y - 10.0f, box.size.y}, {0.0f, 0.5f}},
         label, 24.0f, kWhite, ui::TextAlign::MiddleLeft);
    return t;
}

ui::InputField& inputField(engine::GameObject& parent, const std::string& name, const Box& box,
                           const std::string& placeholder, int characterLimit) {
    auto& o = rect(parent, name, box);
    auto& img = o.addComponent<ui::Image>();
    img.color = {0.96f, 0.96f, 0.98f, 1.0f};
    img.cornerRadius = 10.0f;
    auto& f = o.addComponent<ui::InputField>();
    f.placeholder = placeholder;
    f.characterLimit = characterLimit;
    return f;
}

engine::GameObject& shade(engine::GameObject& parent) {
    auto& o = fill(parent, "Shade");
    o.addComponent<ui::Image>().color = kDialogShade;
    // Only the parent itself is asked for a canvas; without one the shade is still made and no
    // flag is set.
    if (auto* c = parent.getComponent<ui::Canvas>()) c->dialog = true;
    return o;
}

engine::GameObject& dialogBody(engine::GameObject& parent, const std::string& name, glm::vec2 size,
                               const std::string& heading, glm::vec4 trim) {
    auto& body = panel(parent, name, {{0.5f, 0.5f}, {0, 0}, size}, kDialogFill, 26);
    // Offsets run down from the top edge: the trim covers 2 to 10 units below it and the title 28
    // to 88, so content under a heading has to start below 88.
    panel(body, "Trim", {{0.5f, 1}, {0, -6}, {size.x - 40, 8}}, trim, 4);
    if (!heading.empty())
        text(body, "Title", {{0.5f, 1}, {0, -58}, {size.x - 120, 60}}, heading, 40, kGold, ui::TextAlign::MiddleCenter, true)
            .outline = true;
    return body;
}

engine::GameObject& hintArrow(engine::GameObject& parent, const std::string& name, const Box& box) {
    auto& o = rect(parent, name, box);
    auto& t = o.addComponent<ui::Text>();
    t.text = "\xE2\x96\xBC";  // a down-pointing triangle
    // The glyph is sized by the box's height alone.
    t.fontSize = box.size.y;
    t.color = kGold;
    t.outline = true;
    return o;
}

}  // namespace content::kit
