/*
 * Starts a GET for a media file on the workers, with the size cap chosen by the caller, and
 * returns at once an answer to be polled.
 */
#include "promotion/HouseAdDownloads.h"

HouseAdDownloads::HouseAdDownloads(engine::Engine& engine) : workers_(engine) {}

std::shared_ptr<const MediaAnswer> HouseAdDownloads::fetch(const std::string& url, std::size_t maxBytes) {
    auto answer = std::make_shared<MediaAnswer>();
    HttpGetRequest request;
    request.url = url;
    request.caFile = caFile;
    request.maxBytes = maxBytes;
    request.connectSeconds = connectSeconds;
    request.stallSeconds = stallSeconds;
    request.totalSeconds = totalSeconds;
    workers_.start(std::move(request), [answer](HttpGetResult& result) {
        answer->ok = result.ok;
        answer->bytes = std::move(result.body);
        answer->problem = std::move(result.problem);
        // Set after the other fields, so a reader that sees done finds them filled. The callback's
        // own share keeps the answer alive.
        answer->done = true;
    });
    return answer;
}
