#include "app/WindowedRun.h"

#include <SDL.h>
#include <imgui.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <thread>

#include "app/Driver.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/DeveloperPanels.h"
#include "platform/render/ImGuiLayer.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screenshot.h"
#include "platform/render/Window.h"

namespace app {

namespace {

// Everything a frame on screen needs, created in order and destroyed in reverse
// (GL objects before their context, the sound device before SDL goes).
struct Presentation {
    engine::Engine& engine;
    std::unique_ptr<render::Window> window;
    std::unique_ptr<render::Renderer> renderer;
    std::unique_ptr<render::ImGuiLayer> imgui;
    bool quit = false;
    // Nobody looks at an offscreen frame until a screenshot is taken, and the
    // screenshot draws its own: offscreen runs skip drawing the frames between.
    bool drawEveryFrame = true;

    explicit Presentation(engine::Engine& e) : engine(e) {}
    ~Presentation() {
        imgui.reset();
        renderer.reset();
        window.reset();
    }

    glm::ivec2 size() const { return window->drawableSize(); }

    // SDL's events: window, keys for the window itself, then the game's input.
    void pollEvents() {
        auto& input = engine.service<input::Input>();
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (imgui && imgui->processEvent(e)) continue;
            switch (e.type) {
                case SDL_QUIT: quit = true; continue;
                case SDL_APP_WILLENTERBACKGROUND: pause(true); continue;
                case SDL_APP_DIDENTERFOREGROUND: pause(false); continue;
                case SDL_KEYDOWN:
                    if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) {
                        window->toggleFullscreen();
                        continue;
                    }
                    break;
                default: break;
            }
            input.handleEvent(e, glm::vec2(size()));
        }
        const glm::ivec2 s = size();
        engine.device().setScreenSize(s.x, s.y);
        input.setScreenSize(glm::vec2(s));
    }

    void pause(bool paused) {
        engine.setPaused(paused);
        if (auto* audio = engine.findService<audio::AudioSystem>()) audio->setAppPaused(paused);
    }

    void draw() {
        window->beginFrame();
        renderer->render(engine.world(), size());
    }

    // One frame: events, the game, the picture, the overlay.
    void frame(float dt) {
        pollEvents();
        if (imgui) imgui->begin();
        engine.step(dt);
        if (!drawEveryFrame) return;
        draw();
        if (imgui) imgui->end();
        window->present();
    }

    bool screenshot(const std::string& file) {
        draw();  // the back buffer is undefined after a swap: draw the frame again
        if (imgui) imgui->redraw();
        const bool ok = render::saveScreenshot(file);
        if (ok) engine.log().info("Screenshot saved to " + file);
        else engine.log().error("Could not save a screenshot to " + file);
        return ok;
    }
};

// The developers' overlay (F1): frame rate, scene and the latest log lines.
void addEnginePanel(render::DeveloperPanels& panels, engine::Engine& engine) {
    panels.add("Engine", [&engine] {
        ImGui::Text("Scene: %s", engine.scenes().activeName().c_str());
        ImGui::Text("Frame time: %.2f ms", 1000.0 * engine.time().unscaledDeltaTime());
        ImGui::Text("Components: %zu", engine.world().componentCount());
        ImGui::Text("Time scale: %.2f", engine.time().timeScale());
        ImGui::Separator();
        const auto& lines = engine.log().lines();
        for (std::size_t i = lines.size() > 12 ? lines.size() - 12 : 0; i < lines.size(); ++i)
            ImGui::TextWrapped("%s", lines[i].text.c_str());
    }, false);
}

// The sound the player would hear, into a file: SDL's disk driver writes the
// device's output as it is mixed (at the pace of a real device), and the
// audio system notes where in it each sound begins.
void recordSoundTo(engine::Engine& engine, const std::filesystem::path& file) {
    SDL_setenv("SDL_AUDIODRIVER", "disk", 1);
    SDL_setenv("SDL_DISKAUDIOFILE", file.string().c_str(), 1);
    auto& audio = engine.service<audio::AudioSystem>();
    if (!audio.openDevice()) {
        engine.log().error("Could not record the sound to " + file.string());
        return;
    }
    audio.logPlaysTo(file.string() + ".plays.tsv");
    engine.log().info("Recording the sound to " + file.string());
}

// A frame that first waits for the wall clock to reach its time, so the
// game plays at the speed its sound comes out.
std::function<void()> pacedFrame(Presentation& p) {
    using Clock = std::chrono::steady_clock;
    return [&p, begin = Clock::now(), frames = 0LL]() mutable {
        std::this_thread::sleep_until(begin + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(
                                                  static_cast<double>(frames) * Driver::kFrameSeconds)));
        ++frames;
        p.frame(Driver::kFrameSeconds);
    };
}

int runScript(Presentation& p, const std::filesystem::path& file, bool paced) {
    std::ifstream in(file);
    if (!in) {
        std::cerr << "The script " << file.string() << " could not be opened" << std::endl;
        return kUsageExitCode;
    }
    Driver driver(p.engine, std::cout, std::cerr);
    if (paced) driver.stepFrame = pacedFrame(p);
    else driver.stepFrame = [&p] { p.frame(Driver::kFrameSeconds); };
    driver.screenshotHook = [&p](const std::string& f) { return p.screenshot(f); };
    driver.hasWindow = true;
    return driver.run(in);
}

// Until the player closes the window (or the game quits, or a frame count or
// a screenshot time is reached). Offscreen runs use the fixed 1/60 s clock.
int runLoop(Presentation& p, const Options& options, bool offscreen) {
    auto& engine = p.engine;
    Uint64 last = SDL_GetPerformanceCounter();
    long long frames = 0;
    while (!p.quit && !engine.device().quitRequested()) {
        float dt = Driver::kFrameSeconds;
        if (!offscreen) {
            const Uint64 now = SDL_GetPerformanceCounter();
            dt = static_cast<float>(static_cast<double>(now - last) / static_cast<double>(SDL_GetPerformanceFrequency()));
            dt = std::min(dt, 0.1f);  // a stall (window drag, debugger) is not a leap in game time
            last = now;
        }
        p.frame(dt);
        ++frames;
        if (options.screenshotAfter && engine.time().unscaledTime() >= options.screenshotAfter->seconds)
            return p.screenshot(options.screenshotAfter->file.string()) ? 0 : 1;
        if (options.frames && frames >= *options.frames) break;
    }
    return 0;
}

}  // namespace

int runWindowed(engine::Engine& engine, const Options& options) {
    auto& log = engine.log();
    const auto mode = options.offscreen ? render::WindowMode::Offscreen : render::WindowMode::Windowed;
    std::string error;
    int code = 1;
    {
        Presentation p(engine);
        p.drawEveryFrame = !options.offscreen;
        render::WindowOptions windowOptions;
        if (options.windowSize) windowOptions.size = {options.windowSize->first, options.windowSize->second};
        // A player's window keeps its frame rate; offscreen pictures keep their edges.
        windowOptions.dropSamplesInSoftware = !options.offscreen;
        // A player's frames come at the display's pace; a script's as fast as they are drawn.
        windowOptions.vsync = !options.script;
        p.window = render::Window::create(mode, &error, windowOptions);
        if (!p.window) {
            log.error("Could not open a window: " + error + " (--offscreen or --headless run without a display)");
        } else if (!(p.renderer = render::Renderer::create(&error))) {
            log.error("Could not start the renderer: " + error);
        } else {
            SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
            if (p.window->software() && p.window->samples() == 0 && windowOptions.samples > 0)
                log.info("Drawing without multisampling: the OpenGL driver renders on the CPU");
            if (!options.offscreen) {
                p.imgui = render::ImGuiLayer::create(*p.window, &error);
                // The game's panels were added to the engine's registry as it registered.
                if (p.imgui) {
                    auto& panels = engine.service<render::DeveloperPanels>();
                    addEnginePanel(panels, engine);
                    p.imgui->usePanels(panels);
                    // Asked for the developer scene: its ad test buttons show from the start.
                    if (options.developerScene) p.imgui->setEnabled(true);
                }
                else log.warning("Developer overlay unavailable: " + error);
            }
            if (options.recordSound) recordSoundTo(engine, *options.recordSound);
            else if (!options.offscreen) engine.service<audio::AudioSystem>().openDevice();
            engine.service<input::Input>();
            const glm::ivec2 s = p.size();
            engine.device().setScreenSize(s.x, s.y);
            const bool paced = options.recordSound.has_value();
            if (engine.start())
                code = options.script ? runScript(p, *options.script, paced) : runLoop(p, options, options.offscreen && !paced);
            else log.error("The game could not start; the log above says why");
        }
        engine.shutdown();
        if (auto* audio = engine.findService<audio::AudioSystem>()) audio->closeDevice();
    }
    return code;
}

}  // namespace app
