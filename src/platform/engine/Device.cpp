/*
 * Checks addresses and package ids, opens accepted addresses through xdg-open, and probes the
 * network with libcurl. openUrl and probeConnectivity both pass their address through isSafeUrl,
 * which tests the characters first and then the store form or the authority of a web address. The
 * opener runs in a process of its own and a probe on a thread of its own, so the caller does not
 * wait for a page to load. A probe works on copies and reports through a shared ConnectivityCheck,
 * and the destructor joins the threads that are left.
 */
#include "platform/engine/Device.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <curl/curl.h>

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "platform/engine/Log.h"

namespace engine {

namespace {

constexpr std::string_view kStorePagePrefix = "https://play.google.com/store/apps/details?id=";
constexpr std::string_view kMarketPrefix = "market://details?id=";

bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Only text is folded to lower case, so prefix must be given in lower case or it can never match.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

// Printable ASCII only: no spaces, controls or raw bytes that a browser or
// xdg-open might read differently from us. A backslash counts as a slash in
// browsers, so it could move the host; refused too.
bool hasOnlyPlainCharacters(std::string_view url) {
    return std::all_of(url.begin(), url.end(), [](char c) {
        auto u = static_cast<unsigned char>(c);
        return u > 0x20 && u < 0x7f && c != '\\';
    });
}

bool isHostCharacter(char c) { return isLetter(c) || isDigit(c) || c == '.' || c == '-' || c == '_'; }

// The authority of a web address: a host (name or bracketed IPv6) and an
// optional port. User info is refused: "https://bank.com@evil.com" is a trick.
bool isSafeAuthority(std::string_view authority) {
    if (authority.find('@') != std::string_view::npos) return false;
    std::string_view port;
    if (!authority.empty() && authority.front() == '[') {
        std::size_t close = authority.find(']');
        // A missing bracket and an empty host, "[]", are both refused; close is 1 in the second
        // case.
        if (close == std::string_view::npos || close == 1) return false;
        std::string_view host = authority.substr(1, close - 1);
        if (!std::all_of(host.begin(), host.end(), [](char c) {
                return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') || c == ':' || c == '.';
            }))
            return false;
        std::string_view rest = authority.substr(close + 1);
        if (!rest.empty()) {
            if (rest.front() != ':') return false;
            port = rest.substr(1);
            if (port.empty()) return false;
        }
    } else {
        // Splits at the first colon, so "example.com:8080" gives host "example.com" and port
        // "8080". With a second colon, as in "a:1:2", the port becomes "1:2" and fails the digit
        // test at the end.
        std::size_t colon = authority.find(':');
        std::string_view host = authority.substr(0, colon);
        if (host.empty() || !std::all_of(host.begin(), host.end(), isHostCharacter)) return false;
        if (colon != std::string_view::npos) {
            port = authority.substr(colon + 1);
            if (port.empty()) return false;
        }
    }
    // An address without a port leaves port empty and passes here; a colon with nothing after it
    // was already refused above.
    return port.size() <= 5 && std::all_of(port.begin(), port.end(), isDigit);
}

bool isSafeWebUrl(std::string_view url) {
    std::size_t schemeLength;
    if (startsWithNoCase(url, "https://"))
        schemeLength = 8;
    else if (startsWithNoCase(url, "http://"))
        schemeLength = 7;
    else
        return false;
    std::string_view rest = url.substr(schemeLength);
    return isSafeAuthority(rest.substr(0, rest.find_first_of("/?#")));
}

// Log text for an address that may carry control characters: shown escaped,
// so a refused address cannot forge extra log lines.
std::string printable(std::string_view url) {
    std::string out;
    for (char c : url) {
        auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) {
            // An escape takes four characters and the terminator, so a newline becomes "\x0a" and
            // fits with room to spare.
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", u);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out;
}

// Starts xdg-open on the address without a shell, as one argument. The child
// forks again and leaves as soon as the opener is running, so init adopts it
// and nothing is left for us to reap. A close-on-exec pipe tells the child
// whether exec worked.
bool launchOpener(const std::string& url, std::string& failure) {
    // The argument strings are built before the fork, so the child has nothing to allocate; they
    // are writable arrays because execvp takes pointers to non-const char.
    char program[] = "xdg-open";
    std::string argument = url;
    char* argv[] = {program, argument.data(), nullptr};
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) {
        failure = std::strerror(errno);
        return false;
    }
    pid_t child = fork();
    if (child < 0) {
        failure = std::strerror(errno);
        close(pipeFds[0]);
        close(pipeFds[1]);
        return false;
    }
    if (child == 0) {
        // Only async-signal-safe calls from here on.
        pid_t opener = fork();
        if (opener == 0) {
            // The opener keeps just the write end. A successful exec closes it without a byte
            // written, while a failed one sends errno through it.
            close(pipeFds[0]);
            execvp(program, argv);
            int error = errno;
            ssize_t ignored = write(pipeFds[1], &error, sizeof error);
            (void)ignored;
            // _exit skips the exit handlers and stdio buffers copied from the parent, which would
            // otherwise run or be written a second time.
            _exit(127);
        }
        // The middle process must drop its own write end, or the read below would never reach end
        // of file after a successful exec.
        close(pipeFds[1]);
        if (opener < 0) _exit(1);
        int error = 0;
        ssize_t got;
        do {
            got = read(pipeFds[0], &error, sizeof error);
        } while (got < 0 && errno == EINTR);
        // Zero bytes means exec closed the pipe, so the opener is running: status 0. An errno
        // received, or a failed read, gives 2, which the parent turns into its own message; 1
        // stands for a failed second fork.
        _exit(got == 0 ? 0 : 2);
    }
    close(pipeFds[0]);
    // Must come before waitpid: while the parent holds the write end, the child's read cannot end,
    // and the two would wait for each other.
    close(pipeFds[1]);
    int status = 0;
    pid_t waited;
    do {
        waited = waitpid(child, &status, 0);
    } while (waited < 0 && errno == EINTR);
    if (waited < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        failure = WIFEXITED(status) && WEXITSTATUS(status) == 2 ? "xdg-open could not be started"
                                                                  : "could not start a process";
        return false;
    }
    return true;
}

}  // namespace

Device::Device(Log& log, DeviceSettings settings) : log_(log), settings_(std::move(settings)) {}

// A std::thread destroyed while still joinable ends the program, so the probes are joined before
// the vector goes.
Device::~Device() {
    for (auto& probe : probes_)
        if (probe.joinable()) probe.join();
}

namespace {

constexpr long kProbeConnectSeconds = 3;
// The total includes connecting: a connection that takes 2 seconds leaves 3 for the transfer.
constexpr long kProbeTotalSeconds = 5;

// The whole body is read and dropped: only whether the request got through counts.
size_t discard(char*, size_t size, size_t count, void*) { return size * count; }

// Runs on a probe thread and blocks until the request ends. Redirects are not followed, so a 302
// counts as connected; FAILONERROR turns a status of 400 or more into a failure.
bool fetchWithoutError(const std::string& url) {
    // Several probes may start together, so the global set-up is guarded to run once, before the
    // first handle is made.
    static std::once_flag curlReady;
    std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    CURL* curl = curl_easy_init();
    if (!curl) return false;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // off the main thread: no alarms
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, kProbeConnectSeconds);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, kProbeTotalSeconds);
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, discard);
    const CURLcode result = curl_easy_perform(curl);
    curl_easy_cleanup(curl);
    return result == CURLE_OK;
}

}  // namespace

std::shared_ptr<const ConnectivityCheck> Device::probeConnectivity() {
    auto check = std::make_shared<ConnectivityCheck>();
    const std::string& url = settings_.connectivityProbeUrl;
    if (url.empty()) {
        // connected is stored before done, here and in the thread, because a caller reads it as
        // soon as it sees done.
        check->connected = reachability_ != Reachability::NotReachable;
        check->done = true;
        return check;
    }
    // isSafeUrl also accepts market addresses, which are no use to an HTTP request, so they are
    // turned away separately.
    if (!isSafeUrl(url) || url.rfind(kMarketPrefix, 0) == 0) {
        log_.error("Connectivity probe: refused address " + printable(url) + ": not a web page");
        // connected keeps its initial false, so a refused address reads as no network.
        check->done = true;
        return check;
    }
    // Both captures are copies: the thread owns its own string and a share of the check, so the
    // caller may drop the result before the request ends.
    probes_.emplace_back([check, url] {
        check->connected = fetchWithoutError(url);
        check->done = true;
    });
    return check;
}

// Walks the id one dot at a time. "com.example" gives "com" and then "example", two segments, and
// passes; "game" has one and fails. A leading, trailing or doubled dot yields an empty segment and
// is refused, as is an empty id.
bool Device::isValidPackageId(const std::string& id) {
    // ^[A-Za-z][A-Za-z0-9_]*(\.[A-Za-z][A-Za-z0-9_]*)+$, checked by hand.
    std::size_t segments = 0;
    std::size_t start = 0;
    while (true) {
        std::size_t end = id.find('.', start);
        std::string_view segment = std::string_view(id).substr(start, end == std::string::npos ? end : end - start);
        if (segment.empty() || !isLetter(segment.front())) return false;
        if (!std::all_of(segment.begin(), segment.end(), [](char c) { return isLetter(c) || isDigit(c) || c == '_'; }))
            return false;
        ++segments;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return segments >= 2;
}

// The id is checked before it is joined on, so characters such as '&' or '#' cannot add to the
// query.
std::string Device::storePageUrl(const std::string& packageId) {
    if (!isValidPackageId(packageId)) return "";
    return std::string(kStorePagePrefix) + packageId;
}

bool Device::isSafeUrl(const std::string& url) {
    if (!hasOnlyPlainCharacters(url)) return false;
    if (url.rfind(kMarketPrefix, 0) == 0) return isValidPackageId(url.substr(kMarketPrefix.size()));
    return isSafeWebUrl(url);
}

bool Device::openUrl(const std::string& url) {
    if (!isSafeUrl(url)) {
        log_.error("Refused to open address " + printable(url) + ": not a web or store page");
        return false;
    }
    // A headless run skips the launch but still records the address and returns true; an address
    // whose launch failed is not recorded.
    if (!settings_.headless) {
        std::string failure;
        if (!launchOpener(url, failure)) {
            log_.error("Could not open address " + url + " (" + failure + ")");
            return false;
        }
    }
    opened_.push_back(url);
    log_.info("Open address " + url);
    return true;
}

// Looks only in the list from the settings, by exact, case-sensitive match; the system itself is
// not asked.
bool Device::isPackageInstalled(const std::string& packageId) const {
    const auto& installed = settings_.installedPackages;
    return std::find(installed.begin(), installed.end(), packageId) != installed.end();
}

}  // namespace engine
