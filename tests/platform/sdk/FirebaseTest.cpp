// The analytics SDK's sandbox: the collector writes whole JSON lines once
// collection is on, keeps what came before, refuses links and repairs a file
// whose last line was cut short; the dependency check answers on a worker
// thread and is called off when the game closes.
#include "platform/sdk/firebase/Firebase.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <future>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "../engine/ScratchFolder.h"
#include "platform/engine/Engine.h"
#include "support/TextFiles.h"

namespace {

using sdk::firebase::DependencyStatus;
using sdk::firebase::FirebaseAnalytics;
using sdk::firebase::FirebaseApp;
using sdk::firebase::FirebaseSettings;

using testsupport::readAll;

// Reads the file back one line at a time and fails the calling test on a line that does not parse.
// The discarded value is still added, so the returned count matches the number of lines in the
// file.
std::vector<nlohmann::json> jsonLines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        // With exceptions turned off, bad input yields a discarded value, so the failure can print
        // the offending line.
        auto parsed = nlohmann::json::parse(line, nullptr, false);
        EXPECT_FALSE(parsed.is_discarded()) << line;
        out.push_back(parsed);
    }
    return out;
}

class FirebaseTest : public ::testing::Test {
protected:
    // An engine that keeps its data in the given folder, which is where the collector puts its
    // file. Several tests search its log afterwards.
    static engine::EngineOptions onDisk(const std::filesystem::path& dir) {
        engine::EngineOptions o;
        o.dataDir = dir;
        o.quietConsole = true;
        o.seed = 1;
        return o;
    }
    // GoogleTest builds a new fixture for every test, so a file left by one test is not seen by
    // the next. Engines are locals of the test body and so are destroyed before this folder.
    enginetest::ScratchFolder folder;
    std::filesystem::path file() const { return folder / "analytics.jsonl"; }
};

TEST_F(FirebaseTest, EventsWaitForCollectionThenGoOutAsOneJsonObjectPerLine) {
    engine::Engine e(onDisk(folder.path()));
    auto& collector = e.service<FirebaseAnalytics>();
    ASSERT_EQ(collector.file(), file());
    e.analytics().customEvent("GameStart", {{"State", std::string("Started")}});
    // The two bytes are not valid UTF-8, which the JSON library refuses to serialise by default.
    // The event must still come out as a parseable line with a string in that place, while the
    // number and the flag keep their JSON types.
    e.analytics().customEvent("Odd", {{"bytes", std::string("\xff\xfe")}, {"n", std::int64_t{7}}, {"on", true}});
    EXPECT_EQ(collector.waitingEvents(), 2u);
    EXPECT_FALSE(std::filesystem::exists(file()));

    // Switched on from another thread, as the dependency check does: the
    // waiting events go out at the next frame, in the order they were sent.
    std::thread([&] { collector.SetAnalyticsCollectionEnabled(true); }).join();
    // The waiting events need this frame to be written. The event sent after it goes to the file
    // with no further step, because collection is already on by then.
    e.step(1.0f / 60);
    e.analytics().customEvent("RATEUS");

    const auto lines = jsonLines(file());
    ASSERT_EQ(lines.size(), 3u) << readAll(file());
    // The expected time is taken from the engine's own event list, as it differs on every run.
    // Comparing parsed objects ignores the order of keys, which is why the raw text is checked
    // separately further down.
    EXPECT_EQ(lines[0], nlohmann::json::parse(R"({"time":)" + std::to_string(e.analytics().events()[0].timeMillis) +
                                              R"(,"name":"GameStart","entries":{"State":"Started"}})"));
    EXPECT_EQ(lines[1]["name"], "Odd");
    EXPECT_TRUE(lines[1]["entries"]["bytes"].is_string());
    EXPECT_TRUE(lines[1]["entries"]["n"].is_number_integer());
    EXPECT_TRUE(lines[1]["entries"]["on"].is_boolean());
    EXPECT_EQ(lines[2]["name"], "RATEUS");
    EXPECT_EQ(lines[2]["entries"], nlohmann::json::object());
    // The keys in this order, so the file reads time first.
    EXPECT_EQ(readAll(file()).rfind("{\"time\":", 0), 0u);
    EXPECT_EQ(collector.waitingEvents(), 0u);
    EXPECT_EQ(collector.writtenEvents(), 3u);
}

TEST_F(FirebaseTest, WhileCollectionStaysOffOnlyTheFirstThousandEventsAreKept) {
    engine::Engine e(onDisk(folder.path()));
    auto& collector = e.service<FirebaseAnalytics>();
    // Five events more than the limit: with a limit of 1000, 1005 are sent, 1000 wait for
    // collection and 5 are left out of the queue.
    for (std::size_t i = 0; i < FirebaseAnalytics::kMostWaiting + 5; ++i) e.analytics().customEvent("E");
    EXPECT_EQ(collector.waitingEvents(), FirebaseAnalytics::kMostWaiting);
    EXPECT_TRUE(e.log().contains("Analytics collection is still off: events beyond 1000 are not kept"));
    // The game's own list keeps them all.
    EXPECT_EQ(e.analytics().events().size(), FirebaseAnalytics::kMostWaiting + 5);
}

TEST_F(FirebaseTest, AnUnfinishedLastLineIsDroppedBeforeTheFirstWrite) {
    // The newline is a separate ordinary literal joined to the raw one, since inside a raw string
    // it would be a backslash and an n.
    const std::string whole = R"({"time":1,"name":"A","entries":{}})" "\n";
    struct Case {
        const char* name;
        std::string before;
        std::string kept;
        const char* warning;  // nullptr: none
    };
    // Only bytes after the last newline count as unfinished. The fragment {"time":2,"na is 13
    // bytes long, which is the number in the warning, and when it is the whole file nothing is
    // kept. The 10000-byte tail checks that the search for the last newline goes back as far as it
    // must.
    const Case cases[] = {
        {"no file", "", "", nullptr},
        {"whole lines", whole + whole, whole + whole, nullptr},
        {"cut after a whole line", whole + R"({"time":2,"na)", whole,
         "Dropped an unfinished analytics line (13 bytes)"},
        {"one cut line", R"({"time":2,"na)", "", "Dropped an unfinished analytics line (13 bytes)"},
        {"cut line longer than a read block", whole + std::string(10000, 'x'), whole,
         "Dropped an unfinished analytics line (10000 bytes)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one folder, so the file left by the previous case has to go first.
        std::filesystem::remove(file());
        // An empty starting text means no file at all, not an empty one. Binary mode keeps the
        // byte counts exact on platforms that translate newlines.
        if (!c.before.empty()) std::ofstream(file(), std::ios::binary) << c.before;
        // A new engine for each case gives a collector that has not written yet, and a log without
        // the warnings of earlier cases.
        engine::Engine e(onDisk(folder.path()));
        auto& collector = e.service<FirebaseAnalytics>();
        collector.SetAnalyticsCollectionEnabled(true);
        e.analytics().customEvent("B");
        e.analytics().customEvent("C");
        const std::string after = readAll(file());
        // The kept text must survive byte for byte at the start of the file, with the new events
        // after it.
        ASSERT_EQ(after.substr(0, c.kept.size()), c.kept);
        const auto lines = jsonLines(file());
        // Lines kept from before come first, so the total varies: the case with two whole lines
        // ends with four. The new events are therefore looked up from the end.
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[lines.size() - 2]["name"], "B");
        EXPECT_EQ(lines.back()["name"], "C");
        if (c.warning) EXPECT_TRUE(e.log().contains(c.warning));
        else EXPECT_FALSE(e.log().contains("unfinished analytics line"));
    }
}

TEST_F(FirebaseTest, AnUnwritableFileWarnsOnceAndTheGameKeepsItsEvents) {
    engine::Engine e(onDisk(folder.path()));
    auto& collector = e.service<FirebaseAnalytics>();
    collector.SetAnalyticsCollectionEnabled(true);
    // A directory cannot be opened for writing as a file, so both events below fail to be written.
    // It is made before the first event is sent.
    std::filesystem::create_directory(file());  // a folder in the file's place
    e.analytics().customEvent("A");
    e.analytics().customEvent("B");
    EXPECT_EQ(e.analytics().events().size(), 2u);
    // Both events fail, yet one warning is expected, so a lasting fault does not fill the log with
    // a line per event.
    int warnings = 0;
    for (const auto& line : e.log().lines())
        if (line.level == engine::LogLevel::Warning && line.text.find("Could not write analytics") != std::string::npos)
            ++warnings;
    EXPECT_EQ(warnings, 1);
}

TEST_F(FirebaseTest, ALinkInPlaceOfTheFileIsNotFollowed) {
    const auto target = folder / "target.jsonl";
    // The link points at a file that does not exist. Opening it for writing through the link would
    // create the target, so the target's absence afterwards shows that the link was not followed.
    std::filesystem::create_symlink(target, file());
    engine::Engine e(onDisk(folder.path()));
    e.service<FirebaseAnalytics>().SetAnalyticsCollectionEnabled(true);
    e.analytics().customEvent("A");
    EXPECT_FALSE(std::filesystem::exists(target));
    EXPECT_TRUE(e.log().contains("Could not write analytics events to " + file().string() +
                                 " (it is a symbolic link, which the game does not follow)"));
}

TEST_F(FirebaseTest, WithoutADataFolderNothingIsWritten) {
    engine::Engine e(engine::EngineOptions::inMemory());
    auto& collector = e.service<FirebaseAnalytics>();
    collector.SetAnalyticsCollectionEnabled(true);
    e.analytics().customEvent("A");
    EXPECT_TRUE(collector.file().empty());
    // The event counts as written although there is no file path, so this counter alone does not
    // prove that anything reached the disk.
    EXPECT_EQ(collector.writtenEvents(), 1u);
}

TEST_F(FirebaseTest, TheDependencyCheckAnswersOnAWorkerThreadWithTheSetStatus) {
    for (auto status : {DependencyStatus::Available, DependencyStatus::UnavailableMissing}) {
        engine::Engine e(engine::EngineOptions::inMemory());
        e.service<FirebaseSettings>().dependencies = status;
        e.service<FirebaseSettings>().checkSeconds = 0.01;
        // The promise carries the status and the worker's thread id back to the test thread, where
        // the expectations run. Its future is taken before the check starts.
        std::promise<std::pair<DependencyStatus, std::thread::id>> answered;
        auto answer = answered.get_future();
        e.service<FirebaseApp>().CheckAndFixDependenciesAsync(
            [&](DependencyStatus s) { answered.set_value({s, std::this_thread::get_id()}); });
        // The wait is bounded so that a check that never answers fails the test instead of hanging
        // it. The ten seconds are far above the hundredth of a second set for the check.
        ASSERT_EQ(answer.wait_for(std::chrono::seconds(10)), std::future_status::ready);
        const auto [got, thread] = answer.get();
        EXPECT_EQ(got, status);
        EXPECT_NE(thread, std::this_thread::get_id());
    }
}

TEST_F(FirebaseTest, ClosingTheGameCallsOffACheckStillRunning) {
    // Left to run, the check would answer after a minute and set the flag.
    bool called = false;
    {
        // The engine lives only in this inner scope, so its destructor runs before the flag is
        // read. The flag is declared outside because the callback holds a reference to it.
        engine::Engine e(engine::EngineOptions::inMemory());
        e.service<FirebaseSettings>().checkSeconds = 60;
        e.service<FirebaseApp>().CheckAndFixDependenciesAsync([&](DependencyStatus) { called = true; });
    }
    EXPECT_FALSE(called);
}

TEST(FirebaseStatusNames, ReadBackAsTheirStatus) {
    // Each status goes to its name and back, so two statuses sharing one name would fail here. The
    // lower-case spelling below matches no name and gives an empty optional, so the lookup minds
    // the case of letters.
    for (auto s : {DependencyStatus::Available, DependencyStatus::UnavailableDisabled,
                   DependencyStatus::UnavailableInvalid, DependencyStatus::UnavailableMissing,
                   DependencyStatus::UnavailablePermission, DependencyStatus::UnavailableUpdaterequired,
                   DependencyStatus::UnavailableUpdating, DependencyStatus::UnavailableOther})
        EXPECT_EQ(sdk::firebase::dependencyStatusFromName(sdk::firebase::dependencyStatusName(s)), s);
    EXPECT_EQ(sdk::firebase::dependencyStatusFromName("available"), std::nullopt);
}

}  // namespace
