#pragma once
// The settings the game reads that are not the device's business: where the
// ad configuration lives, the sandbox ad networks' behaviour, the product's
// name and channel, and the inventory tool's mail account. The app fills this
// service from the settings file before the game registers; the device's
// share (installed packages, app version, connectivity probe) sits in
// DeviceSettings.
#include <filesystem>
#include <optional>
#include <string>

namespace engine { class Engine; }

struct SmtpSettings {
    std::string host;
    int port = 587;
    std::string user;
    std::string from;
    std::string to;
    // From IRONRING_SMTP_PASSWORD only, never from a file. Never log or show it.
    std::string password;
    std::string caFile;  // extra trusted certificates (PEM) for the server; empty: the system's
};

// A bout started straight from the command line, for developers.
struct DeveloperBout {
    int player = 14;     // character indices in the framework's list
    int opponent = 1;
    std::string difficulty = "Normal";
    std::string mode{};  // "map", "knockout", "versus": the game's bout of that mode; empty: the framework's rules
    int level = 1;       // a map bout's career level
    int stage = 1;       // the arena it is fought in, "Patch/Stage" followed by it
};

// The versus menu opened straight from the command line, for developers.
struct DeveloperVersusMenu {
    int gameMode = 2;          // the framework's: versus 2, knockout 4, map 5
    std::optional<int> level;  // map: the career level; knockout: the ladder position
};

struct GameSettings {
    GameSettings() = default;
    explicit GameSettings(engine::Engine&) {}  // reached as engine.service<GameSettings>()

    std::string configUrl;  // the ad configuration; empty: the packaged copy only
    std::string configCaFile;  // extra trusted certificates (PEM) for the download; empty: the system's
    std::string productName = "Iron Ring";
    std::string youtubeChannelUrl = "https://www.youtube.com/@ironringgame";
    std::string privacyPolicyUrl = "https://www.ironringgame.com/privacy";
    double sandboxFill = 1.0;     // chance a sandbox ad request fills, 0 to 1
    double sandboxLatency = 0.5;  // seconds a sandbox ad takes to answer
    SmtpSettings smtp;
    // The folder of files shipped with the game (packaged ad configuration,
    // default settings); empty when it was not found.
    std::filesystem::path packagedDataDir;
    std::optional<DeveloperBout> developerBout;
    std::optional<DeveloperVersusMenu> developerVersusMenu;
    bool developerScene = false;  // go to the developer scene once the start-up hands over
};
