#include "promotion/ConfigDownload.h"

#include <curl/curl.h>

#include "platform/engine/Engine.h"

namespace {

struct Transfer {
    std::string body;
    bool tooLarge = false;
    std::shared_ptr<std::atomic<bool>> cancel;
};

std::size_t collect(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    if (t->body.size() + bytes > ConfigDownloads::kMaxBytes) {
        t->tooLarge = true;
        return 0;  // stops the transfer
    }
    t->body.append(data, bytes);
    return bytes;
}

int progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(user)->cancel->load() ? 1 : 0;
}

ConfigAnswer download(const std::string& url, const std::string& caFile, std::shared_ptr<std::atomic<bool>> cancel) {
    ConfigAnswer answer;
    CURL* curl = curl_easy_init();
    if (!curl) {
        answer.problem = "the download could not be set up";
        return answer;
    }
    Transfer t;
    t.cancel = std::move(cancel);
    char error[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 3L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, caFile.c_str());
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // off the main thread: no alarms
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, ConfigDownloads::kConnectSeconds);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, ConfigDownloads::kTotalSeconds);
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(ConfigDownloads::kMaxBytes));
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
    const CURLcode result = curl_easy_perform(curl);
    curl_easy_cleanup(curl);
    if (t.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
        answer.problem = "the answer is larger than " + std::to_string(ConfigDownloads::kMaxBytes / 1024) + " KB";
    } else if (result != CURLE_OK) {
        answer.problem = error[0] ? error : curl_easy_strerror(result);
    } else {
        answer.ok = true;
        answer.text = std::move(t.body);
    }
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
    static std::once_flag curlReady;
    std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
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
