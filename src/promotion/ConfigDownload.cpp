#include "promotion/ConfigDownload.h"

#include "platform/engine/Engine.h"
#include "promotion/HttpGet.h"

namespace {

ConfigAnswer download(const std::string& url, const std::string& caFile, std::shared_ptr<std::atomic<bool>> cancel) {
    HttpGetRequest request;
    request.url = url;
    request.caFile = caFile;
    request.maxBytes = ConfigDownloads::kMaxBytes;
    request.connectSeconds = ConfigDownloads::kConnectSeconds;
    request.totalSeconds = ConfigDownloads::kTotalSeconds;
    request.cancel = std::move(cancel);
    HttpGetResult result = httpGet(request);
    ConfigAnswer answer;
    answer.ok = result.ok;
    answer.text = std::move(result.body);
    answer.problem = std::move(result.problem);
    return answer;
}

}  // namespace

ConfigDownloads::ConfigDownloads(engine::Engine& engine) : engine_(engine) {}

ConfigDownloads::~ConfigDownloads() {
    cancel_->store(true);
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& w : workers_)
        if (w.joinable()) w.join();
}

std::shared_ptr<const ConfigAnswer> ConfigDownloads::fetch(const std::string& url) {
    auto answer = std::make_shared<ConfigAnswer>();
    std::lock_guard<std::mutex> lock(mutex_);
    workers_.emplace_back([this, answer, url, ca = caFile, cancel = cancel_] {
        ConfigAnswer result = download(url, ca, cancel);
        if (cancel->load()) return;  // the game is going; nobody reads it
        engine_.post([answer, result = std::move(result)]() mutable {
            *answer = std::move(result);
            answer->done = true;
        });
    });
    return answer;
}
