#pragma once
// Building blocks for the game's menu templates: one look for every screen.
#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "platform/engine/GameObject.h"
#include "platform/ui/Widgets.h"

namespace content::kit {

// The palette of the menus.
inline constexpr glm::vec4 kPanel{0.06f, 0.08f, 0.13f, 0.86f};
inline constexpr glm::vec4 kPanelLight{0.13f, 0.16f, 0.24f, 0.92f};
inline constexpr glm::vec4 kAccent{0.95f, 0.55f, 0.12f, 1.0f};
inline constexpr glm::vec4 kAccentDark{0.72f, 0.16f, 0.10f, 1.0f};
inline constexpr glm::vec4 kGreen{0.20f, 0.68f, 0.32f, 1.0f};
inline constexpr glm::vec4 kBlue{0.18f, 0.42f, 0.86f, 1.0f};
inline constexpr glm::vec4 kGold{1.0f, 0.82f, 0.25f, 1.0f};
inline constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr glm::vec4 kMuted{0.70f, 0.74f, 0.82f, 1.0f};
// Dialogs: the dimmed screen behind them and their body, opaque so that
// nothing of the screen under it shows through the text.
inline constexpr glm::vec4 kDialogShade{0.0f, 0.0f, 0.0f, 0.6f};
inline constexpr glm::vec4 kDialogFill{0.10f, 0.12f, 0.19f, 1.0f};
// A dialog's other choices: a muted blue that reads as a button on the
// dialog's body without competing with its own action.
inline constexpr glm::vec4 kSecondarySlate{0.20f, 0.33f, 0.58f, 1.0f};
// A closing button: a grey slate a step lighter than the dialog's body.
inline constexpr glm::vec4 kCloseSlate{0.27f, 0.31f, 0.42f, 1.0f};

struct Box {
    glm::vec2 anchor{0.5f, 0.5f};
    glm::vec2 position{0.0f};
    glm::vec2 size{100.0f, 100.0f};
    glm::vec2 pivot{0.5f, 0.5f};
};

// A screen-space canvas filling the screen.
engine::GameObject& canvas(engine::GameObject& root, int sortingOrder = 0);
// The same for a dialog: while it is up the back key is its own (its back
// button, or nothing).
engine::GameObject& dialogCanvas(engine::GameObject& root, int sortingOrder);
// An empty rect.
engine::GameObject& rect(engine::GameObject& parent, const std::string& name, const Box& box);
// A full-screen rect under the parent.
engine::GameObject& fill(engine::GameObject& parent, const std::string& name);
engine::GameObject& panel(engine::GameObject& parent, const std::string& name, const Box& box,
                          glm::vec4 color = kPanel, float radius = 18.0f);
ui::Text& text(engine::GameObject& parent, const std::string& name, const Box& box, const std::string& value,
               float size = 28.0f, glm::vec4 color = kWhite, ui::TextAlign align = ui::TextAlign::MiddleCenter,
               bool bold = false);
ui::Image& image(engine::GameObject& parent, const std::string& name, const Box& box, glm::vec4 color = kWhite);
// A rounded button with a label, its click bound to ClassName.operation.
ui::Button& button(engine::GameObject& parent, const std::string& name, const Box& box, const std::string& label,
                   const std::string& className, const std::string& operation, std::function<void()> call,
                   glm::vec4 color = kAccent, float labelSize = 26.0f);

// What a dialog's button does, and so how it looks in every dialog: the one
// action the dialog is for (OK, CONTINUE, WATCH VIDEO), the other choices
// (LATER, MAIN MENU, BACK), and the button that only closes the dialog
// (CLOSE, DONE, the corner X).
enum class ButtonRole { Primary, Secondary, Close };
glm::vec4 roleColor(ButtonRole role);
ui::Button& button(engine::GameObject& parent, const std::string& name, const Box& box, const std::string& label,
                   const std::string& className, const std::string& operation, std::function<void()> call,
                   ButtonRole role, float labelSize = 26.0f);
ui::Toggle& toggle(engine::GameObject& parent, const std::string& name, const Box& box, const std::string& label,
                   const std::string& className, const std::string& operation, std::function<void(bool)> call);
ui::InputField& inputField(engine::GameObject& parent, const std::string& name, const Box& box,
                           const std::string& placeholder, int characterLimit);
// The screen dimmed behind a dialog; the canvas it dims from becomes a dialog's.
engine::GameObject& shade(engine::GameObject& parent);
// The body every dialog shares: an opaque dark panel centred on the screen,
// the accent trim along its top and, when given, a gold title under it.
engine::GameObject& dialogBody(engine::GameObject& parent, const std::string& name, glm::vec2 size,
                               const std::string& heading = "", glm::vec4 trim = kAccent);
// A bouncing hint arrow pointing down at something.
engine::GameObject& hintArrow(engine::GameObject& parent, const std::string& name, const Box& box);

}  // namespace content::kit
