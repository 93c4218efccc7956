#pragma once
// The engine's analytics service: a custom event with a name and a flat
// dictionary of values. Every event is logged and kept in memory for the
// automation driver, then handed to the back end that collects it (the
// analytics SDK, which writes it out), when one is attached.
#include <cstdint>
#include <functional>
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
    std::int64_t timeMillis = 0;  // wall clock, milliseconds since 1970, when it was sent
};

std::string analyticsValueText(const AnalyticsEvent::Value& v);

class Analytics {
public:
    explicit Analytics(Log& log) : log_(log) {}
    void customEvent(const std::string& name, std::map<std::string, AnalyticsEvent::Value> values = {});
    const std::vector<AnalyticsEvent>& events() const { return events_; }

    // Where events go after the log and the memory; empty: nowhere. Called on
    // the main thread, as events are sent.
    using BackEnd = std::function<void(const AnalyticsEvent&)>;
    void setBackEnd(BackEnd backEnd) { backEnd_ = std::move(backEnd); }

private:
    Log& log_;
    std::vector<AnalyticsEvent> events_;
    BackEnd backEnd_;
};

}  // namespace engine
