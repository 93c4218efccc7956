/*
 * Runs one ImGui context on the game's window, from start-up through events and frames to
 * shutdown. begin() opens a frame, and end() draws the panels, closes the frame and sends the
 * result to GL. The frameOpen_ flag pairs the two, so a repeated begin() or a stray end() does
 * nothing. ImGui works on one global current context, so the methods that call it make this
 * layer's context current first.
 */
#include "platform/render/ImGuiLayer.h"

#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include "platform/render/Window.h"

#include <filesystem>

namespace render {

namespace {
constexpr const char* kButtonFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf";
constexpr float kButtonFontPixels = 48.0f;
}  // namespace

std::unique_ptr<ImGuiLayer> ImGuiLayer::create(Window& window, std::string* error) {
    std::unique_ptr<ImGuiLayer> layer(new ImGuiLayer());
    IMGUI_CHECKVERSION();
    layer->context_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(layer->context_);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // panel layout is not worth a file in the working folder
    ImGui::StyleColorsDark();
    // ImGui's own font for the panels, and the skin's button font: a bold face
    // at a size big buttons scale down from without blurring.
    io.Fonts->AddFontDefault();
    if (std::error_code ec; std::filesystem::exists(kButtonFontFile, ec))
        layer->ownPanels_.buttonFont = io.Fonts->AddFontFromFileTTF(kButtonFontFile, kButtonFontPixels);
    // The two flags record how far start-up got. On failure the layer is destroyed on return, and
    // its destructor shuts down only the backends that started.
    layer->platformReady_ = ImGui_ImplSDL2_InitForOpenGL(window.sdlWindow(), window.glContext());
    layer->rendererReady_ = layer->platformReady_ && ImGui_ImplOpenGL3_Init(window.gles() ? "#version 300 es" : "#version 330");
    if (!layer->rendererReady_) {
        if (error) *error = "cannot start the ImGui backends";
        return nullptr;
    }
    return layer;
}

ImGuiLayer::~ImGuiLayer() {
    if (!context_) return;
    ImGui::SetCurrentContext(context_);
    // An open frame is ended without rendering, then the backends go in reverse order of their
    // start, while the context holding their state still exists.
    if (frameOpen_) ImGui::EndFrame();
    if (rendererReady_) ImGui_ImplOpenGL3_Shutdown();
    if (platformReady_) ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext(context_);
}

bool ImGuiLayer::processEvent(const SDL_Event& e) {
    if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F1) {
        // Key repeats are swallowed without effect, so holding F1 toggles once.
        if (!e.key.repeat) toggle();
        return true;
    }
    ImGui::SetCurrentContext(context_);
    // ImGui is fed even while hidden, so its mouse and key state is current when the overlay comes
    // back.
    ImGui_ImplSDL2_ProcessEvent(&e);
    if (!enabled_) return false;
    const ImGuiIO& io = ImGui::GetIO();
    switch (e.type) {
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEWHEEL: return io.WantCaptureMouse;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_TEXTINPUT: return io.WantCaptureKeyboard;
        default: return false;
    }
}

void ImGuiLayer::begin() {
    ImGui::SetCurrentContext(context_);
    if (frameOpen_) return;
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    frameOpen_ = true;
}

void ImGuiLayer::end() {
    if (!frameOpen_) return;
    ImGui::SetCurrentContext(context_);
    if (enabled_) panels_->draw();
    // Render() also closes the frame, so it runs when hidden too; only the panels and the GL
    // drawing are skipped.
    ImGui::Render();
    frameOpen_ = false;
    if (enabled_) ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void ImGuiLayer::redraw() {
    if (!enabled_ || !context_) return;
    ImGui::SetCurrentContext(context_);
    // NewFrame() invalidates the draw data, so between begin() and end() there is nothing to
    // repeat.
    if (ImDrawData* data = ImGui::GetDrawData(); data && data->Valid) ImGui_ImplOpenGL3_RenderDrawData(data);
}

}  // namespace render
