#pragma once
// The analytics SDK, as a local sandbox with the shape of Firebase's: an app
// whose dependency check completes later on a worker thread with a status,
// and an analytics collector with a switch that enables collection.
//
// The collector is the engine's analytics back end: every custom event the
// game sends reaches it on the main thread. While collection is off, events
// wait (up to a limit); once it is on, each is written to "analytics.jsonl"
// in the data folder as one JSON object per line:
//     {"time":1700000000000,"name":"GameStart","entries":{"State":"Started"}}
// A line is written with a single write call and nothing is buffered in the
// process, so a killed game leaves whole lines behind; a line cut short by a
// lost machine is dropped the next time the file is opened.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/Analytics.h"

namespace engine { class Engine; }

namespace sdk::firebase {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdaterequired,
    UnavailableUpdating,
    UnavailableOther,
};
const char* dependencyStatusName(DependencyStatus s);  // "Available", "UnavailableMissing" …
std::optional<DependencyStatus> dependencyStatusFromName(const std::string& name);

// Filled from the game's settings file ("firebase").
struct FirebaseSettings {
    FirebaseSettings() = default;
    explicit FirebaseSettings(engine::Engine&) {}
    DependencyStatus dependencies = DependencyStatus::Available;  // what the check reports
    double checkSeconds = 0.1;                                    // how long the check takes
};

// The collector: reached as engine.service<FirebaseAnalytics>().
class FirebaseAnalytics {
public:
    static constexpr std::size_t kMostWaiting = 1000;  // events kept while collection is off

    explicit FirebaseAnalytics(engine::Engine& engine);
    ~FirebaseAnalytics();
    FirebaseAnalytics(const FirebaseAnalytics&) = delete;
    FirebaseAnalytics& operator=(const FirebaseAnalytics&) = delete;

    // Safe from any thread; the waiting events are written on the main
    // thread, at the start of the next frame or with the next event.
    void SetAnalyticsCollectionEnabled(bool enabled) { enabled_ = enabled; }
    bool collectionEnabled() const { return enabled_; }

    std::size_t waitingEvents() const { return waiting_.size(); }
    std::size_t writtenEvents() const { return written_; }
    // Empty when the engine has no data folder (unit tests): nothing is written.
    const std::filesystem::path& file() const { return file_; }
    // One event as the file holds it, without the line break.
    static std::string jsonLine(const engine::AnalyticsEvent& event);

private:
    void collect(const engine::AnalyticsEvent& event);
    void writeWaiting();
    void write(const engine::AnalyticsEvent& event);

    engine::Engine& engine_;
    std::filesystem::path file_;
    std::atomic<bool> enabled_{false};
    std::vector<engine::AnalyticsEvent> waiting_;
    bool overflowLogged_ = false;
    bool fileChecked_ = false;        // an unfinished last line was looked for
    bool writeFailureLogged_ = false;  // a broken file is reported once, not per event
    std::size_t written_ = 0;
};

// The app: reached as engine.service<FirebaseApp>().
class FirebaseApp {
public:
    explicit FirebaseApp(engine::Engine& engine);
    ~FirebaseApp();  // a running check is called off and waited for
    FirebaseApp(const FirebaseApp&) = delete;
    FirebaseApp& operator=(const FirebaseApp&) = delete;

    // Checks and fixes the SDK's dependencies. `then` runs once, on a worker
    // thread, with the status; it must not touch the game (post to the engine
    // for that).
    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> then);

private:
    engine::Engine& engine_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::vector<std::thread> checks_;
};

}  // namespace sdk::firebase
