/*
 * Runs each GET on its own thread and posts the result to the engine, with one cancel flag shared
 * by all requests.
 */
#include "promotion/DownloadWorkers.h"

#include "platform/engine/Engine.h"

DownloadWorkers::DownloadWorkers(engine::Engine& engine) : engine_(engine) {}

DownloadWorkers::~DownloadWorkers() {
    cancel_->store(true);
    std::lock_guard<std::mutex> lock(mutex_);
    // The threads use engine_, so they must end before this object does; finished ones also stay
    // in the list until this join.
    for (auto& w : workers_)
        if (w.joinable()) w.join();
}

void DownloadWorkers::start(HttpGetRequest request, std::function<void(HttpGetResult&)> onMain) {
    request.cancel = cancel_;
    std::lock_guard<std::mutex> lock(mutex_);
    workers_.emplace_back([this, request = std::move(request), onMain = std::move(onMain)]() mutable {
        HttpGetResult result = httpGet(request);
        if (request.cancel->load()) return;  // the game is going; nobody reads it
        engine_.post([onMain = std::move(onMain), result = std::move(result)]() mutable { onMain(result); });
    });
}
