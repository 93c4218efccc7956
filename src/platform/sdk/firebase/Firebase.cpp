/*
 * Collects the engine's analytics events into a file and simulates a dependency check that
 * finishes later on another thread. An event enters through collect(), which queues it while
 * collection is off and otherwise sends it to write(), where it becomes one appended JSON line.
 * The queue is emptied by the frame hook or by the next event once the switch is on. FirebaseApp
 * makes the collector, then runs each check on its own thread, which its destructor wakes and
 * joins.
 */
#include "platform/sdk/firebase/Firebase.h"

#include <chrono>
#include <nlohmann/json.hpp>

#include "platform/engine/DataFolder.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace sdk::firebase {

namespace {

struct StatusName {
    DependencyStatus status;
    const char* name;
};

// Read in both directions, so each status needs an entry here: one left out would be named
// "UnavailableOther" and could not be found by its own name.
constexpr StatusName kStatusNames[] = {
    {DependencyStatus::Available, "Available"},
    {DependencyStatus::UnavailableDisabled, "UnavailableDisabled"},
    {DependencyStatus::UnavailableInvalid, "UnavailableInvalid"},
    {DependencyStatus::UnavailableMissing, "UnavailableMissing"},
    {DependencyStatus::UnavailablePermission, "UnavailablePermission"},
    {DependencyStatus::UnavailableUpdaterequired, "UnavailableUpdaterequired"},
    {DependencyStatus::UnavailableUpdating, "UnavailableUpdating"},
    {DependencyStatus::UnavailableOther, "UnavailableOther"},
};

nlohmann::ordered_json toJson(const engine::AnalyticsEvent::Value& v) {
    // The visitor passes on the held alternative with its own type, so a number is written as a
    // JSON number and not as text.
    return std::visit([](const auto& x) { return nlohmann::ordered_json(x); }, v);
}

}  // namespace

const char* dependencyStatusName(DependencyStatus s) {
    for (const auto& entry : kStatusNames)
        if (entry.status == s) return entry.name;
    return "UnavailableOther";
}

std::optional<DependencyStatus> dependencyStatusFromName(const std::string& name) {
    for (const auto& entry : kStatusNames)
        if (name == entry.name) return entry.status;
    return std::nullopt;
}

// ---- the collector ----------------------------------------------------------

FirebaseAnalytics::FirebaseAnalytics(engine::Engine& engine) : engine_(engine) {
    if (!engine.options().inMemoryPrefs && !engine.dataFolder().path().empty())
        file_ = engine.dataFolder().path() / "analytics.jsonl";
    engine.analytics().setBackEnd([this](const engine::AnalyticsEvent& e) { collect(e); });
    engine.addFrameHook([this] { writeWaiting(); });
}

// The engine's frame hooks go with the engine, right after its services.
FirebaseAnalytics::~FirebaseAnalytics() { engine_.analytics().setBackEnd({}); }

std::string FirebaseAnalytics::jsonLine(const engine::AnalyticsEvent& event) {
    nlohmann::ordered_json record;
    record["time"] = event.timeMillis;
    record["name"] = event.name;
    // Set explicitly so that an event without values is written with {} instead of null.
    record["entries"] = nlohmann::ordered_json::object();
    for (const auto& [key, value] : event.values) record["entries"][key] = toJson(value);
    // Names and values come from game data: bad UTF-8 is replaced, never thrown over.
    return record.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void FirebaseAnalytics::collect(const engine::AnalyticsEvent& event) {
    if (enabled_) {
        // Older events go first, which keeps the file in the order of arrival when collection was
        // switched on since the last frame.
        writeWaiting();
        write(event);
        return;
    }
    // The oldest events are kept: with 1000 waiting, the next one is dropped, and just the first
    // drop is logged.
    if (waiting_.size() >= kMostWaiting) {
        if (!overflowLogged_) {
            overflowLogged_ = true;
            engine_.log().warning("Analytics collection is still off: events beyond " + std::to_string(kMostWaiting) +
                                  " are not kept");
        }
        return;
    }
    waiting_.push_back(event);
}

void FirebaseAnalytics::writeWaiting() {
    if (!enabled_ || waiting_.empty()) return;
    std::vector<engine::AnalyticsEvent> events;
    // Taking the whole queue out first leaves waiting_ empty during the writes, so a nested call
    // finds nothing to write twice. Switching collection off midway does not stop this batch.
    events.swap(waiting_);
    for (const auto& e : events) write(e);
}

void FirebaseAnalytics::write(const engine::AnalyticsEvent& event) {
    // Counts events handed over, including those with no file to go to and those whose write
    // fails.
    ++written_;
    if (file_.empty()) return;
    const std::string line = jsonLine(event) + '\n';
    // Opened for each event, so a link planted while the game runs is refused as well.
    engine::AppendFile out;
    std::string problem;
    bool written = out.open(file_, problem);
    // Done once, after the first successful open and before the first append; otherwise the new
    // record would be joined to the leftover fragment and both would be unreadable. A failed open
    // leaves the check for the next event.
    if (written && !fileChecked_) {
        fileChecked_ = true;
        const long long dropped = out.dropUnfinishedLine();
        if (dropped > 0)
            engine_.log().warning("Dropped an unfinished analytics line (" + std::to_string(dropped) +
                                  " bytes) at the end of " + engine::logEscaped(file_.string(), 512));
        else if (dropped < 0)
            engine_.log().warning("Could not check the end of " + engine::logEscaped(file_.string(), 512) +
                                  " for an unfinished line");
    }
    // One write of the whole line: the process keeps no buffer a kill could lose.
    written = written && out.append(line);
    // Only the warning is limited to one; later events still try to open the file and may succeed.
    if (!written && !writeFailureLogged_) {
        writeFailureLogged_ = true;
        engine_.log().warning("Could not write analytics events to " + engine::logEscaped(file_.string(), 512) +
                              (problem.empty() ? "" : " (" + problem + ")"));
    }
}

// ---- the app ----------------------------------------------------------------

// The collector is made first, so that it outlives the checks that switch it on.
FirebaseApp::FirebaseApp(engine::Engine& engine) : engine_(engine) { engine.service<FirebaseAnalytics>(); }

FirebaseApp::~FirebaseApp() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set under the mutex so that a worker cannot test stopping_, miss the change and then
        // sleep through the notification. The lock must be released before the joins, because a
        // waking worker needs it.
        stopping_ = true;
    }
    wake_.notify_all();
    // A worker already past its wait finishes its callback first, so a slow callback delays the
    // shutdown.
    for (auto& t : checks_) t.join();
}

void FirebaseApp::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> then) {
    const auto& settings = engine_.service<FirebaseSettings>();
    // Status and delay are copied on the calling thread; the worker never reads the settings, and
    // later changes to them do not affect this check.
    const DependencyStatus status = settings.dependencies;
    const auto wait = std::chrono::duration<double>(settings.checkSeconds);
    checks_.emplace_back([this, status, wait, then = std::move(then)] {
        {
            std::unique_lock<std::mutex> lock(mutex_);
            // wait_for returns the predicate's value: true means the app is stopping and `then` is
            // not called, false means the full delay has passed, 0.1 seconds by default.
            if (wake_.wait_for(lock, wait, [this] { return stopping_; })) return;  // the game is closing
        }
        if (then) then(status);
    });
}

}  // namespace sdk::firebase
