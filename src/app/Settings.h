#pragma once
// The settings file (JSON): the ad configuration address, the connectivity
// probe, the sandbox ad networks, the analytics SDK's check, installed packages, the app's version and
// product name, the channel page and the inventory tool's mail account.
//
// Files are layered: the built-in defaults, then the packaged
// data/settings.json, then the file named by --settings. A key a file leaves
// out keeps the value below it. A file that is not JSON is skipped whole (as
// is one above 1 MB, nested deeper than 64 levels or holding more than 10,000
// values); a key with the wrong type or an out-of-range value is skipped
// alone. Either way the run goes on, with a log error naming the file and the
// problem: at most 20 problems a file are listed, then a count. The file's
// text is never quoted, and names from it are escaped.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Device.h"
#include "platform/engine/Log.h"
#include "platform/sdk/SandboxAds.h"
#include "platform/sdk/firebase/Firebase.h"
#include "state/GameSettings.h"

namespace app {

struct Settings {
    engine::DeviceSettings device;  // installedPackages, appVersion, connectivityProbeUrl
    GameSettings game;
    sdk::SandboxAdSettings sandboxAds;  // what the sandbox ad networks answer, per network and format
    sdk::firebase::FirebaseSettings firebase;  // what the analytics SDK's dependency check reports
};

inline constexpr std::size_t kMaxSettingsFileBytes = 1024 * 1024;

// What reading the files had to say; logged once the engine's log exists.
using SettingsReport = std::vector<engine::LogLine>;

// Applies one file's text over `settings`. `source` names the file in messages.
void applySettingsText(const std::string& text, const std::string& source, Settings& settings, SettingsReport& report);
void applySettingsFile(const std::filesystem::path& file, Settings& settings, SettingsReport& report);

// The mail password comes from the environment (IRONRING_SMTP_PASSWORD) only.
void applySettingsEnvironment(Settings& settings);

// The folder of files shipped with the game: "data" beside the executable or
// up to two folders above it (the build tree). Empty when not found.
std::filesystem::path findPackagedDataDir();

struct LoadedSettings {
    Settings settings;
    SettingsReport report;
};

// Defaults, the packaged file (when packagedDataDir has one), the user's file, the environment.
LoadedSettings loadSettings(const std::filesystem::path& packagedDataDir,
                            const std::optional<std::filesystem::path>& userFile);

}  // namespace app
