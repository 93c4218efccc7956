/*
 * Runs the fake game through the headless entry point and judges it by its exit code, its error
 * text and the preferences it leaves on disk. Each test has its own scratch folder. After a run
 * the folder is opened with a second engine, so a value found there must really have been saved.
 * Any engine that prepares the folder has to be shut down before the run starts.
 */
#include "app/HeadlessRun.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "../platform/engine/ScratchFolder.h"
#include "FakeGame.h"
#include "app/Run.h"
#include "state/GameSettings.h"

namespace {

class HeadlessRunTest : public ::testing::Test {
protected:
    app::Options options() const {
        app::Options o;
        o.headless = true;
        o.dataDir = data.path();
        o.seed = 7;
        return o;
    }
    // What the last run left in the data folder.
    engine::Engine reopen(const std::filesystem::path& dir = {}) const {
        // This engine is never started, so no scene runs and the frame counter does not move while
        // a test looks at the result.
        engine::EngineOptions e;
        e.dataDir = dir.empty() ? data.path() : dir;
        e.quietConsole = true;
        return engine::Engine(e);
    }
    int run(const app::Options& o) {
        std::ostringstream errors;
        const int code = app::runGame(o, apptest::registerFakeGame, errors);
        err = errors.str();
        return code;
    }

    enginetest::ScratchFolder data;
    std::string err;
};

TEST_F(HeadlessRunTest, RunsTheFramesAskedForAndFlushesPreferencesOnExit) {
    auto o = options();
    o.frames = 10;
    // The fake game adds one to its frames preference in each update, so ten frames must leave
    // exactly 10.
    EXPECT_EQ(run(o), 0) << err;
    EXPECT_EQ(reopen().prefs().getInt("frames"), 10);
}

TEST_F(HeadlessRunTest, StopsWhenTheGameQuitsOrAfterSixtySeconds) {
    {
        // Plants the quit mark in the store that the run will open. The shutdown and the closing
        // scope finish with the folder first.
        engine::Engine seed = reopen();
        seed.prefs().setInt("quitAt", 5);
        seed.shutdown();
    }
    auto o = options();
    o.frames = 100;
    EXPECT_EQ(run(o), 0);
    // The game quits itself at frame 5, well before the 100 frames asked for.
    EXPECT_EQ(reopen().prefs().getInt("frames"), 5);

    {
        engine::Engine reset = reopen();
        // Both values must go. With quitAt still 5 and frames at 5, the next run would count to 6
        // and quit at once.
        reset.prefs().deleteAll();
        reset.shutdown();
    }
    // With neither a frame count nor a script, the run falls back on the default length.
    EXPECT_EQ(run(options()), 0);
    EXPECT_EQ(reopen().prefs().getInt("frames"), app::kDefaultHeadlessFrames);
}

TEST_F(HeadlessRunTest, AScriptDrivesTheGameAndItsResultIsTheExitCode) {
    const auto pass = data / "pass.txt";
    std::ofstream(pass) << "tap doIt\nexpect-pref did 1\n";
    auto o = options();
    o.script = pass;
    EXPECT_EQ(run(o), 0) << err;
    EXPECT_EQ(reopen().prefs().getInt("did"), 1) << "the script's end is a normal exit";

    // A fresh folder: what the failing run left there must come from its own exit.
    enginetest::ScratchFolder other;
    const auto fail = other / "fail.txt";
    std::ofstream(fail) << "tap doIt\nexpect-pref did 2\n";
    o.script = fail;
    o.dataDir = other.path();
    EXPECT_EQ(run(o), 1);
    EXPECT_EQ(err, "line 2: expected pref did = 2, got 1\n");
    // The tap before the failed line is still saved, so the failure path flushes preferences as
    // well.
    EXPECT_EQ(reopen(other.path()).prefs().getInt("did"), 1) << "a failing script still exits normally";
}

TEST_F(HeadlessRunTest, TheGameRegistersWithSettingsSeedAndHeadlessDeviceInPlace) {
    const auto file = data / "settings.json";
    // The fill is a string where a number is expected, so this one file covers both accepted
    // values and a refused one.
    std::ofstream(file) << R"({"productName": "Test Ring", "appVersion": "9.9", "installedPackages": ["com.a.b"],
                               "sandboxAds": {"fill": "all"}})";
    auto o = options();
    o.settingsFile = file;
    o.frames = 1;
    std::string product, version;
    double fill = -1;
    bool headless = false, installed = false, reported = false, seedLogged = false;
    std::ostringstream errors;
    // Everything is read inside the registration callback, which proves that settings, device and
    // seed are ready before the game registers. The values are copied out and checked once the run
    // is over.
    const int code = app::runGame(
        o,
        [&](engine::Engine& e) {
            apptest::registerFakeGame(e);
            const auto& game = e.service<GameSettings>();
            product = game.productName;
            fill = game.sandboxFill;
            version = e.device().appVersion();
            headless = e.device().settings().headless;
            installed = e.device().isPackageInstalled("com.a.b");
            reported = e.log().contains("Settings file " + file.string() + ": sandboxAds.fill must be a number");
            seedLogged = e.log().contains("Random seed 7");
        },
        errors);
    EXPECT_EQ(code, 0) << errors.str();
    EXPECT_EQ(product, "Test Ring");
    EXPECT_EQ(fill, 1.0) << "a bad value keeps its default";
    EXPECT_EQ(version, "9.9");
    EXPECT_TRUE(headless);
    EXPECT_TRUE(installed);
    EXPECT_TRUE(reported);
    EXPECT_TRUE(seedLogged);
}

TEST_F(HeadlessRunTest, AGameWithoutScenesFailsToStart) {
    std::ostringstream errors;
    // The callback registers nothing, so there is no scene to start with, and the run must return
    // 1 and say so.
    EXPECT_EQ(app::runGame(options(), [](engine::Engine&) {}, errors), 1);
    EXPECT_NE(errors.str().find("could not start"), std::string::npos);
}

}  // namespace
