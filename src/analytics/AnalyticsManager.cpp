/*
 * Reports game events to the engine's analytics service, nearly all as one custom event holding a
 * single key and value built by send(). The object holds no state of its own: the engine is looked
 * up on every call. LevelStatus and currentVersion also work as filters: they compare against the
 * engine's stored preferences, send only what is new, then store it so that the next call stays
 * silent.
 */
#include "analytics/AnalyticsManager.h"

#include "platform/engine/Engine.h"

namespace {

// Fetched anew on each call, so a report goes to the engine that is current at that moment and no
// reference outlives it.
engine::Analytics& service() { return engine::Engine::current().analytics(); }

// Callers pass text as std::string and integers as std::int64_t, so the kind of value stored does
// not hang on how a literal or a narrower integer would convert.
void send(const std::string& name, const std::string& key, engine::AnalyticsEvent::Value value) {
    service().customEvent(name, {{key, std::move(value)}});
}

}  // namespace

const char* AnalyticsManager::levelStateName(levelState state) {
    switch (state) {
        case levelState::LEVEL_STARTED: return "LEVEL_STARTED";
        case levelState::LEVEL_ENDED: return "LEVEL_ENDED";
        case levelState::HIGH_LEVEL_STARTED: return "HIGH_LEVEL_STARTED";
        case levelState::HIGH_LEVEL_ENDED: return "HIGH_LEVEL_ENDED";
        case levelState::OTHER_MODES: break;
    }
    // Kept outside the switch, which has no default, so a compiler can warn when a new enumerator
    // lacks a case.
    return "OTHER_MODES";
}

std::string AnalyticsManager::adsAnalysisKey(const std::string& version) { return "Version | v_" + version + " |"; }

std::string AnalyticsManager::appVersion() { return engine::Engine::current().device().appVersion(); }

// The version goes into the key and the ad type into the value: at version 1.5, type "banner" is
// sent as "Version | v_1.5 |" = "banner".
void AnalyticsManager::adsServed(const std::string& type) { send("Ads-Analysis", adsAnalysisKey(appVersion()), type); }

void AnalyticsManager::crossPromotionAnalysis(const std::string& status) { send("CrossPromotion", "Status", status); }

void AnalyticsManager::AdsLoadStatus(const std::string& loc) {
    send("AdsLoadStatus", "state_" + appVersion(), loc);
    // Every load status counts as a game start too, so a caller that also calls GameStartStatus
    // sends "GameStart" twice.
    GameStartStatus();
}

void AnalyticsManager::GameStartStatus() { send("GameStart", "State", std::string("Started")); }

void AnalyticsManager::otherads(std::int32_t adcompany) { send("OtherAds", "Adtype", std::int64_t{adcompany}); }

void AnalyticsManager::HouseAdsNameEvent(const std::string& name) { send("HouseAds", "GameName", name); }

void AnalyticsManager::InHouseLoadStatus(const std::string& loc) { send("InHouseLoadStatus", "state", loc); }

// A level's start and its end are each reported once per install; the normal
// and the high variants share the flag of the same level.
void AnalyticsManager::LevelStatus(levelState levelstate, std::int32_t levelNumber) {
    auto& e = engine::Engine::current();
    const std::string n = std::to_string(levelNumber);
    switch (levelstate) {
        case levelState::LEVEL_STARTED:
        case levelState::HIGH_LEVEL_STARTED:
        case levelState::LEVEL_ENDED:
        case levelState::HIGH_LEVEL_ENDED: {
            const bool start = levelstate == levelState::LEVEL_STARTED || levelstate == levelState::HIGH_LEVEL_STARTED;
            // Level 3 uses "StageStarted_3" and "StageEnded_3". After LEVEL_STARTED for level 3,
            // HIGH_LEVEL_STARTED for level 3 finds the flag set and sends nothing, so the first
            // variant to arrive names the event.
            const std::string key = (start ? kStageStartedKey : kStageEndedKey) + n;
            if (e.prefs().getInt(key) != 0) return;
            e.log().info((start ? "Stage Started: " : "Stage Ended: ") + n);
            send("Levels", levelStateName(levelstate), std::int64_t{levelNumber});
            // Written only on the path that sent the event; without it every replay of the level
            // would be reported again.
            e.prefs().setInt(key, 1);
            return;
        }
        case levelState::OTHER_MODES: break;
    }
    // Any other value, as well as OTHER_MODES: the other modes' start (0) or end.
    send("Levels", "OTHER_MODES", std::string(levelNumber != 0 ? "Ended" : "Started"));
}

void AnalyticsManager::MatchesWon() { send("MatchesWon", "WinCount", std::string("win")); }
void AnalyticsManager::MatchesLoss() { send("MatchesLoss", "LossCount", std::string("loss")); }

void AnalyticsManager::characterUnlock(std::int32_t characterId) {
    send("characterUnlock", "Status", std::int64_t{characterId});
}

void AnalyticsManager::MoreGamesQuit() { send("AdOnGameEnd", "Status", std::string("Quited")); }
void AnalyticsManager::MoreGamesCancel() { send("AdOnGameEnd", "Status", std::string("Cancel")); }
void AnalyticsManager::MoreGamesMore() { send("AdOnGameEnd", "Status", std::string("MoreGamesList")); }

void AnalyticsManager::PrivacyPolicyConsentYes() { send("PrivacyPolicy", "Consent", std::string("Agree")); }
void AnalyticsManager::PrivacyPolicyConsentNo() { send("PrivacyPolicy", "Consent", std::string("no")); }
void AnalyticsManager::PrivacyPolicyDocumentReading() { send("PrivacyPolicy", "Consent", std::string("Policy")); }

void AnalyticsManager::rateus() { service().customEvent("RATEUS"); }
void AnalyticsManager::moregames() { service().customEvent("moregames"); }

void AnalyticsManager::languageSelect(const std::string& lang) { send("Language", "name", lang); }

void AnalyticsManager::miniEvents(const std::string& events, const std::string& status) {
    send(events, "status", status);
}

// The version is reported when it differs from the one stored, then stored.
void AnalyticsManager::currentVersion() {
    auto& prefs = engine::Engine::current().prefs();
    const std::string v = appVersion();
    // Any difference counts, not just a higher number: going from 1.5 to 1.6 and back to 1.5 sends
    // an event at each change.
    if (prefs.getString(kVersionKey) == v) return;
    send("GameVersion", "Version", v);
    prefs.setString(kVersionKey, v);
}

void AnalyticsManager::InternetConnection(bool check) { send("isInternet", "connected", check); }
