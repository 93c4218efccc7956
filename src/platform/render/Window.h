#pragma once
// The game's window and GL context. Windowed: a resizable desktop window with
// vsync. Offscreen: SDL's offscreen video driver (EGL on Mesa's llvmpipe, no
// display needed) with a hidden window, drawing into a framebuffer of the
// window's size, for screenshots in tests. Headless runs create no window.
// Events are the caller's: it polls SDL and calls toggleFullscreen() on F11.
#include <chrono>
#include <memory>
#include <string>

#include <SDL.h>
#include <glm/glm.hpp>

#include "platform/render/Framebuffer.h"

namespace render {

enum class WindowMode { Windowed, Offscreen };

struct WindowOptions {
    std::string title = "Iron Ring";
    glm::ivec2 size{1280, 720};
    bool vsync = true;
    int samples = 4;  // multisampling; falls back to none when refused
    // Draw without multisampling on a software rasteriser (Mesa's llvmpipe on
    // a machine without a GPU): there a 1280x720 bout frame takes about 22 ms
    // with 4 samples and 13 ms without, so 60 frames a second need it off.
    // For a window a player plays in; pictures nobody waits for keep theirs.
    bool dropSamplesInSoftware = false;
};

// Whether a GL_RENDERER string names a rasteriser that runs on the CPU.
bool isSoftwareRasteriser(const char* renderer);

// How long a window waits after showing a frame that came `sinceLast` after
// the one before, on a display showing one every `period`. A frame more than
// a millisecond early means the swap did not wait for the display (no vsync
// there: Xvfb, or switched off in the driver), and it waits out the rest;
// otherwise, vsync's own small wobble or a slow frame, it goes straight on.
std::chrono::nanoseconds displayWait(std::chrono::nanoseconds sinceLast, std::chrono::nanoseconds period);

class Window {
public:
    // None, with the reason in `error`, when there is no display or no usable GL.
    static std::unique_ptr<Window> create(WindowMode mode, std::string* error, const WindowOptions& options = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    WindowMode mode() const { return mode_; }
    // Pixels to draw: the window's drawable size, or the offscreen framebuffer's.
    glm::ivec2 drawableSize() const;
    // Binds where the frame is drawn and sets the viewport to all of it.
    void beginFrame();
    // Shows the frame (a no-op offscreen, where the picture stays readable),
    // at most at the display's pace when vsync is asked for.
    void present();
    void toggleFullscreen();
    bool fullscreen() const;

    SDL_Window* sdlWindow() const { return window_; }
    SDL_GLContext glContext() const { return context_; }
    Uint32 id() const { return SDL_GetWindowID(window_); }
    // True for a GLES context (phones), false for desktop GL.
    bool gles() const { return gles_; }
    // The GL draws on the CPU (see WindowOptions::dropSamplesInSoftware).
    bool software() const { return software_; }
    // The samples per pixel of what the frame is drawn into.
    int samples() const;

private:
    Window() = default;
    bool open(WindowMode mode, const WindowOptions& options, std::string* error);
    bool createContext(const WindowOptions& options, Uint32 flags, int samples, std::string* error);
    void destroyContext();

    WindowMode mode_ = WindowMode::Windowed;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool videoStarted_ = false;
    bool gles_ = false;
    bool software_ = false;
    int windowSamples_ = 0;
    bool vsync_ = false;
    std::chrono::steady_clock::time_point lastPresent_{};
    std::unique_ptr<Framebuffer> offscreen_;
};

}  // namespace render
