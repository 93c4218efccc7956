#pragma once
// One offscreen window and renderer for a whole benchmark run, made on first
// use; `error` says why there is none (no GL here). It draws as a player's
// window does on this machine: without multisampling on a software rasteriser.
#include <memory>
#include <string>

#include "platform/render/Renderer.h"
#include "platform/render/Window.h"

namespace bench {

struct Screen {
    std::unique_ptr<render::Window> window;
    std::unique_ptr<render::Renderer> renderer;
    std::string error;
};

inline Screen& screen() {
    static Screen s = [] {
        Screen out;
        render::WindowOptions options;
        options.dropSamplesInSoftware = true;
        out.window = render::Window::create(render::WindowMode::Offscreen, &out.error, options);
        if (out.window) out.renderer = render::Renderer::create(&out.error);
        return out;
    }();
    return s;
}

}  // namespace bench
