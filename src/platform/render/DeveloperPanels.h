#pragma once
// The developer overlay's panels: each a name and a function that fills an
// ImGui window of that name. Any part of the game adds its own panel here
// (through engine.service<render::DeveloperPanels>()) without touching the
// overlay; the overlay draws the menu bar and the open panels while it shows.
// Runs without a window keep the registry but never draw it.
#include <functional>
#include <string>
#include <vector>

namespace engine { class Engine; }
struct ImFont;

namespace render {

class DeveloperPanels {
public:
    DeveloperPanels() = default;
    explicit DeveloperPanels(engine::Engine&) {}

    struct Panel {
        std::string name;
        std::function<void()> draw;
        bool open = true;
    };

    // Adding a name again replaces its function and keeps where it was and
    // whether it was open.
    void add(const std::string& name, std::function<void()> draw, bool open = true);
    void remove(const std::string& name);
    const std::vector<Panel>& panels() const { return panels_; }
    Panel* find(const std::string& name);

    // The "Panels" menu and one window per open panel; needs an ImGui frame.
    // A panel may add or remove panels while it draws.
    void draw();

    // The skin's button font: a large bold face the overlay loads for panels
    // that draw big buttons (scaled to the size they want), or none, when
    // only ImGui's own small font is there.
    ImFont* buttonFont = nullptr;

private:
    std::vector<Panel> panels_;
};

}  // namespace render
