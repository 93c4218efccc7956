#pragma once
// One offscreen window and renderer for a whole benchmark run, made on first
// use; `error` says why there is none (no GL here).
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
        out.window = render::Window::create(render::WindowMode::Offscreen, &out.error);
        if (out.window) out.renderer = render::Renderer::create(&out.error);
        return out;
    }();
    return s;
}

}  // namespace bench
