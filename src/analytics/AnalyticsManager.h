#pragma once
// The game's analytics reports: each operation builds its dictionary, sends
// one custom event to the engine's analytics service and returns. One
// instance for the whole run, reached as AnalyticsManager::Instance().
//
// Level reports go out once per install: the flags "StageStarted_" and
// "StageEnded_" followed by the level number remember what was sent. The app
// version the platform reports is remembered under "Version".
#include <cstdint>
#include <string>

#include "state/GenericSingletonClass.h"

class AnalyticsManager : public GenericSingletonClass<AnalyticsManager> {
    IR_COMPONENT(AnalyticsManager)
public:
    enum class levelState { LEVEL_STARTED = 0, LEVEL_ENDED = 1, HIGH_LEVEL_STARTED = 2, HIGH_LEVEL_ENDED = 3, OTHER_MODES = 4 };
    static const char* levelStateName(levelState state);  // "LEVEL_STARTED" …; "OTHER_MODES" for any other number

    static constexpr const char* kVersionKey = "Version";
    static constexpr const char* kStageStartedKey = "StageStarted_";
    static constexpr const char* kStageEndedKey = "StageEnded_";
    // The "Ads-Analysis" entry key for an app version: "Version | v_1.5 |".
    static std::string adsAnalysisKey(const std::string& version);

    // Ads.
    void adsServed(const std::string& type);
    void crossPromotionAnalysis(const std::string& status);
    void AdsLoadStatus(const std::string& loc);  // also sends "GameStart"
    void GameStartStatus();
    void otherads(std::int32_t adcompany);
    void HouseAdsNameEvent(const std::string& name);
    void InHouseLoadStatus(const std::string& loc);

    // Progress.
    void LevelStatus(levelState levelstate, std::int32_t levelNumber);
    void MatchesWon();
    void MatchesLoss();
    void characterUnlock(std::int32_t characterId);

    // Prompts and menus.
    void MoreGamesQuit();
    void MoreGamesCancel();
    void MoreGamesMore();
    void PrivacyPolicyConsentYes();
    void PrivacyPolicyConsentNo();
    void PrivacyPolicyDocumentReading();
    void rateus();
    void moregames();
    void languageSelect(const std::string& lang);
    void miniEvents(const std::string& events, const std::string& status);

    // The device.
    void currentVersion();
    void InternetConnection(bool check);

private:
    static std::string appVersion();
};
