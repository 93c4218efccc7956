#pragma once
// An ImGui context without a window or renderer: enough to run panel code
// through whole frames in a unit test.
#include <functional>

#include <imgui.h>

namespace render::test {

class BareImGui {
public:
    BareImGui() : context_(ImGui::CreateContext()) {
        ImGui::SetCurrentContext(context_);
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        io.DisplaySize = ImVec2(1280, 720);
        io.DeltaTime = 1.0f / 60.0f;
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    }
    ~BareImGui() { ImGui::DestroyContext(context_); }
    BareImGui(const BareImGui&) = delete;
    BareImGui& operator=(const BareImGui&) = delete;

    void frame(const std::function<void()>& body) {
        ImGui::SetCurrentContext(context_);
        ImGui::NewFrame();
        body();
        ImGui::Render();
    }

private:
    ImGuiContext* context_;
};

}  // namespace render::test
