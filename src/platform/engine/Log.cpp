#include "platform/engine/Log.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <algorithm>

namespace engine {

// The logger is private to this Log (never registered with spdlog), so several
// engines in one test process each keep their own sinks and memory.
struct Log::Sinks {
    std::shared_ptr<spdlog::sinks::stdout_color_sink_mt> console;
    std::shared_ptr<spdlog::sinks::basic_file_sink_mt> file;
    std::shared_ptr<spdlog::logger> logger;
};

namespace {

spdlog::level::level_enum toSpdlog(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return spdlog::level::info;
        case LogLevel::Warning: return spdlog::level::warn;
        case LogLevel::Error: return spdlog::level::err;
    }
    return spdlog::level::err;
}

}  // namespace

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
    lines_.push_back({level, std::string(text)});
    // spdlog reports its own failures through its error handler, never by throwing.
    sinks_->logger->log(toSpdlog(level), "{}", text);
}

void Log::openFile(const std::filesystem::path& file) {
    std::shared_ptr<spdlog::sinks::basic_file_sink_mt> sink;
    try {
        sink = std::make_shared<spdlog::sinks::basic_file_sink_mt>(file.string(), false);
    } catch (const std::exception& e) {
        error("Could not open the log file " + file.string() + " (" + e.what() + ")");
        return;
    }
    // The file keeps times so a player's log can be read after the fact.
    sink->set_pattern("%Y-%m-%d %H:%M:%S.%e [%l] %v");
    auto& sinks = sinks_->logger->sinks();
    if (sinks_->file) sinks.erase(std::remove(sinks.begin(), sinks.end(), sinks_->file), sinks.end());
    sinks.push_back(sink);
    sinks_->file = sink;
    // Every line reaches the disk at once, so a killed game still leaves its last words.
    sinks_->logger->flush_on(spdlog::level::info);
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
