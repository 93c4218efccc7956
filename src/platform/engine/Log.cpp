#include "platform/engine/Log.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <algorithm>
#include <mutex>

#include "platform/engine/DataFolder.h"

namespace engine {

namespace {

// spdlog's own file sink opens with fopen, which follows a symbolic link; this
// one appends through an AppendFile, which refuses one.
class AppendFileSink final : public spdlog::sinks::base_sink<std::mutex> {
public:
    explicit AppendFileSink(AppendFile file) : file_(std::move(file)) {}

protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
        spdlog::memory_buf_t line;
        formatter_->format(msg, line);
        file_.append(std::string_view(line.data(), line.size()));
    }
    void flush_() override {}  // every line is written at once, unbuffered

private:
    AppendFile file_;
};

spdlog::level::level_enum toSpdlog(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return spdlog::level::info;
        case LogLevel::Warning: return spdlog::level::warn;
        case LogLevel::Error: return spdlog::level::err;
    }
    return spdlog::level::err;
}

bool isControl(unsigned char c) { return c < 0x20 || c == 0x7f; }

void appendEscape(std::string& out, unsigned char c) {
    static constexpr char kHex[] = "0123456789abcdef";
    switch (c) {
        case '\n': out += "\\n"; return;
        case '\r': out += "\\r"; return;
        case '\t': out += "\\t"; return;
        default: out += "\\x"; out += kHex[c >> 4]; out += kHex[c & 0xf];
    }
}

// The length of the well-formed UTF-8 sequence starting text[i], or 0.
std::size_t utf8Length(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char c = byte(i);
    std::size_t n = 0;
    unsigned char low = 0x80, high = 0xbf;  // the allowed range of the second byte
    if (c >= 0xc2 && c <= 0xdf) n = 2;
    else if (c >= 0xe0 && c <= 0xef) {
        n = 3;
        if (c == 0xe0) low = 0xa0;
        if (c == 0xed) high = 0x9f;  // no surrogates
    } else if (c >= 0xf0 && c <= 0xf4) {
        n = 4;
        if (c == 0xf0) low = 0x90;
        if (c == 0xf4) high = 0x8f;
    } else return 0;
    if (i + n > text.size()) return 0;
    if (byte(i + 1) < low || byte(i + 1) > high) return 0;
    for (std::size_t k = 2; k < n; ++k)
        if (byte(i + k) < 0x80 || byte(i + k) > 0xbf) return 0;
    return n;
}

// A line as it is written: control characters as escapes, the rest as it is.
std::string oneLine(std::string_view text) {
    if (std::none_of(text.begin(), text.end(), [](char c) { return isControl(static_cast<unsigned char>(c)); }))
        return std::string(text);
    std::string out;
    out.reserve(text.size() + 8);
    for (char c : text) {
        if (isControl(static_cast<unsigned char>(c))) appendEscape(out, static_cast<unsigned char>(c));
        else out += c;
    }
    return out;
}

}  // namespace

std::string logEscaped(std::string_view text, std::size_t maxBytes) {
    std::string out;
    out.reserve(std::min(text.size(), maxBytes) + 8);
    for (std::size_t i = 0; i < text.size();) {
        if (out.size() >= maxBytes) return out + "\xe2\x80\xa6";  // …
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
            ++i;
        } else if (isControl(c)) {
            appendEscape(out, c);
            ++i;
        } else if (c < 0x80) {
            out += static_cast<char>(c);
            ++i;
        } else if (const std::size_t n = utf8Length(text, i)) {
            out.append(text.substr(i, n));
            i += n;
        } else {
            appendEscape(out, c);
            ++i;
        }
    }
    return out;
}

// The logger is private to this Log (never registered with spdlog), so several
// engines in one test process each keep their own sinks and memory.
struct Log::Sinks {
    std::shared_ptr<spdlog::sinks::stdout_color_sink_mt> console;
    spdlog::sink_ptr file;
    std::shared_ptr<spdlog::logger> logger;
};

Log::Log() : sinks_(std::make_unique<Sinks>()) {
    sinks_->console = std::make_shared<spdlog::sinks::stdout_color_sink_mt>();
    sinks_->console->set_pattern("[%^%l%$] %v");
    sinks_->logger = std::make_shared<spdlog::logger>("engine", sinks_->console);
    sinks_->logger->set_level(spdlog::level::info);
}

Log::~Log() {
    if (sinks_->logger) sinks_->logger->flush();
}

void Log::info(std::string_view text) { write(LogLevel::Info, text); }
void Log::warning(std::string_view text) { write(LogLevel::Warning, text); }
void Log::error(std::string_view text) { write(LogLevel::Error, text); }

void Log::write(LogLevel level, std::string_view text) {
    lines_.push_back({level, oneLine(text)});
    // spdlog reports its own failures through its error handler, never by throwing.
    sinks_->logger->log(toSpdlog(level), "{}", lines_.back().text);
}

void Log::openFile(const std::filesystem::path& file) {
    AppendFile out;
    std::string problem;
    if (!out.open(file, problem)) {
        error("Could not open the log file " + logEscaped(file.string(), 512) + " (" + problem + ")");
        return;
    }
    auto sink = std::make_shared<AppendFileSink>(std::move(out));
    // The file keeps times so a player's log can be read after the fact.
    sink->set_pattern("%Y-%m-%d %H:%M:%S.%e [%l] %v");
    auto& sinks = sinks_->logger->sinks();
    if (sinks_->file) sinks.erase(std::remove(sinks.begin(), sinks.end(), sinks_->file), sinks.end());
    sinks.push_back(sink);
    sinks_->file = sink;
}

void Log::setConsoleEnabled(bool on) {
    sinks_->console->set_level(on ? spdlog::level::trace : spdlog::level::off);
}

bool Log::contains(std::string_view substring) const {
    return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& line) {
        return line.text.find(substring) != std::string::npos;
    });
}

}  // namespace engine
