#pragma once
// Downloads the ad configuration on a worker thread. The answer reaches the
// game on the main thread at the start of a frame: `done` turns true there,
// never in between. Certificates are verified, the answer is capped in size
// and a download that outlives the game is cancelled when the engine goes.
#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine { class Engine; }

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
    ~ConfigDownloads();  // cancels and waits for running downloads
    ConfigDownloads(const ConfigDownloads&) = delete;
    ConfigDownloads& operator=(const ConfigDownloads&) = delete;

    // Starts fetching `url`; the answer fills in later.
    std::shared_ptr<const ConfigAnswer> fetch(const std::string& url);

    // Extra certificate authorities (PEM file) for test servers; empty: the system's.
    std::string caFile;

private:
    engine::Engine& engine_;
    std::shared_ptr<std::atomic<bool>> cancel_ = std::make_shared<std::atomic<bool>>(false);
    std::mutex mutex_;
    std::vector<std::thread> workers_;
};
