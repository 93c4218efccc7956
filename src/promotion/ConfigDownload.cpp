/*
 * Turns an address into a size-capped GET on the workers and returns at once an answer that the
 * callback fills in later.
 */
#include "promotion/ConfigDownload.h"

ConfigDownloads::ConfigDownloads(engine::Engine& engine) : workers_(engine) {}

std::shared_ptr<const ConfigAnswer> ConfigDownloads::fetch(const std::string& url) {
    auto answer = std::make_shared<ConfigAnswer>();
    HttpGetRequest request;
    request.url = url;
    request.caFile = caFile;
    request.maxBytes = kMaxBytes;
    request.connectSeconds = kConnectSeconds;
    request.totalSeconds = kTotalSeconds;
    workers_.start(std::move(request), [answer](HttpGetResult& result) {
        answer->ok = result.ok;
        answer->text = std::move(result.body);
        answer->problem = std::move(result.problem);
        // Set last, so the other fields are in place once done is true.
        answer->done = true;
    });
    return answer;
}
