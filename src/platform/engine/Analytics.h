#pragma once
// The engine's analytics service: a custom event with a name and a flat
// dictionary of values. Events are kept in memory for the automation driver
// and appended as JSON lines to a file in the data folder.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class Log;

struct AnalyticsEvent {
    using Value = std::variant<std::int64_t, double, std::string, bool>;
    std::string name;
    std::map<std::string, Value> values;
};

std::string analyticsValueText(const AnalyticsEvent::Value& v);

class Analytics {
public:
    explicit Analytics(Log& log) : log_(log) {}
    void setFile(const std::filesystem::path& file) { file_ = file; }
    void customEvent(const std::string& name, std::map<std::string, AnalyticsEvent::Value> values = {});
    const std::vector<AnalyticsEvent>& events() const { return events_; }

private:
    Log& log_;
    std::filesystem::path file_;
    std::vector<AnalyticsEvent> events_;
    bool writeFailureLogged_ = false;  // a broken file is reported once, not per event
};

}  // namespace engine
