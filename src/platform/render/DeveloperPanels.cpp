#include "platform/render/DeveloperPanels.h"

#include <algorithm>

#include <imgui.h>

namespace render {

void DeveloperPanels::add(const std::string& name, std::function<void()> draw, bool open) {
    if (Panel* p = find(name)) {
        p->draw = std::move(draw);
        return;
    }
    panels_.push_back({name, std::move(draw), open});
}

void DeveloperPanels::remove(const std::string& name) {
    std::erase_if(panels_, [&](const Panel& p) { return p.name == name; });
}

DeveloperPanels::Panel* DeveloperPanels::find(const std::string& name) {
    auto it = std::find_if(panels_.begin(), panels_.end(), [&](const Panel& p) { return p.name == name; });
    return it == panels_.end() ? nullptr : &*it;
}

void DeveloperPanels::draw() {
    if (ImGui::BeginMainMenuBar()) {
        if (ImGui::BeginMenu("Panels")) {
            for (auto& p : panels_) ImGui::MenuItem(p.name.c_str(), nullptr, &p.open);
            ImGui::EndMenu();
        }
        ImGui::TextDisabled("F1 hides");
        ImGui::EndMainMenuBar();
    }
    // Panels may come and go while drawing: walk a copy of the names, and
    // look each one up again before and after its turn.
    std::vector<std::string> names;
    for (const auto& p : panels_)
        if (p.open) names.push_back(p.name);
    for (const auto& name : names) {
        const Panel* p = find(name);
        if (!p || !p->open) continue;
        auto drawPanel = p->draw;  // a copy: the panel may replace itself
        bool open = true;
        ImGui::SetNextWindowSize(ImVec2(360, 260), ImGuiCond_FirstUseEver);
        if (ImGui::Begin(name.c_str(), &open) && drawPanel) drawPanel();
        ImGui::End();
        if (Panel* after = find(name); after && !open) after->open = false;
    }
}

}  // namespace render
