/*
 * Sends an event by three routes in turn: a log line, the stored list, and the back end if one is
 * set. The log line shows the values as text, in key order, while the list and the back end get
 * them with their types.
 */
#include "platform/engine/Analytics.h"

#include <array>
#include <charconv>
#include <chrono>

#include "platform/engine/Log.h"

namespace engine {

namespace {

std::int64_t unixMillis() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

std::string analyticsValueText(const AnalyticsEvent::Value& v) {
    if (const auto* i = std::get_if<std::int64_t>(&v)) return std::to_string(*i);
    if (const auto* d = std::get_if<double>(&v)) {
        // to_chars without a format gives the shortest text that reads back as the same double.
        std::array<char, 64> buffer{};
        auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), *d);
        return std::string(buffer.data(), result.ptr);
    }
    if (const auto* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
    return std::get<std::string>(v);
}

void Analytics::customEvent(const std::string& name, std::map<std::string, AnalyticsEvent::Value> values) {
    std::string summary = "Analytics event " + name + " {";
    for (auto it = values.begin(); it != values.end(); ++it) {
        if (it != values.begin()) summary += ", ";
        summary += it->first + "=" + analyticsValueText(it->second);
    }
    summary += "}";
    log_.info(summary);

    // The values are moved away here, so the summary has to be built first; the back end sees the
    // stored event, timestamp included.
    events_.push_back({name, std::move(values), unixMillis()});
    if (backEnd_) backEnd_(events_.back());
}

}  // namespace engine
