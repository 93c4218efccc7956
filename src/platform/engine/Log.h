#pragma once
// The engine log: info, warning and error lines to the console (and a file in
// the data folder when one is set); every line is also kept in memory so that
// tests and the automation driver can read it.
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

    // Adds a file sink; the console sink exists from construction.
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

}  // namespace engine
