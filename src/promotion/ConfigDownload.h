#pragma once
// Downloads the ad configuration on a worker thread. The answer reaches the
// game on the main thread at the start of a frame: `done` turns true there,
// never in between. Certificates are verified, the answer is capped in size
// and a download that outlives the game is cancelled when the engine goes.
#include <cstddef>
#include <memory>
#include <string>

#include "promotion/DownloadWorkers.h"

struct ConfigAnswer {
    bool done = false;    // set on the main thread
    bool ok = false;      // a complete answer with a success status
    std::string text;     // the body when ok
    std::string problem;  // why not, for the log
};

class ConfigDownloads {
public:
    static constexpr std::size_t kMaxBytes = 256 * 1024;  // a configuration is a few kilobytes
    static constexpr long kConnectSeconds = 10;
    static constexpr long kTotalSeconds = 60;  // well past the start-up's time-out: late answers still come

    explicit ConfigDownloads(engine::Engine& engine);
    // Going cancels and waits for running downloads.

    // Starts fetching `url`; the answer fills in later.
    std::shared_ptr<const ConfigAnswer> fetch(const std::string& url);

    // Extra certificate authorities (PEM file) for test servers; empty: the system's.
    std::string caFile;

private:
    DownloadWorkers workers_;
};
