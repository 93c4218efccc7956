/*
 * Opens an SDL video driver, a window and a GL context, and gives each frame a target to draw into
 * and a way to be shown. Creation tries context kinds until one works, then settles multisampling,
 * version and vsync before the window appears. From then on a frame runs from beginFrame(), which
 * binds the target, to present(), which swaps and may sleep. Whether offscreen_ is set decides the
 * path in both: a framebuffer of its own, or the window's.
 */
#include "platform/render/Window.h"

#include <cstring>
#include <thread>

#include <epoxy/gl.h>

namespace render {
namespace {

struct ContextKind {
    int profile, major, minor;
};
// Desktop GL 3.3 core first; GLES 3.0 where that is all there is.
constexpr ContextKind kContexts[] = {{SDL_GL_CONTEXT_PROFILE_CORE, 3, 3}, {SDL_GL_CONTEXT_PROFILE_ES, 3, 0}};

// SDL reads these attributes when it creates the window and the context, so this must run before
// both. The reset clears what an earlier attempt asked for.
void requestContext(const ContextKind& kind, int samples) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, kind.profile);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kind.major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kind.minor);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
}

}  // namespace

// At 60 Hz the period is about 16.7 ms: a frame 5 ms after the last waits 11.7 ms, one at 16 ms
// goes straight on.
std::chrono::nanoseconds displayWait(std::chrono::nanoseconds sinceLast, std::chrono::nanoseconds period) {
    if (sinceLast < std::chrono::nanoseconds::zero() || sinceLast + std::chrono::milliseconds(1) >= period)
        return std::chrono::nanoseconds::zero();
    return period - sinceLast;
}

// Looks for the name anywhere in the string, since drivers add details around it; the match is
// case-sensitive.
bool isSoftwareRasteriser(const char* renderer) {
    if (!renderer) return false;
    for (const char* name : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer", "SwiftShader"})
        if (std::strstr(renderer, name)) return true;
    return false;
}

// open() writes its reason without a null check, so it gets a local string and the caller may pass
// null. When it fails, the destructor releases whatever was already started.
std::unique_ptr<Window> Window::create(WindowMode mode, std::string* error, const WindowOptions& options) {
    std::unique_ptr<Window> w(new Window());
    std::string reason;
    if (!w->open(mode, options, &reason)) {
        if (error) *error = reason;
        return nullptr;
    }
    return w;
}

bool Window::open(WindowMode mode, const WindowOptions& options, std::string* error) {
    mode_ = mode;
    const bool offscreen = mode == WindowMode::Offscreen;
    // Once video runs, starting it again only adds a reference and ignores the driver hint, so
    // another driver already in use has to be refused here.
    if (offscreen && SDL_WasInit(SDL_INIT_VIDEO)) {
        const char* driver = SDL_GetCurrentVideoDriver();
        if (!driver || std::strcmp(driver, "offscreen") != 0) {
            *error = std::string("video already started with the ") + (driver ? driver : "unknown") + " driver";
            return false;
        }
    }
    // Override priority beats a driver chosen through the environment. The hint is reset right
    // after the start so that it does not steer a later one.
    if (offscreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    const int started = SDL_InitSubSystem(SDL_INIT_VIDEO);
    if (offscreen) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (started != 0) {
        *error = std::string("cannot start video: ") + SDL_GetError();
        return false;
    }
    // Set before any later failure can return, so the destructor gives back exactly the reference
    // taken here.
    videoStarted_ = true;
    if (!offscreen) {
        // With no display SDL falls back to its offscreen driver by itself: a
        // window nobody can see is no window for a player.
        const char* driver = SDL_GetCurrentVideoDriver();
        for (const char* invisible : {"offscreen", "dummy", "evdev"})
            if (driver && std::strcmp(driver, invisible) == 0) {
                *error = std::string("no display (SDL fell back to the ") + driver + " video driver)";
                return false;
            }
    }

    // Hidden until its context is settled: a window made again without
    // samples should not flash on the desktop.
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | (offscreen ? 0 : SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    // The offscreen picture is multisampled in its own framebuffer, not the window.
    int samples = options.samples;
    if (!createContext(options, flags, offscreen ? 0 : samples, error)) return false;
    software_ = isSoftwareRasteriser(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    // Zeroing samples also covers the offscreen framebuffer made below. A window's sample count is
    // fixed at creation, so one that got samples must be made again with a new context.
    if (software_ && options.dropSamplesInSoftware && samples > 0) {
        samples = 0;
        if (!offscreen && windowSamples_ > 0) {
            destroyContext();
            if (!createContext(options, flags, 0, error)) return false;
        }
    }
    gles_ = !epoxy_is_desktop_gl();
    // epoxy gives major times ten plus minor: 3.3 is 33, which the message splits back into 3 and
    // 3.
    const int version = epoxy_gl_version();
    if (version < (gles_ ? 30 : 33)) {
        *error = "OpenGL " + std::to_string(version / 10) + "." + std::to_string(version % 10) + " is too old";
        return false;
    }
    vsync_ = !offscreen && options.vsync;
    if (!offscreen && options.vsync) SDL_GL_SetSwapInterval(1);
    if (!offscreen && !options.vsync) SDL_GL_SetSwapInterval(0);
    if (offscreen) {
        offscreen_ = std::make_unique<Framebuffer>();
        if (!offscreen_->create(options.size, samples, error)) return false;
    } else {
        SDL_ShowWindow(window_);
    }
    beginFrame();
    return true;
}

// The first context kind the driver gives, with `samples` or, refused, none.
bool Window::createContext(const WindowOptions& options, Uint32 flags, int samples, std::string* error) {
    std::string lastError;
    for (const ContextKind& kind : kContexts) {
        // With 4 samples the order is core with 4, core with 0, ES with 4, ES with 0. Each try
        // needs a new window, as the pixel format belongs to it.
        for (int tried : {samples, 0}) {
            requestContext(kind, tried);
            window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.size.x,
                                       options.size.y, flags);
            if (window_) context_ = SDL_GL_CreateContext(window_);
            if (context_) {
                windowSamples_ = tried;
                SDL_GL_MakeCurrent(window_, context_);
                return true;
            }
            // Read before the window is destroyed, as later SDL calls may replace the message.
            lastError = SDL_GetError();
            if (window_) SDL_DestroyWindow(window_);
            window_ = nullptr;
            // When no samples were asked for, both entries are 0 and the second try would repeat
            // the first.
            if (tried == 0) break;
        }
    }
    *error = "cannot create an OpenGL 3.3 or GLES 3.0 context: " + lastError;
    return false;
}

void Window::destroyContext() {
    if (context_) {
        SDL_GL_MakeCurrent(window_, context_);
        // The framebuffer's GL objects must go while their context is current, before it is
        // deleted.
        offscreen_.reset();
        SDL_GL_DeleteContext(context_);
        context_ = nullptr;
    }
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
}

Window::~Window() {
    destroyContext();
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int Window::samples() const { return offscreen_ ? offscreen_->samples() : windowSamples_; }

glm::ivec2 Window::drawableSize() const {
    if (offscreen_) return offscreen_->size();
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

void Window::beginFrame() {
    if (offscreen_) {
        offscreen_->bind();
        return;
    }
    const glm::ivec2 size = drawableSize();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, size.x, size.y);
}

void Window::present() {
    if (offscreen_) {
        glFlush();
        return;
    }
    SDL_GL_SwapWindow(window_);
    if (!vsync_) return;
    using Clock = std::chrono::steady_clock;
    SDL_DisplayMode mode{};
    // Falls back to 60 when the display's rate is unknown or reported as 0, which also keeps the
    // division below valid.
    const int hz = SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate : 60;
    const auto period = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::duration<double>(1.0 / hz));
    const auto now = Clock::now();
    const auto wait = lastPresent_ == Clock::time_point{} ? std::chrono::nanoseconds::zero()
                                                           : displayWait(now - lastPresent_, period);
    if (wait > std::chrono::nanoseconds::zero()) std::this_thread::sleep_for(wait);
    // Stores the planned end of the wait, not the real wake-up time, so oversleeping shortens the
    // next wait instead of adding up.
    lastPresent_ = now + wait;
}

void Window::toggleFullscreen() {
    if (offscreen_) return;
    SDL_SetWindowFullscreen(window_, fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool Window::fullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

}  // namespace render
