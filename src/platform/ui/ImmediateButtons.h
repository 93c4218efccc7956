#pragma once
// Buttons drawn immediate-mode (in the developer overlay) rather than kept as
// widgets in the scene. Their owner lists each one here, by class and
// operation as a widget's binding names it, while it draws them; tools and
// the automation driver press them by that name, also in runs that draw no
// overlay at all. Reached as engine.service<ui::ImmediateButtons>().
#include <functional>
#include <string>
#include <vector>

namespace engine { class Engine; }

namespace ui {

class ImmediateButtons {
public:
    ImmediateButtons() = default;
    explicit ImmediateButtons(engine::Engine&) {}

    struct Button {
        const void* owner = nullptr;
        std::string className;
        std::string operation;
        std::string label;
        std::function<void()> press;
    };

    void add(Button button) { buttons_.push_back(std::move(button)); }
    // Every button of that owner goes.
    void removeOwner(const void* owner);
    // The latest listed button bound to className.operation (any class when
    // className is empty), or none.
    const Button* find(const std::string& className, const std::string& operation) const;
    const std::vector<Button>& buttons() const { return buttons_; }

private:
    std::vector<Button> buttons_;
};

}  // namespace ui
