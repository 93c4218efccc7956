/*
 * Takes the parsed options to a running game. The settings are loaded before the engine exists
 * because its options are built from them; their report waits until there is a log to write it to.
 * The settings are then placed in the engine's services, the developer requests are laid over
 * them, and the game is registered last, so registration can already read them. The sandbox ad
 * flags must be set after the settings are installed, since installing replaces that whole object.
 */
#include "app/Run.h"

#include <chrono>

#include "app/HeadlessRun.h"
#include "app/WindowedRun.h"
#include "platform/sdk/SandboxAds.h"
#include "platform/sdk/firebase/Firebase.h"
#include "state/GameSettings.h"
#include "platform/fighting/GameMode.h"

namespace app {

engine::EngineOptions engineOptionsFor(const Options& options, const Settings& settings, std::uint64_t seed) {
    engine::EngineOptions e;
    e.dataDir = options.dataDir;
    e.seed = seed;
    e.device = settings.device;
    // Set after the device settings are copied, so the command line decides whether the run is
    // headless.
    e.device.headless = options.headless;
    return e;
}

// Replaces the three settings services as a whole. Anything written to them earlier is lost, so
// run-specific changes belong after this call.
void installSettings(engine::Engine& engine, const LoadedSettings& loaded) {
    for (const auto& line : loaded.report) engine.log().write(line.level, line.text);
    engine.service<GameSettings>() = loaded.settings.game;
    engine.service<sdk::SandboxAdSettings>() = loaded.settings.sandboxAds;
    engine.service<sdk::firebase::FirebaseSettings>() = loaded.settings.firebase;
}

namespace {
// Must run after installSettings, which would otherwise overwrite these fields along with the rest
// of GameSettings. A bout and a versus menu are independent requests and both may be set.
void requestDeveloperBout(engine::Engine& engine, const Options& options) {
    auto& game = engine.service<GameSettings>();
    if (options.bout) {
        const BoutRequest& b = *options.bout;
        game.developerBout = DeveloperBout{b.player, b.opponent, b.difficulty, b.mode, b.level, b.stage};
    }
    if (options.versusMenu) {
        using Mode = VersusMenuRequest::Mode;
        const Mode m = options.versusMenu->mode;
        // A mode other than Map and Knockout becomes VersusMode. The settings keep the result as a
        // plain int.
        const fighting::GameMode gameMode = m == Mode::Map        ? fighting::GameMode::MapMode
                                            : m == Mode::Knockout ? fighting::GameMode::KnockoutMode
                                                                  : fighting::GameMode::VersusMode;
        game.developerVersusMenu = DeveloperVersusMenu{static_cast<int>(gameMode), options.versusMenu->level};
    }
    game.developerScene = options.developerScene;
}
}  // namespace

std::uint64_t clockSeed() {
    const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
    const auto seed = static_cast<std::uint64_t>(ticks);
    return seed ? seed : 1;
}

int runGame(const Options& options, const RegisterGame& registerGame, std::ostream& err) {
    const LoadedSettings loaded = loadSettings(findPackagedDataDir(), options.settingsFile);
    const std::uint64_t seed = options.seed.value_or(clockSeed());
    engine::Engine engine(engineOptionsFor(options, loaded.settings, seed));
    installSettings(engine, loaded);
    requestDeveloperBout(engine, options);
    // The seed is logged for every run, and when it came from the clock the line also gives the
    // option that repeats the run.
    engine.log().info("Random seed " + std::to_string(seed) +
                      (options.seed ? "" : " (run with --seed " + std::to_string(seed) + " to repeat this run)"));
    // A player at a window closes ads; headless and scripted runs let them close themselves.
    engine.service<sdk::SandboxAdSettings>().interactive = !options.headless && !options.script;
    // With pixels to show, video ads play a clip.
    engine.service<sdk::SandboxAdSettings>().playsVideo = !options.headless;
    registerGame(engine);
    return options.headless ? runHeadless(engine, options, err) : runWindowed(engine, options);
}

}  // namespace app
