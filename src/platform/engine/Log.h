#pragma once
// The engine log: info, warning and error lines to the console (and a file in
// the data folder when one is set); every line is also kept in memory so that
// tests and the automation driver can read it. A line is always one line:
// control characters in it are written as escapes.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    Log();
    ~Log();

    void info(std::string_view text);
    void warning(std::string_view text);
    void error(std::string_view text);
    void write(LogLevel level, std::string_view text);

    // Adds a file sink, appending to the file; the console sink exists from
    // construction. A symbolic link or anything but a regular file in the
    // file's place is refused with an error line.
    void openFile(const std::filesystem::path& file);
    // Console output can be silenced (benchmarks, quiet test runs).
    void setConsoleEnabled(bool on);

    const std::vector<LogLine>& lines() const { return lines_; }
    bool contains(std::string_view substring) const;
    void clearMemory() { lines_.clear(); }

private:
    struct Sinks;
    std::unique_ptr<Sinks> sinks_;
    std::vector<LogLine> lines_;
};

// Text from outside the game (a file's key names, paths, values) as it may
// stand inside a log line: quotes, backslashes, control characters and bytes
// that are not UTF-8 become escapes, and it is cut to about maxBytes with "…",
// so it can neither forge another line nor flood this one.
std::string logEscaped(std::string_view text, std::size_t maxBytes = 120);

}  // namespace engine
