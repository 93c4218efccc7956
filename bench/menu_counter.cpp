// A menu whose score counter changes every frame: a title, six buttons with
// labels, a wrapped hint and the counter, drawn by the game's renderer on the
// offscreen context (Mesa's llvmpipe), each frame ending with glFinish.
//
//   frame_ms            the main thread's cost of one frame: the engine's step,
//                       the draw and glFinish
//   ui_draw_calls       the UI's draw calls in a frame
//   textures_created    GL textures made per frame (glGenTextures)
//   texture_uploads     whole or partial texture uploads per frame
//                       (glTexImage2D and glTexSubImage2D)
//
// The GL calls are counted by wrapping libepoxy's entry points, so the
// figures do not depend on how the renderer keeps its text.
//
// On the test build (Debug, sanitizers, a loaded 15-core machine), with a
// picture per string: 18 UI draw calls, 1.6 textures made and uploaded per
// frame, 6.7 ms of main-thread CPU; drawn from glyph pages: 1 draw call, no
// textures made or uploaded, 1.7 ms.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <memory>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/render/Renderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"
#include "OffscreenScreen.h"

namespace {

using Clock = std::chrono::steady_clock;

long gGenerated = 0, gUploads = 0;
PFNGLGENTEXTURESPROC gRealGen = nullptr;
PFNGLTEXIMAGE2DPROC gRealImage = nullptr;
PFNGLTEXSUBIMAGE2DPROC gRealSubImage = nullptr;

void countingGen(GLsizei n, GLuint* ids) {
    gGenerated += n;
    gRealGen(n, ids);
}
void countingImage(GLenum target, GLint level, GLint internal, GLsizei w, GLsizei h, GLint border, GLenum format,
                   GLenum type, const void* pixels) {
    ++gUploads;
    gRealImage(target, level, internal, w, h, border, format, type, pixels);
}
void countingSubImage(GLenum target, GLint level, GLint x, GLint y, GLsizei w, GLsizei h, GLenum format, GLenum type,
                      const void* pixels) {
    ++gUploads;
    gRealSubImage(target, level, x, y, w, h, format, type, pixels);
}

// Resolves the real entry points first (the epoxy pointers start at resolver
// stubs), then puts the counters in front of them.
void wrapTextureCalls() {
    if (gRealGen) return;
    GLuint probe = 0;
    glGenTextures(1, &probe);
    glBindTexture(GL_TEXTURE_2D, probe);
    const std::uint32_t pixel = 0;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &pixel);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &pixel);
    glDeleteTextures(1, &probe);
    gRealGen = epoxy_glGenTextures;
    gRealImage = epoxy_glTexImage2D;
    gRealSubImage = epoxy_glTexSubImage2D;
    epoxy_glGenTextures = countingGen;
    epoxy_glTexImage2D = countingImage;
    epoxy_glTexSubImage2D = countingSubImage;
}

engine::GameObject& place(engine::World& world, engine::GameObject& parent, const char* name, glm::vec2 anchor,
                          glm::vec2 position, glm::vec2 box) {
    auto& o = world.create(name, &parent);
    o.addComponent<ui::RectTransform>().place(anchor, position, box);
    return o;
}

ui::Text& label(engine::World& world, engine::GameObject& parent, const std::string& words, float size, bool outline) {
    auto& o = world.create("Label", &parent);
    o.addComponent<ui::RectTransform>().stretch();
    auto& t = o.addComponent<ui::Text>();
    t.text = words;
    t.fontSize = size;
    t.bold = true;
    t.outline = outline;
    t.color = {1.0f, 1.0f, 1.0f, 1.0f};
    return t;
}

void BM_MenuWithAChangingCounter(benchmark::State& state) {
    bench::Screen& s = bench::screen();
    if (!s.renderer) return state.SkipWithError(s.error.c_str());
    auto e = std::make_unique<engine::Engine>(engine::EngineOptions::inMemory(3));
    engine::World& w = e->world();
    auto& canvas = w.create("Canvas");
    canvas.addComponent<ui::Canvas>();
    canvas.addComponent<ui::RectTransform>().stretch();
    auto& backdrop = place(w, canvas, "Backdrop", {0.5f, 0.5f}, {0, 0}, {1280, 720});
    backdrop.addComponent<ui::Image>().color = {0.10f, 0.12f, 0.18f, 1.0f};
    label(w, place(w, canvas, "Title", {0.5f, 1.0f}, {0, -70}, {900, 110}), "IRON RING", 84.0f, true);
    const char* names[] = {"CAREER", "ENDLESS", "VERSUS", "TRAINING", "CARDS", "SETTINGS"};
    for (int i = 0; i < 6; ++i) {
        auto& b = place(w, canvas, names[i], {0.5f, 0.5f}, {(i % 2 ? 170.0f : -170.0f), 120.0f - 90.0f * (i / 2)}, {300, 70});
        auto& image = b.addComponent<ui::Image>();
        image.color = {0.85f, 0.30f, 0.12f, 1.0f};
        image.cornerRadius = 14.0f;
        b.addComponent<ui::Button>();
        label(w, b, names[i], 34.0f, false);
    }
    ui::Text& hint = label(w, place(w, canvas, "Hint", {0.5f, 0.0f}, {0, 120}, {700, 90}),
                           "Tap a mode to start; your best score is kept for the next time you play.", 24.0f, false);
    hint.bold = false;
    ui::Text& counter = label(w, place(w, canvas, "Counter", {1.0f, 1.0f}, {-160, -40}, {300, 60}), "0", 40.0f, true);

    const glm::ivec2 size = s.window->drawableSize();
    long frame = 0;
    auto oneFrame = [&] {
        counter.text = "SCORE " + std::to_string(100000 + frame * 7);
        ++frame;
        e->step(1.0f / 60.0f);
        s.window->beginFrame();
        s.renderer->render(w, size);
        glFinish();
    };
    wrapTextureCalls();
    for (int i = 0; i < 30; ++i) oneFrame();  // the static labels are made here, not in the timed frames
    gGenerated = gUploads = 0;
    double ms = 0.0;
    int draws = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        oneFrame();
        ms += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        draws = s.renderer->stats().uiDraws;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["frame_ms"] = ms / n;
    state.counters["ui_draw_calls"] = draws;
    state.counters["textures_created"] = static_cast<double>(gGenerated) / n;
    state.counters["texture_uploads"] = static_cast<double>(gUploads) / n;
}
BENCHMARK(BM_MenuWithAChangingCounter)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
