// The analytics reports: every operation's event and entries, the level
// reports sent once per install, the version report, the one instance for
// the whole run, and the start of the analytics SDK.
#include "analytics/AnalyticsManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "analytics/FirebaseManager.h"
#include "platform/engine/Engine.h"
#include "platform/sdk/firebase/Firebase.h"

namespace {

using Value = engine::AnalyticsEvent::Value;
using Entries = std::map<std::string, Value>;
using State = AnalyticsManager::levelState;

// Builds in-memory options with nothing but the app version changed. The version ends up in what
// the manager sends: "1.5" gives the ads key "Version | v_1.5 |", the AdsLoadStatus entry
// "state_1.5" and the stored pref "Version".
engine::EngineOptions withVersion(const std::string& version) {
    auto o = engine::EngineOptions::inMemory();
    o.device.appVersion = version;
    return o;
}

// GoogleTest makes a new fixture object for each test, so every test begins with its own engine,
// and with it an empty set of prefs and its own event list. Nothing a test stores as already
// reported reaches the next one.
class AnalyticsManagerTest : public ::testing::Test {
protected:
    // Instance() takes no engine, yet the manager it returns writes to this one's events, prefs
    // and log. The engine therefore has to be alive before manager() is first called.
    engine::Engine engine_{withVersion("1.5")};
    AnalyticsManager& manager() { return *AnalyticsManager::Instance(); }
    // This is the engine's running list, not a snapshot: it grows with each send and is not
    // cleared between steps of a test. Take the size as a number before a send if you need to know
    // where the new events begin.
    const std::vector<engine::AnalyticsEvent>& events() { return engine_.analytics().events(); }
    // The comparison adds 0 or 1 per event. The count covers everything since the engine was made,
    // so a test that loops over cases has to subtract an earlier count.
    std::size_t count(const std::string& name) {
        std::size_t n = 0;
        for (const auto& e : events()) n += e.name == name;
        return n;
    }
};

struct Report {
    const char* what;
    std::function<void(AnalyticsManager&)> send;
    // A list, because one call can send more than one event: AdsLoadStatus sends its own event and
    // then GameStart, and the order is checked.
    std::vector<std::pair<std::string, Entries>> expected;  // the events sent, in order
};

// Makes the entry a std::string. A bare literal is a pointer, which C++ is willing to turn into a
// bool, and entries hold bools and integers as well as text.
std::string s(const char* text) { return text; }

// All rows run on one engine and one manager, so they share prefs. currentVersion and LevelStatus
// send only when their pref does not yet say so; another row with the same version, or with the
// same level and the matching state, would send nothing and fail its size check.
TEST_F(AnalyticsManagerTest, EachOperationSendsItsEventWithItsEntries) {
    // Written out by hand instead of built with adsAnalysisKey, so that a change to that function
    // shows up here as a mismatch.
    const std::string ads = "Version | v_1.5 |";
    const Report reports[] = {
        {"adsServed", [](auto& m) { m.adsServed("REWARDED"); }, {{"Ads-Analysis", {{ads, s("REWARDED")}}}}},
        {"crossPromotionAnalysis", [](auto& m) { m.crossPromotionAnalysis("NO-URL"); },
         {{"CrossPromotion", {{"Status", s("NO-URL")}}}}},
        {"AdsLoadStatus", [](auto& m) { m.AdsLoadStatus("LocalJson"); },
         {{"AdsLoadStatus", {{"state_1.5", s("LocalJson")}}}, {"GameStart", {{"State", s("Started")}}}}},
        {"GameStartStatus", [](auto& m) { m.GameStartStatus(); }, {{"GameStart", {{"State", s("Started")}}}}},
        {"MoreGamesQuit", [](auto& m) { m.MoreGamesQuit(); }, {{"AdOnGameEnd", {{"Status", s("Quited")}}}}},
        {"MoreGamesCancel", [](auto& m) { m.MoreGamesCancel(); }, {{"AdOnGameEnd", {{"Status", s("Cancel")}}}}},
        {"MoreGamesMore", [](auto& m) { m.MoreGamesMore(); }, {{"AdOnGameEnd", {{"Status", s("MoreGamesList")}}}}},
        {"PrivacyPolicyConsentYes", [](auto& m) { m.PrivacyPolicyConsentYes(); },
         {{"PrivacyPolicy", {{"Consent", s("Agree")}}}}},
        {"PrivacyPolicyConsentNo", [](auto& m) { m.PrivacyPolicyConsentNo(); },
         {{"PrivacyPolicy", {{"Consent", s("no")}}}}},
        {"PrivacyPolicyDocumentReading", [](auto& m) { m.PrivacyPolicyDocumentReading(); },
         {{"PrivacyPolicy", {{"Consent", s("Policy")}}}}},
        {"HouseAdsNameEvent", [](auto& m) { m.HouseAdsNameEvent("Kick Kart"); },
         {{"HouseAds", {{"GameName", s("Kick Kart")}}}}},
        {"otherads", [](auto& m) { m.otherads(3); }, {{"OtherAds", {{"Adtype", std::int64_t{3}}}}}},
        {"InternetConnection", [](auto& m) { m.InternetConnection(false); },
         {{"isInternet", {{"connected", false}}}}},
        {"characterUnlock", [](auto& m) { m.characterUnlock(7); },
         {{"characterUnlock", {{"Status", std::int64_t{7}}}}}},
        {"rateus", [](auto& m) { m.rateus(); }, {{"RATEUS", {}}}},
        {"moregames", [](auto& m) { m.moregames(); }, {{"moregames", {}}}},
        {"InHouseLoadStatus", [](auto& m) { m.InHouseLoadStatus("Loaded"); },
         {{"InHouseLoadStatus", {{"state", s("Loaded")}}}}},
        {"languageSelect", [](auto& m) { m.languageSelect("Deutsch"); }, {{"Language", {{"name", s("Deutsch")}}}}},
        {"MatchesWon", [](auto& m) { m.MatchesWon(); }, {{"MatchesWon", {{"WinCount", s("win")}}}}},
        {"MatchesLoss", [](auto& m) { m.MatchesLoss(); }, {{"MatchesLoss", {{"LossCount", s("loss")}}}}},
        {"miniEvents", [](auto& m) { m.miniEvents("Rate", "Visited Store"); },
         {{"Rate", {{"status", s("Visited Store")}}}}},
        {"currentVersion", [](auto& m) { m.currentVersion(); }, {{"GameVersion", {{"Version", s("1.5")}}}}},
        {"LevelStatus", [](auto& m) { m.LevelStatus(State::HIGH_LEVEL_STARTED, 44); },
         {{"Levels", {{"HIGH_LEVEL_STARTED", std::int64_t{44}}}}}},
    };
    for (const auto& r : reports) {
        SCOPED_TRACE(r.what);
        // Index of the first event this row will add. The AdsLoadStatus row, for example, moves it
        // on by two for the row after it, the others by one.
        const std::size_t before = events().size();
        r.send(manager());
        // Must be an ASSERT: with fewer events than expected, the loop below would read past the
        // end of the list.
        ASSERT_EQ(events().size() - before, r.expected.size());
        for (std::size_t i = 0; i < r.expected.size(); ++i) {
            EXPECT_EQ(events()[before + i].name, r.expected[i].first);
            // Compares the whole map, so an extra entry fails as surely as a missing one. For
            // rateus and moregames the map has to be empty.
            EXPECT_EQ(events()[before + i].values, r.expected[i].second);
        }
    }
}

TEST_F(AnalyticsManagerTest, TheAdsAnalysisKeyCarriesTheVersionBetweenBars) {
    EXPECT_EQ(AnalyticsManager::adsAnalysisKey("1.5"), "Version | v_1.5 |");
    // With no version the prefix and both bars stay in place, so the key is still not empty.
    EXPECT_EQ(AnalyticsManager::adsAnalysisKey(""), "Version | v_ |");
}

TEST_F(AnalyticsManagerTest, ALevelStartIsReportedOncePerInstall) {
    manager().LevelStatus(State::LEVEL_STARTED, 3);
    // Same level and same state: the flag left by the first call is found, and no event goes out.
    manager().LevelStatus(State::LEVEL_STARTED, 3);
    EXPECT_EQ(count("Levels"), 1u);
    EXPECT_EQ(events().back().values, (Entries{{"LEVEL_STARTED", std::int64_t{3}}}));
    EXPECT_TRUE(engine_.log().contains("Stage Started: 3"));
    // Start and end keep separate flags, each with the level number in its key. Reporting the
    // start must not mark the end as done, or the end of level 3 would never be sent.
    EXPECT_EQ(engine_.prefs().getInt("StageStarted_3"), 1);
    EXPECT_FALSE(engine_.prefs().hasKey("StageEnded_3"));
    // The end of the level and another level's start are their own reports.
    manager().LevelStatus(State::LEVEL_ENDED, 3);
    manager().LevelStatus(State::LEVEL_STARTED, 4);
    // The three are the start of 3, the end of 3 and the start of 4.
    EXPECT_EQ(count("Levels"), 3u);
    EXPECT_TRUE(engine_.log().contains("Stage Ended: 3"));
    // A reinstall wipes the flags: the start goes out again.
    engine_.prefs().deleteAll();
    // The manager is still the same object, so this also shows that the flag is looked up in the
    // prefs on each call. A copy remembered in the manager would hold the event back.
    manager().LevelStatus(State::LEVEL_STARTED, 3);
    EXPECT_EQ(count("Levels"), 4u);
}

// Whichever of the two states comes first for a level is sent and sets the flag; its counterpart
// then finds the flag set and stays silent. Both orders are tried, for starts and for ends.
TEST_F(AnalyticsManagerTest, TheHighAndTheNormalReportOfALevelShareTheirFlag) {
    struct Case {
        State first, second;
    };
    const Case cases[] = {
        {State::LEVEL_ENDED, State::HIGH_LEVEL_ENDED},
        {State::HIGH_LEVEL_ENDED, State::LEVEL_ENDED},
        {State::LEVEL_STARTED, State::HIGH_LEVEL_STARTED},
        {State::HIGH_LEVEL_STARTED, State::LEVEL_STARTED},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(AnalyticsManager::levelStateName(c.first)) + " then " +
                     AnalyticsManager::levelStateName(c.second));
        // Each case uses level 3, so the flags of the case before must go first. The event list is
        // not emptied, which is why the count is taken as a difference.
        engine_.prefs().deleteAll();
        const std::size_t before = count("Levels");
        manager().LevelStatus(c.first, 3);
        manager().LevelStatus(c.second, 3);
        EXPECT_EQ(count("Levels") - before, 1u);
        // The last event must carry the name of the first state, which shows that it was the
        // second call that was dropped.
        EXPECT_EQ(events().back().values, (Entries{{AnalyticsManager::levelStateName(c.first), std::int64_t{3}}}));
    }
}

// For OTHER_MODES the number is not a level: 0 is sent as "Started", while 1 and -2 are both sent
// as "Ended".
TEST_F(AnalyticsManagerTest, OtherModesReportEveryTimeAndStoreNothing) {
    // The first pair appears twice on purpose: a repeated start must go out again, so four calls
    // give four events.
    const std::pair<int, const char*> cases[] = {{0, "Started"}, {0, "Started"}, {1, "Ended"}, {-2, "Ended"}};
    for (const auto& [n, text] : cases) {
        manager().LevelStatus(State::OTHER_MODES, n);
        EXPECT_EQ(events().back().values, (Entries{{"OTHER_MODES", std::string(text)}}));
    }
    EXPECT_EQ(count("Levels"), 4u);
    // Looks at the whole store, not just the stage flags, so creating the manager must not write a
    // pref either.
    EXPECT_TRUE(engine_.prefs().all().empty());
}

TEST_F(AnalyticsManagerTest, TheVersionIsReportedWhenItDiffersFromTheStoredOne) {
    // Nothing is stored under "Version" yet, and that counts as different: the first call reports
    // and stores "1.5". The second finds its own version there and sends nothing.
    manager().currentVersion();
    manager().currentVersion();
    EXPECT_EQ(count("GameVersion"), 1u);
    EXPECT_EQ(engine_.prefs().getString("Version"), "1.5");
    // An update from an older version reports the new one.
    engine_.prefs().setString("Version", "1.4");
    manager().currentVersion();
    EXPECT_EQ(count("GameVersion"), 2u);
    EXPECT_EQ(events().back().values, (Entries{{"Version", std::string("1.5")}}));
    EXPECT_EQ(engine_.prefs().getString("Version"), "1.5");
}

TEST_F(AnalyticsManagerTest, OneInstanceServesTheWholeRunAcrossSceneLoads) {
    engine_.scenes().add("First", [](engine::World&) {});
    engine_.scenes().add("Second", [](engine::World&) {});
    ASSERT_TRUE(engine_.start());
    // Kept as a bare address to compare with after the scene load and after the duplicate is
    // added.
    AnalyticsManager* first = AnalyticsManager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject().name(), "AnalyticsManager");
    EXPECT_EQ(AnalyticsManager::Instance(), first);
    ASSERT_TRUE(engine_.scenes().loadNow(engine_.world(), engine_.log(), 1));
    engine_.step(1.0f / 60);
    EXPECT_EQ(AnalyticsManager::Instance(), first);
    // Counts components in the world, since an equal pointer alone would not reveal a second
    // manager standing beside the first.
    EXPECT_EQ(engine_.world().findComponents<AnalyticsManager>().size(), 1u);

    // A second one placed later goes, object and all; the first stays.
    auto& extra = engine_.world().create("Extra");
    // The returned reference is not kept, because the component is gone after the next step.
    extra.addComponent<AnalyticsManager>();
    engine_.step(1.0f / 60);
    EXPECT_EQ(engine_.world().find("Extra"), nullptr);
    EXPECT_EQ(AnalyticsManager::Instance(), first);
}

// Instance() looks for an existing component before it makes an object of its own. The holder's
// name plays no part: one under another name is found, and no "AnalyticsManager" object appears.
TEST(AnalyticsManagerInstance, IsFoundInTheSceneBeforeOneIsMade) {
    engine::Engine e(engine::EngineOptions::inMemory());
    auto& placed = e.world().create("Placed in the scene").addComponent<AnalyticsManager>();
    EXPECT_EQ(AnalyticsManager::Instance(), &placed);
    EXPECT_EQ(e.world().find("AnalyticsManager"), nullptr);
}

TEST(AnalyticsManagerInstance, ANewEngineStartsWithoutOne) {
    // Only checked for null and never compared with the later instance: the new manager may well
    // be placed at the address the old one had.
    const AnalyticsManager* before = nullptr;
    {
        engine::Engine e(engine::EngineOptions::inMemory());
        before = AnalyticsManager::Instance();
        ASSERT_NE(before, nullptr);
    }
    engine::Engine e(engine::EngineOptions::inMemory());
    // The engine does not make a manager by itself; the first call to Instance() below does.
    EXPECT_EQ(e.world().find("AnalyticsManager"), nullptr);
    auto* now = AnalyticsManager::Instance();
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(e.world().find("AnalyticsManager"), &now->gameObject());
}

// The SDK's start: collection goes on whatever the check says; only a status
// other than available is logged, as an error, on the main thread.
TEST(FirebaseManagerStart, SwitchesCollectionOnAndLogsAnUnavailableStatus) {
    using sdk::firebase::DependencyStatus;
    // The second member is the exact log line expected, or null where the status must leave no
    // line.
    const std::pair<DependencyStatus, const char*> cases[] = {
        {DependencyStatus::Available, nullptr},
        {DependencyStatus::UnavailableMissing, "Could not resolve all Firebase dependencies: UnavailableMissing"},
        {DependencyStatus::UnavailableUpdating, "Could not resolve all Firebase dependencies: UnavailableUpdating"},
    };
    for (const auto& [status, line] : cases) {
        SCOPED_TRACE(sdk::firebase::dependencyStatusName(status));
        engine::Engine e(engine::EngineOptions::inMemory());
        // The settings go in before FirebaseManager joins the world, so that its check meets the
        // status of this case.
        e.service<sdk::firebase::FirebaseSettings>().dependencies = status;
        e.service<sdk::firebase::FirebaseSettings>().checkSeconds = 0;
        e.world().create("FirebaseManager").addComponent<FirebaseManager>();
        auto& collector = e.service<sdk::firebase::FirebaseAnalytics>();
        // Sent before the first frame, while the check has not been answered. The event has to be
        // held until collection is on and then written, hence 0 waiting and 1 written below.
        e.analytics().customEvent("Early");
        // The check answers off the main thread; frames go on until it has
        // and its log line, if any, has come over.
        auto reported = [&] {
            // Searches by the fixed part of the text only, so a line with the wrong status or
            // level is still found and fails the exact checks below.
            for (const auto& l : e.log().lines())
                if (l.text.find("Could not resolve all Firebase dependencies") != std::string::npos) return &l;
            return static_cast<const engine::LogLine*>(nullptr);
        };
        // Stops once collection is on and, if a line is expected, that line has been logged. The
        // cap on frames turns an answer that never comes into a failed check instead of an endless
        // loop.
        for (int frame = 0; frame < 100000 && !(collector.collectionEnabled() && (!line || reported())); ++frame) {
            e.step(1.0f / 60);
            std::this_thread::yield();
        }
        e.step(1.0f / 60);
        ASSERT_TRUE(collector.collectionEnabled());
        EXPECT_EQ(collector.waitingEvents(), 0u);
        EXPECT_EQ(collector.writtenEvents(), 1u);
        const engine::LogLine* logged = reported();
        if (logged) {
            EXPECT_EQ(logged->level, engine::LogLevel::Error);
            // The fallback to "" avoids comparing with a null pointer when a line turns up that
            // should not be there; the last check of the loop reports that case.
            EXPECT_EQ(logged->text, line ? line : "");
        }
        EXPECT_EQ(logged != nullptr, line != nullptr);
    }
}

}  // namespace
