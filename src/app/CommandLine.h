#pragma once
// The game's command line:
//   ironring [--headless [--realtime]] [--offscreen] [--script FILE] [--data-dir DIR] [--seed N]
//            [--settings FILE] [--screenshot-after SECONDS FILE] [--frames N] [--window-size WxH]
//            [--bout PLAYER OPPONENT [--difficulty D] [--bout-mode MODE [LEVEL]]] [--versus-menu MODE [LEVEL]]
//            [--developer-scene] [--record-sound FILE]
//   ironring sim --p1-difficulty D --p2-difficulty D [--bouts N] [--seed S] [--json]
//   ironring balance [--bouts N] [--seed S] [--json] [--plot FILE.png]
//   ironring inventory load|save|mail [--json FILE] [--out FILE] [--set KEY=VALUE ...] [--settings FILE]
#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace app {

struct ScreenshotRequest {
    double seconds = 0.0;  // of game time after start
    std::filesystem::path file;
};

// A versus bout started straight away, for developers: characters by their
// index in the framework's list. With a mode ("map", "knockout", "versus")
// the game plays it as that mode's bout, with its own round and game end and
// its after-battle rows; LEVEL is the career level of a map bout.
struct BoutRequest {
    int player = 14;
    int opponent = 1;
    std::string difficulty = "Normal";
    std::string mode{};  // empty: the framework's own rules
    int level = 1;
    int stage = 1;       // the arena, "Patch/Stage" followed by it
};

// The versus menu opened straight away, for developers: in the career map at
// a level, in the knockout ladder at a position, or for a plain versus bout.
struct VersusMenuRequest {
    enum class Mode { Map, Knockout, Versus };
    Mode mode = Mode::Versus;
    std::optional<int> level;  // map: the career level; knockout: the ladder position
};

// Computer against computer, headless, without the game around it.
struct SimRequest {
    std::string p1Difficulty = "Normal";
    std::string p2Difficulty = "Normal";
    int bouts = 200;
    std::uint64_t seed = 1;
    bool json = false;
};

// The career's win rate per level for a few player strategies, headless.
struct BalanceRequest {
    int bouts = 100;  // per level and strategy
    std::uint64_t seed = 1;
    bool json = false;
    std::optional<std::filesystem::path> plot;  // a PNG of the curves
};

// The ad configuration inventory, for developers: load prints the fields,
// save writes them (after the --set changes) in the editors' layout, mail
// sends the saved file through the settings' mail account.
struct InventoryRequest {
    std::string action;  // load, save or mail
    std::optional<std::filesystem::path> json;  // read from; default the packaged configuration
    std::optional<std::filesystem::path> out;   // saved to and mailed; default the test file beside it
    std::vector<std::string> set;               // KEY=VALUE field changes
};

struct Options {
    bool headless = false;   // no renderer, no audio device, a virtual clock
    bool realtime = false;   // headless: the virtual clock keeps pace with the wall clock
    bool offscreen = false;  // renders without a window (screenshots)
    std::optional<std::filesystem::path> script;
    std::filesystem::path dataDir;  // empty: the per-user folder
    std::optional<std::uint64_t> seed;  // none: seeded from the clock
    std::optional<std::filesystem::path> settingsFile;
    std::optional<ScreenshotRequest> screenshotAfter;
    std::optional<long long> frames;  // headless without a script: frames to run
    std::optional<std::pair<int, int>> windowSize;  // width, height; none: 1280x720
    std::optional<BoutRequest> bout;
    std::optional<VersusMenuRequest> versusMenu;
    bool developerScene = false;  // the developer scene once the start-up has handed over
    // The mixed sound goes to this file through SDL's disk driver (also
    // offscreen), and frames keep pace with the wall clock as it plays.
    std::optional<std::filesystem::path> recordSound;
    std::optional<SimRequest> sim;    // set: run the simulation instead of the game
    std::optional<BalanceRequest> balance;  // set: measure the career instead of playing
    std::optional<InventoryRequest> inventory;
};

// The exit code the game uses for a command line it cannot run.
inline constexpr int kUsageExitCode = 2;

struct CommandLine {
    std::optional<Options> options;  // none: exit with exitCode (after --help: 0)
    int exitCode = 0;
};

// Parses the arguments. --help goes to `out`; a mistake (unknown flag, bad
// number, missing file, flags that do not go together) is explained on `err`
// and answered with kUsageExitCode.
CommandLine parseCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace app
