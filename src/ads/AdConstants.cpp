/*
 * Holds the storage and starting values of the shared ad settings, puts them back on request, and
 * turns an ad state into its name for display.
 */
#include "ads/AdConstants.h"

AdConstants::States AdConstants::currentState = AdConstants::States::Default;
std::string AdConstants::vidoraRewardedVideoID;
std::int32_t AdConstants::shouldBannerShowInMatch = 1;
std::string AdConstants::packageName;
std::string AdConstants::developerAccountLink;
bool AdConstants::isInternetConnected = false;

// Repeats the starting values of the definitions above, so a changed default has to be changed in
// both places.
void AdConstants::resetRunState() {
    currentState = States::Default;
    vidoraRewardedVideoID.clear();
    shouldBannerShowInMatch = 1;
    packageName.clear();
    developerAccountLink.clear();
    isInternetConnected = false;
}

const char* adStateName(AdConstants::States s) {
    switch (s) {
        case AdConstants::States::OnGameOver: return "OnGameOver";
        case AdConstants::States::OnPlaying: return "OnPlaying";
        case AdConstants::States::OnBecomeActive: return "OnBecomeActive";
        case AdConstants::States::OnPause: return "OnPause";
        case AdConstants::States::OnMainMenu: return "OnMainMenu";
        case AdConstants::States::OnMoreGames: return "OnMoreGames";
        case AdConstants::States::OnHalfSummaryMenu: return "OnHalfSummaryMenu";
        case AdConstants::States::Default: return "Default";
        case AdConstants::States::OnRewarded: return "OnRewarded";
    }
    // Reached by a number cast to States that matches no enumerator, since the switch has no
    // default.
    return "?";
}
