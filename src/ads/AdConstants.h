#pragma once
// The ad settings the menus read, and the ad states a screen asks for.
#include <cstdint>
#include <string>

class AdConstants {
public:
    enum class States : std::int32_t {
        OnGameOver = 0, OnPlaying = 1, OnBecomeActive = 2, OnPause = 3, OnMainMenu = 4,
        OnMoreGames = 5, OnHalfSummaryMenu = 6, Default = 7, OnRewarded = 8,
    };
    static States currentState;
    static std::string vidoraRewardedVideoID;
    static std::int32_t shouldBannerShowInMatch;  // banners only while 1
    static std::string packageName;               // this game's own package id
    static std::string developerAccountLink;
    static bool isInternetConnected;              // the start-up configuration download answered

    static void resetRunState();
};

const char* adStateName(AdConstants::States s);
