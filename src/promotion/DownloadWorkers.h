#pragma once
// Runs HTTP GETs on worker threads for the download services and hands each
// result to the game on the main thread at the start of a frame. Every
// request shares one cancel flag: set when the owner goes, it stops the
// transfers still running, and their results are dropped unread.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "promotion/HttpGet.h"

namespace engine { class Engine; }

class DownloadWorkers {
public:
    explicit DownloadWorkers(engine::Engine& engine);
    ~DownloadWorkers();  // cancels and waits for running downloads
    DownloadWorkers(const DownloadWorkers&) = delete;
    DownloadWorkers& operator=(const DownloadWorkers&) = delete;

    // Starts `request` (its cancel flag is set here); `onMain` gets the result
    // on the main thread, unless the owner went first.
    void start(HttpGetRequest request, std::function<void(HttpGetResult&)> onMain);

private:
    engine::Engine& engine_;
    std::shared_ptr<std::atomic<bool>> cancel_ = std::make_shared<std::atomic<bool>>(false);
    std::mutex mutex_;
    std::vector<std::thread> workers_;
};
