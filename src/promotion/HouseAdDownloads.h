#pragma once
// Downloads the house ads' media (the promotion picture, the promoted game's
// icon, the trailer) on worker threads. An answer reaches the game on the
// main thread at the start of a frame: `done` turns true there, never in
// between. Each kind has its own size cap; a server that stops sending for a
// few seconds is given up on; downloads still running when the engine goes
// are cancelled.
#include <cstddef>
#include <memory>
#include <string>

#include "promotion/DownloadWorkers.h"

struct MediaAnswer {
    bool done = false;     // set on the main thread
    bool ok = false;       // a complete body with a success status
    std::string bytes;     // the body when ok
    std::string problem;   // why not, for the log
};

class HouseAdDownloads {
public:
    static constexpr std::size_t kMaxPictureBytes = 8 * 1024 * 1024;
    static constexpr std::size_t kMaxIconBytes = 2 * 1024 * 1024;
    static constexpr std::size_t kMaxVideoBytes = 48 * 1024 * 1024;

    explicit HouseAdDownloads(engine::Engine& engine);
    // Going cancels and waits for running downloads.

    std::shared_ptr<const MediaAnswer> fetch(const std::string& url, std::size_t maxBytes);

    std::string caFile;        // extra certificate authorities (PEM) for test servers; empty: the system's
    long connectSeconds = 10;
    long stallSeconds = 15;    // nothing received for this long: given up
    long totalSeconds = 300;   // a trailer on a slow line still gets through

private:
    DownloadWorkers workers_;
};
