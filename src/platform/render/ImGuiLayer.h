#pragma once
// The developer overlay: Dear ImGui on the game's window, drawing a registry
// of named panels (DeveloperPanels). F1 shows or hides the overlay; a menu bar
// lists the panels so each can be closed and reopened. Per frame: begin() before the game's UI
// code may call ImGui, end() after Renderer::render() draws the overlay on top.
// Destroy it before the window: it owns GL objects in the window's context.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

#include "platform/render/DeveloperPanels.h"

struct ImGuiContext;

namespace render {

class Window;

class ImGuiLayer {
public:
    // None, with the reason, when the ImGui backends cannot start.
    static std::unique_ptr<ImGuiLayer> create(Window& window, std::string* error);
    ~ImGuiLayer();
    ImGuiLayer(const ImGuiLayer&) = delete;
    ImGuiLayer& operator=(const ImGuiLayer&) = delete;

    // Feeds an event to ImGui. True when the overlay takes it (F1, or the
    // pointer or keyboard over a panel), so the game should ignore it.
    bool processEvent(const SDL_Event& event);
    void begin();
    void end();
    // Draws the last frame's overlay again (a screenshot redraws the game
    // after the frame was shown); nothing when it is hidden.
    void redraw();

    // The registry drawn: the layer's own until usePanels() points it at
    // another (the engine's, which the game fills). It must outlive the layer.
    void usePanels(DeveloperPanels& panels) {
        panels_ = &panels;
        panels_->buttonFont = ownPanels_.buttonFont;
    }
    DeveloperPanels& panels() { return *panels_; }
    // A panel's callback fills an ImGui window of that name while the overlay
    // shows; adding a name again replaces its callback.
    void addPanel(const std::string& name, std::function<void()> draw, bool open = true) {
        panels_->add(name, std::move(draw), open);
    }
    void removePanel(const std::string& name) { panels_->remove(name); }
    bool enabled() const { return enabled_; }
    void setEnabled(bool on) { enabled_ = on; }
    void toggle() { enabled_ = !enabled_; }

private:
    ImGuiLayer() = default;
    DeveloperPanels ownPanels_;
    DeveloperPanels* panels_ = &ownPanels_;
    bool enabled_ = false;
    bool frameOpen_ = false;
    bool platformReady_ = false;
    bool rendererReady_ = false;
    ImGuiContext* context_ = nullptr;
};

}  // namespace render
