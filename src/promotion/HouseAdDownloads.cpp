#include "promotion/HouseAdDownloads.h"

#include "platform/engine/Engine.h"
#include "promotion/HttpGet.h"

HouseAdDownloads::HouseAdDownloads(engine::Engine& engine) : engine_(engine) {}

HouseAdDownloads::~HouseAdDownloads() {
    cancel_->store(true);
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& w : workers_)
        if (w.joinable()) w.join();
}

std::shared_ptr<const MediaAnswer> HouseAdDownloads::fetch(const std::string& url, std::size_t maxBytes) {
    auto answer = std::make_shared<MediaAnswer>();
    HttpGetRequest request;
    request.url = url;
    request.caFile = caFile;
    request.maxBytes = maxBytes;
    request.connectSeconds = connectSeconds;
    request.stallSeconds = stallSeconds;
    request.totalSeconds = totalSeconds;
    request.cancel = cancel_;
    std::lock_guard<std::mutex> lock(mutex_);
    workers_.emplace_back([this, answer, request = std::move(request)] {
        HttpGetResult result = httpGet(request);
        if (request.cancel->load()) return;  // the game is going; nobody reads it
        engine_.post([answer, result = std::move(result)]() mutable {
            answer->ok = result.ok;
            answer->bytes = std::move(result.body);
            answer->problem = std::move(result.problem);
            answer->done = true;
        });
    });
    return answer;
}
