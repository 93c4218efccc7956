#include "platform/engine/Analytics.h"

#include <array>
#include <charconv>
#include <chrono>
#include <nlohmann/json.hpp>

#include "platform/engine/DataFolder.h"
#include "platform/engine/Log.h"

namespace engine {

namespace {

nlohmann::ordered_json toJson(const AnalyticsEvent::Value& v) {
    return std::visit([](const auto& x) { return nlohmann::ordered_json(x); }, v);
}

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

    if (!file_.empty()) {
        nlohmann::ordered_json record;
        record["event"] = name;
        record["values"] = nlohmann::ordered_json::object();
        for (const auto& [key, value] : values) record["values"][key] = toJson(value);
        record["time"] = unixMillis();
        // Names and values come from game data: bad UTF-8 is replaced, never thrown over.
        std::string line = record.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + '\n';
        // Opened for each event, so a link planted while the game runs is refused as well.
        AppendFile out;
        std::string problem;
        const bool written = out.open(file_, problem) && out.append(line);
        if (!written && !writeFailureLogged_) {
            writeFailureLogged_ = true;
            log_.warning("Could not write analytics events to " + logEscaped(file_.string(), 512) +
                         (problem.empty() ? "" : " (" + problem + ")"));
        }
    }

    events_.push_back({name, std::move(values)});
}

}  // namespace engine
