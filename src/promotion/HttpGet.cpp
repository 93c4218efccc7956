/*
 * Runs one blocking curl transfer and sorts its outcome into a body or a reason. While
 * `curl_easy_perform` runs, curl calls `collect` for each piece of the body and `progress` at
 * intervals; both work on the one `Transfer` on the caller's stack. Either can end the transfer
 * early, for size or for cancelling. The body is handed over only after complete success, so a
 * partial one is dropped.
 */
#include "promotion/HttpGet.h"

#include <curl/curl.h>

#include <mutex>

namespace {

// Shared by the two callbacks of one transfer. `cancel` is a bare pointer; the request's shared
// pointer keeps the flag alive for the length of the call.
struct Transfer {
    std::string body;
    std::size_t maxBytes = 0;
    bool tooLarge = false;
    const std::atomic<bool>* cancel = nullptr;
};

std::size_t collect(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    // Checked before appending, so the body never grows past the cap; a body of exactly `maxBytes`
    // still passes.
    if (t->body.size() + bytes > t->maxBytes) {
        t->tooLarge = true;
        return 0;  // stops the transfer
    }
    t->body.append(data, bytes);
    return bytes;
}

int progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto* t = static_cast<Transfer*>(user);
    // A value other than zero makes curl abort the transfer. Without a flag it runs on until it
    // ends or times out.
    return t->cancel && t->cancel->load() ? 1 : 0;
}

std::string sizeText(std::size_t bytes) {
    // Whole units, rounded down: 8388608 bytes reads "8 MB" and 1572864 reads "1 MB".
    if (bytes >= 1024 * 1024) return std::to_string(bytes / (1024 * 1024)) + " MB";
    return std::to_string(bytes / 1024) + " KB";
}

}  // namespace

HttpGetResult httpGet(const HttpGetRequest& request) {
    // Several workers may arrive here at once, and curl's global set-up must run once, before the
    // first handle is made.
    static std::once_flag curlReady;
    std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    HttpGetResult answer;
    CURL* curl = curl_easy_init();
    if (!curl) {
        answer.problem = "the download could not be set up";
        return answer;
    }
    Transfer t;
    t.maxBytes = request.maxBytes;
    t.cancel = request.cancel.get();
    // curl writes its message here during the transfer, so the buffer has to outlive
    // `curl_easy_perform`.
    char error[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 3L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!request.caFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, request.caFile.c_str());
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // off the main thread: no alarms
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, request.connectSeconds);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, request.totalSeconds);
    // Below 1 byte a second for `stallSeconds` counts as stalled.
    if (request.stallSeconds > 0) {
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, request.stallSeconds);
    }
    // Refuses early when the server announces its size; `collect` catches the bodies whose size is
    // not known beforehand.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBytes));
    // Makes an HTTP status of 400 or more a failure, so an error page is not taken for the body.
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
    // curl calls the progress function only when its progress meter is not switched off, so
    // cancelling depends on this line.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
    const CURLcode result = curl_easy_perform(curl);
    curl_easy_cleanup(curl);
    // `tooLarge` is looked at first because stopping in `collect` reaches curl as a plain write
    // error, whose text would hide the real reason.
    if (t.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
        answer.problem = "the answer is larger than " + sizeText(request.maxBytes);
    } else if (result != CURLE_OK) {
        // The buffer holds the more detailed message but may be left empty; then the code's
        // general text stands in.
        answer.problem = error[0] ? error : curl_easy_strerror(result);
    } else {
        answer.ok = true;
        answer.body = std::move(t.body);
    }
    return answer;
}
