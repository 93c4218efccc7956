#pragma once
// Everything the ad logic works from, for the life of the process: the ad
// networks' identifiers, one ad sequence and one frequency threshold per ad
// state with its running counter, the quiet time after a return to the
// foreground, the flags the controller and the network adapters pass to each
// other while a rewarded video runs, the more-games links and the two house
// ads. The values start at the compiled defaults; the ad configuration (JSON)
// is applied once at start-up through applyConfigurationJson.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class AdConstants {
public:
    enum class States : std::int32_t {
        OnGameOver = 0, OnPlaying = 1, OnBecomeActive = 2, OnPause = 3, OnMainMenu = 4,
        OnMoreGames = 5, OnHalfSummaryMenu = 6, Default = 7, OnRewarded = 8,
    };

    // Network identifiers.
    static std::string admobAppID, admobBanner, admobStatic, admobVideo, admobRewarded, admobNative;
    static std::string vidoraAppID, vidoraVideoID, vidoraRewardedVideoID, vidoraBannerID;
    static std::string fbAppID, fbBannerID, fbInterstitial, fbRewardedID;
    static std::string applovinAppID, ironSourceAppID;

    // Decision inputs.
    static States currentState;
    static std::int32_t adSwitch;
    static std::string onBecomeActiveValues, onMainMenuValues, onPlayingValues, onPauseValues,
        onHalfSummaryMenuValues, onGameoverValues, onRewardedValues;
    static std::int32_t moreGamesPreferenceItem;
    static std::int32_t mainmenucount, gameovercount, pausemenucount, onbecomeactivecount, onplayingcount;
    static std::int32_t mainmenucount_local, gameovercount_local, pausemenucount_local, onbecomeactivecount_local,
        onplayingcount_local;
    static float timeToDelayAds;  // seconds
    static std::int32_t adAfterPlay;
    static std::int32_t shouldBannerShowInMatch;  // banners only while 1

    // Flags.
    static bool showAd, isRewardedAd, sawRewardedAd, isfirstTime, isInternetConnected;

    // Links.
    static std::string packageName;           // this game's own package id
    static std::string developerAccountLink;  // the maker's page in the store
    static std::string promotedGameLink;

    // House ads: picture address, package, picture file, title, icon address,
    // icon file; video address, package, video file.
    static std::vector<std::string> crossPromoArray;
    static std::vector<std::string> crossPromoVideoAd;

    static constexpr const char* kUserConsentKey = "userConsent";
    static constexpr const char* kRateKey = "RATE_KEY";

    static bool userConsentFunc();
    static bool shouldDisplayRateMenu();
    // True when an application with exactly this package id (case-sensitive)
    // is installed on the device.
    static bool checkPackageAppIsPresent(const std::string& package);

    // The one entry point for the ad configuration: parses the JSON text (keys
    // it lacks keep the record's defaults) and applies keys, priorities, links
    // and specs in that order. Text that is not a JSON object is refused with
    // a log error and nothing changes; returns whether it was applied.
    // `source` names the text in log lines ("packaged", "online").
    static bool applyConfigurationJson(const std::string& text, const std::string& source = "ad configuration");
    // The packaged copy under the game's data folder ("ads/androidJson.json").
    static constexpr const char* kPackagedConfiguration = "ads/androidJson.json";

    // How the configuration reads its numbers. A whole number, optionally
    // signed and surrounded by spaces; anything else (letters, fractions,
    // empty, out of range) is none.
    static std::optional<std::int32_t> wholeNumber(const std::string& text);
    // A threshold: its whole number, or 0 (the state off) for anything else.
    static std::int32_t thresholdOf(const std::string& text);
    // The more-games preference: the first character as a digit, else 0.
    static std::int32_t firstDigitOf(const std::string& text);

    // The running counter and threshold of a counted state; none for the others.
    static std::int32_t* counterOf(States state);
    static std::int32_t thresholdFor(States state);
    static const std::string* sequenceOf(States state);

    // The player went to the store to rate us: no more prompts, and the
    // AdMob banner goes.
    static void userHasRatedApp();

    static void resetRunState();
};

const char* adStateName(AdConstants::States s);
