// A 720p, 30 fps video ad playing full screen over the main menu: what the
// main thread spends per 60 Hz frame with it, against the same menu without
// it. Frames are paced to the wall clock (the decoder works in real time on
// its own thread); the figure is the main thread's busy time per frame only.
// The clip is made with FFmpeg's encoder when the benchmark starts.
//
//   *Headless   the game's update alone (what the video player does per frame)
//   *Offscreen  update, drawing and the texture upload on Mesa's llvmpipe, to glFinish
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "TestClip.h"
#include "content/Game.h"
#include "menus/MainMenuListener.h"
#include "platform/engine/Engine.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"
#include "platform/video/VideoPlayer.h"
#include "OffscreenScreen.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kFrames = 360;  // six seconds: two loops of the clip

using bench::screen;

struct Clip {
    video::test::TempDir dir;
    std::string path;
    std::string error;
    Clip() : path((dir / "ad720.mp4").string()), error(video::test::writeTestClip(path, {1280, 720, 30, 90})) {}
};

const Clip& clip() {
    static const Clip c;
    return c;
}

std::unique_ptr<engine::Engine> menuEngine() {
    auto e = std::make_unique<engine::Engine>(engine::EngineOptions::inMemory(7));
    content::registerGame(*e);
    e->prefs().setString("tempPlayerName", "Rocco");
    if (!e->start()) return nullptr;
    // The start scene waits on the ad configuration first; give it ten seconds.
    for (int i = 0; i < 600 && !e->world().findComponent<MainMenuListener>(); ++i) e->step(static_cast<float>(kFrameSeconds));
    if (!e->world().findComponent<MainMenuListener>()) return nullptr;
    return e;
}

// The ad's own canvas on top of the menu, the picture filling it.
video::VideoPlayer& showVideo(engine::Engine& e) {
    auto& root = e.world().create("VideoAd");
    root.addComponent<ui::Canvas>().sortingOrder = 100;
    root.addComponent<ui::RectTransform>().stretch();
    auto& player = root.addComponent<video::VideoPlayer>();
    player.url = clip().path;
    player.isLooping = true;
    player.play();
    auto& picture = e.world().create("Picture", &root);
    picture.addComponent<ui::RectTransform>().stretch();
    picture.addComponent<ui::RawImage>().texture = player.targetTexture;
    return player;
}

void playMenu(benchmark::State& state, bool withVideo, bool draw) {
    if (!clip().error.empty()) return state.SkipWithError(clip().error.c_str());
    if (draw && !screen().renderer) return state.SkipWithError(screen().error.c_str());
    auto e = menuEngine();
    if (!e) return state.SkipWithError("the main menu did not come up");
    video::VideoPlayer* player = withVideo ? &showVideo(*e) : nullptr;
    if (withVideo && !player->isPlaying()) return state.SkipWithError("the clip did not play");

    double worst = 0.0, total = 0.0;
    auto tick = Clock::now();
    for (auto _ : state) {
        const auto start = Clock::now();
        e->step(static_cast<float>(kFrameSeconds));
        if (draw) {
            screen().window->beginFrame();
            screen().renderer->render(e->world(), screen().window->drawableSize());
            glFinish();
        }
        const double busy = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(busy);
        worst = std::max(worst, busy);
        total += busy;
        // The rest of the 60 Hz frame is idle, as on a device with vsync.
        tick += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kFrameSeconds));
        std::this_thread::sleep_until(tick);
        if (Clock::now() > tick + std::chrono::milliseconds(50)) tick = Clock::now();  // fell behind: start afresh
    }
    // The main thread's busy time as a share of a 60 Hz frame, in per cent.
    state.counters["frame_share_pct"] = total / static_cast<double>(state.iterations()) / kFrameSeconds * 100.0;
    state.counters["worst_ms"] = worst * 1000.0;
    if (player) {
        state.counters["shown"] = static_cast<double>(player->framesShown());
        state.counters["dropped"] = static_cast<double>(player->framesDropped());
    }
}

void BM_MenuHeadless(benchmark::State& s) { playMenu(s, false, false); }
void BM_MenuWithVideoHeadless(benchmark::State& s) { playMenu(s, true, false); }
void BM_MenuOffscreen(benchmark::State& s) { playMenu(s, false, true); }
void BM_MenuWithVideoOffscreen(benchmark::State& s) { playMenu(s, true, true); }

BENCHMARK(BM_MenuHeadless)->Iterations(kFrames)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MenuWithVideoHeadless)->Iterations(kFrames)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MenuOffscreen)->Iterations(kFrames)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MenuWithVideoOffscreen)->Iterations(kFrames)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
