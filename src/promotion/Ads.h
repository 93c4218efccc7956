#pragma once
// The ad configuration record: every ad setting of the game in one JSON
// object of strings (and two arrays of strings). The start-up loader reads it
// from the network or the packaged copy; the inventory tool edits and writes
// it. Keys a text leaves out keep the defaults below.
#include <string>
#include <vector>

struct Ads {
    std::string appLink;
    std::string accountLink;
    std::string promotedAppLink;
    std::string Extras_key = "Codes: 0 none, 1 AdMob static, 2 Facebook interstitial, 5 AdMob video, 6 Vidora video, "
                             "9 Vidora rewarded, 10 AdMob rewarded, 11 Facebook rewarded, 20 no video, 21 no ads, "
                             "25 house picture, 26 house video";
    std::string adAfterPlay = "0";
    std::string TimetoDelayAdinSeconds = "10";
    std::string shouldbanneradshowinmatch = "1";
    std::string mainmenucount = "1";
    std::string gameovercount = "1";
    std::string pausemenucount = "1";
    std::string onbecomeactivecount = "1";
    std::string onplayingcount = "1";
    std::string adsSwitch = "1";
    std::string admobAppID;
    std::string admobBanner;
    std::string admobStatic;
    std::string admobVideo;
    std::string admobRewarded;
    std::string admobNative;
    std::string vidora_app_id;
    std::string applovinAppID = kApplovinKey;
    std::string ironSourceAppID;
    std::string fbAppID = "482916305718264";
    std::string fbBanner = "482916305718264_1029384756102938";
    std::string fbInterstitial = "482916305718264_1029384756102939";
    std::string fbRewarded = "482916305718264_1029384756102940";
    std::vector<std::string> crossPromoArray = {"https://ads.ironring.example/promo/streetkings.png",
                                                "com.ironring.streetkings", "", ""};
    std::vector<std::string> crossPromoVideoAd = {"https://ads.ironring.example/promo/streetkings.mp4",
                                                  "com.ironring.streetkings", "videoFile.mp4"};
    std::string onBecomeActive = "0";
    std::string onGameover = "6+5+1+2+3+21";
    std::string onHalfSummaryMenu = "6+5+1+2+3+21";
    std::string onMainMenu = "1+2+3+21";
    std::string onPauseMenu = "1+2+3+21";
    std::string onPlaying = "0";
    std::string onRewarded = "9+12+8+10+20";
    std::string onMoreGames = "1";

    // The maker's SDK key on a network the game holds but does not use.
    static constexpr const char* kApplovinKey =
        "Xq7vR2mK9pL4nB8cT1wZ6yH3jF5dS0aG-eU_iO7kM2lN4bV9cX1zQ8wE3rT6yU5iO0pA2sD4fG7hJ9kL3_mN5b";
};

// Every key of the record, in the order it is written.
const std::vector<std::string>& adsKeys();

// A string field by key (nullptr for the two arrays and unknown keys).
std::string* adsString(Ads& ads, const std::string& key);
std::vector<std::string>* adsArray(Ads& ads, const std::string& key);

struct AdsParse {
    Ads ads;                 // the defaults, overwritten by every usable key
    bool isObject = false;   // the text was a JSON object
    std::vector<std::string> problems;  // keys skipped for their type, for the log
};

// Fills a record with defaults from a JSON text. A value of the wrong type
// (a number where a string belongs, an array holding other than strings)
// keeps the default; a text that is not a JSON object gives the defaults.
AdsParse parseAds(const std::string& text);

// Compact JSON, keys in record order.
std::string adsToJson(const Ads& ads);
