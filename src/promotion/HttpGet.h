#pragma once
// One HTTP(S) GET through libcurl, run to its end on the calling thread (the
// download services call it from their workers). Certificates are verified,
// only http and https are spoken (redirects only to https), the body is
// capped, and a transfer that stalls, outlives its time-out or is cancelled
// gives up.
#include <atomic>
#include <cstddef>
#include <memory>
#include <string>

struct HttpGetRequest {
    std::string url;
    std::string caFile;            // extra trusted certificates (PEM); empty: the system's
    std::size_t maxBytes = 0;      // the body's cap
    long connectSeconds = 10;
    long totalSeconds = 60;
    long stallSeconds = 0;         // give up when nothing arrives for this long; 0: only the total time-out
    std::shared_ptr<std::atomic<bool>> cancel;  // may be empty
};

struct HttpGetResult {
    bool ok = false;       // a complete body with a success status
    std::string body;      // when ok
    std::string problem;   // why not, for the log
};

HttpGetResult httpGet(const HttpGetRequest& request);
