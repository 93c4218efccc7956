#include "ads/AdConstants.h"

#include <cctype>
#include <charconv>
#include <limits>
#include <nlohmann/json.hpp>

#include "ads/AdController.h"
#include "platform/engine/Engine.h"

// AdMob's published sample units: they always answer with test ads.
std::string AdConstants::admobAppID;
std::string AdConstants::admobBanner = "ca-app-pub-3940256099942544/6300978111";
std::string AdConstants::admobStatic = "ca-app-pub-3940256099942544/1033173712";
std::string AdConstants::admobVideo = "ca-app-pub-3940256099942544/8691691433";
std::string AdConstants::admobRewarded = "ca-app-pub-3940256099942544/5224354917";
std::string AdConstants::admobNative = "ca-app-pub-3940256099942544/2247696110";
std::string AdConstants::vidoraAppID = "3412770";
std::string AdConstants::vidoraVideoID = "video";
std::string AdConstants::vidoraRewardedVideoID = "rewardedVideo";
std::string AdConstants::vidoraBannerID = "bannerPlacement";
std::string AdConstants::fbAppID;
std::string AdConstants::fbBannerID;
std::string AdConstants::fbInterstitial;
std::string AdConstants::fbRewardedID;
std::string AdConstants::applovinAppID;
std::string AdConstants::ironSourceAppID;

AdConstants::States AdConstants::currentState = AdConstants::States::OnGameOver;
std::int32_t AdConstants::adSwitch = 1;
std::string AdConstants::onBecomeActiveValues;
std::string AdConstants::onMainMenuValues;
std::string AdConstants::onPlayingValues;
std::string AdConstants::onPauseValues;
std::string AdConstants::onHalfSummaryMenuValues;
std::string AdConstants::onGameoverValues;
std::string AdConstants::onRewardedValues;
std::int32_t AdConstants::moreGamesPreferenceItem = 0;
std::int32_t AdConstants::mainmenucount = 0;
std::int32_t AdConstants::gameovercount = 0;
std::int32_t AdConstants::pausemenucount = 0;
std::int32_t AdConstants::onbecomeactivecount = 0;
std::int32_t AdConstants::onplayingcount = 0;
std::int32_t AdConstants::mainmenucount_local = 0;
std::int32_t AdConstants::gameovercount_local = 0;
std::int32_t AdConstants::pausemenucount_local = 0;
std::int32_t AdConstants::onbecomeactivecount_local = 0;
std::int32_t AdConstants::onplayingcount_local = 0;
float AdConstants::timeToDelayAds = 5.0f;
std::int32_t AdConstants::adAfterPlay = 0;
std::int32_t AdConstants::shouldBannerShowInMatch = 1;

bool AdConstants::showAd = false;
bool AdConstants::isRewardedAd = false;
bool AdConstants::sawRewardedAd = false;
bool AdConstants::isfirstTime = true;
bool AdConstants::isInternetConnected = false;

std::string AdConstants::packageName;
std::string AdConstants::developerAccountLink;
std::string AdConstants::promotedGameLink;

namespace {

std::vector<std::string> defaultCrossPromoArray() {
    return {"https://promo.ironring.example/knockout-kings/banner.png", "com.ironring.knockoutkings", "image.png",
            "Knockout Kings", "https://promo.ironring.example/knockout-kings/icon.png", "icon.png"};
}
std::vector<std::string> defaultCrossPromoVideoAd() {
    return {"https://promo.ironring.example/knockout-kings/trailer.mp4", "com.ironring.knockoutkings",
            "videoFile.mp4"};
}

// The configuration record, in the order its keys are written.
struct ConfigRecord {
    std::string appLink, accountLink, promotedAppLink;
    std::string Extras_key = "0 off, 1 admob image, 2 facebook, 5 admob video, 6 vidora video, 9 vidora rewarded, "
                             "10 admob rewarded, 20 no reward, 21 no ads, 25 house image, 26 house video";
    std::string adAfterPlay = "0", TimetoDelayAdinSeconds = "10", shouldbanneradshowinmatch = "1";
    std::string mainmenucount = "1", gameovercount = "1", pausemenucount = "1", onbecomeactivecount = "1",
                onplayingcount = "1";
    std::string adsSwitch = "1";
    std::string admobAppID, admobBanner, admobStatic, admobVideo, admobRewarded, admobNative;
    std::string vidora_app_id;
    std::string applovinAppID = "Zq0X7mB4tLwE2rHcN9vKpD3sYfA6uJgT1oRiV5eWxQ8lM-bCzS_hU0nF7aGdP4yKjL2wE9tXrB6mN3vC5sQ1hZ";
    std::string ironSourceAppID;
    std::string fbAppID = "100000000000001";
    std::string fbBanner = "100000000000001_200000000000001";
    std::string fbInterstitial = "100000000000001_200000000000002";
    std::string fbRewarded = "100000000000001_200000000000003";
    std::vector<std::string> crossPromoArray{"https://promo.ironring.example/knockout-kings/banner.png",
                                             "com.ironring.knockoutkings", "", ""};
    std::vector<std::string> crossPromoVideoAd = defaultCrossPromoVideoAd();
    std::string onBecomeActive = "0", onGameover = "6+5+1+2+3+21", onHalfSummaryMenu = "6+5+1+2+3+21",
                onMainMenu = "1+2+3+21", onPauseMenu = "1+2+3+21", onPlaying = "0",
                onRewarded = "9+12+8+10+20", onMoreGames = "1";
};

constexpr std::size_t kMaxConfigurationBytes = 1024 * 1024;

engine::Log* logOrNull() { return engine::Engine::exists() ? &engine::Engine::current().log() : nullptr; }

void logError(const std::string& text) {
    if (auto* log = logOrNull()) log->error(text);
}
void logWarning(const std::string& text) {
    if (auto* log = logOrNull()) log->warning(text);
}

// Reads one string key. A number is taken as its written form (editors
// sometimes drop the quotes); any other kind keeps the default, with a line.
void readString(const nlohmann::json& root, const char* key, std::string& out, const std::string& source) {
    auto it = root.find(key);
    if (it == root.end()) return;
    if (it->is_string()) out = it->get<std::string>();
    else if (it->is_number_integer()) out = it->dump();
    else logWarning(source + ": " + key + " must be a string; keeping \"" + engine::logEscaped(out, 64) + "\"");
}

void readList(const nlohmann::json& root, const char* key, std::vector<std::string>& out, const std::string& source) {
    auto it = root.find(key);
    if (it == root.end()) return;
    if (!it->is_array()) {
        logWarning(source + ": " + key + " must be a list of strings; keeping the default");
        return;
    }
    std::vector<std::string> list;
    for (const auto& entry : *it) list.push_back(entry.is_string() ? entry.get<std::string>() : std::string());
    out = std::move(list);
}

// A spec that is not a whole number keeps its current value.
void applySpec(const char* key, const std::string& text, std::int32_t& out, const std::string& source) {
    if (auto n = AdConstants::wholeNumber(text)) out = *n;
    else logWarning(source + ": " + key + " \"" + engine::logEscaped(text, 32) +
                    "\" is not a whole number; keeping " + std::to_string(out));
}

void applyThreshold(const char* key, const std::string& text, std::int32_t& out, const std::string& source) {
    out = AdConstants::thresholdOf(text);
    if (!AdConstants::wholeNumber(text))
        logWarning(source + ": " + key + " \"" + engine::logEscaped(text, 32) +
                   "\" is not a whole number; that state shows no ads");
}

void applyRecord(const ConfigRecord& r, const std::string& source) {
    using A = AdConstants;
    // Keys.
    A::admobAppID = r.admobAppID;
    A::admobBanner = r.admobBanner;
    A::admobRewarded = r.admobRewarded;
    A::admobStatic = r.admobStatic;
    A::admobVideo = r.admobVideo;
    A::admobNative = r.admobNative;
    A::vidoraAppID = r.vidora_app_id;
    A::applovinAppID = r.applovinAppID;
    A::ironSourceAppID = r.ironSourceAppID;
    A::fbAppID = r.fbAppID;
    A::fbBannerID = r.fbBanner;
    A::fbInterstitial = r.fbInterstitial;
    A::fbRewardedID = r.fbRewarded;
    A::crossPromoArray = r.crossPromoArray;
    A::crossPromoVideoAd = r.crossPromoVideoAd;
    A::vidoraBannerID = "bannerPlacement";
    A::vidoraVideoID = "video";
    A::vidoraRewardedVideoID = "rewardedVideo";
    // Priorities.
    A::onBecomeActiveValues = r.onBecomeActive;
    A::onGameoverValues = r.onGameover;
    A::onHalfSummaryMenuValues = r.onHalfSummaryMenu;
    A::onMainMenuValues = r.onMainMenu;
    A::onPauseValues = r.onPauseMenu;
    A::onPlayingValues = r.onPlaying;
    A::onRewardedValues = r.onRewarded;
    A::moreGamesPreferenceItem = A::firstDigitOf(r.onMoreGames);
    if (r.onMoreGames.empty() || !std::isdigit(static_cast<unsigned char>(r.onMoreGames[0])))
        logWarning(source + ": onMoreGames does not start with a digit; the more-games buttons do nothing");
    // Links.
    A::packageName = r.appLink;
    A::developerAccountLink = r.accountLink;
    A::promotedGameLink = r.promotedAppLink;
    // Specs.
    applySpec("adsSwitch", r.adsSwitch, A::adSwitch, source);
    applySpec("adAfterPlay", r.adAfterPlay, A::adAfterPlay, source);
    applySpec("shouldbanneradshowinmatch", r.shouldbanneradshowinmatch, A::shouldBannerShowInMatch, source);
    std::int32_t delay = static_cast<std::int32_t>(A::timeToDelayAds);
    applySpec("TimetoDelayAdinSeconds", r.TimetoDelayAdinSeconds, delay, source);
    A::timeToDelayAds = static_cast<float>(delay);
    applyThreshold("mainmenucount", r.mainmenucount, A::mainmenucount, source);
    applyThreshold("gameovercount", r.gameovercount, A::gameovercount, source);
    applyThreshold("pausemenucount", r.pausemenucount, A::pausemenucount, source);
    applyThreshold("onbecomeactivecount", r.onbecomeactivecount, A::onbecomeactivecount, source);
    applyThreshold("onplayingcount", r.onplayingcount, A::onplayingcount, source);
}

}  // namespace

std::optional<std::int32_t> AdConstants::wholeNumber(const std::string& text) {
    std::size_t b = 0, e = text.size();
    while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
    if (b < e && text[b] == '+') ++b;
    if (b == e) return std::nullopt;
    long long value = 0;
    auto [ptr, ec] = std::from_chars(text.data() + b, text.data() + e, value);
    if (ec != std::errc() || ptr != text.data() + e) return std::nullopt;
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

std::int32_t AdConstants::thresholdOf(const std::string& text) { return wholeNumber(text).value_or(0); }

std::int32_t AdConstants::firstDigitOf(const std::string& text) {
    if (text.empty() || !std::isdigit(static_cast<unsigned char>(text[0]))) return 0;
    return text[0] - '0';
}

bool AdConstants::applyConfigurationJson(const std::string& text, const std::string& source) {
    if (text.size() > kMaxConfigurationBytes) {
        logError(source + ": larger than 1 MB; not applied");
        return false;
    }
    nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        logError(source + ": not a JSON object; not applied");
        return false;
    }
    ConfigRecord r;
    readString(root, "appLink", r.appLink, source);
    readString(root, "accountLink", r.accountLink, source);
    readString(root, "promotedAppLink", r.promotedAppLink, source);
    readString(root, "Extras_key", r.Extras_key, source);
    readString(root, "adAfterPlay", r.adAfterPlay, source);
    readString(root, "TimetoDelayAdinSeconds", r.TimetoDelayAdinSeconds, source);
    readString(root, "shouldbanneradshowinmatch", r.shouldbanneradshowinmatch, source);
    readString(root, "mainmenucount", r.mainmenucount, source);
    readString(root, "gameovercount", r.gameovercount, source);
    readString(root, "pausemenucount", r.pausemenucount, source);
    readString(root, "onbecomeactivecount", r.onbecomeactivecount, source);
    readString(root, "onplayingcount", r.onplayingcount, source);
    readString(root, "adsSwitch", r.adsSwitch, source);
    readString(root, "admobAppID", r.admobAppID, source);
    readString(root, "admobBanner", r.admobBanner, source);
    readString(root, "admobStatic", r.admobStatic, source);
    readString(root, "admobVideo", r.admobVideo, source);
    readString(root, "admobRewarded", r.admobRewarded, source);
    readString(root, "admobNative", r.admobNative, source);
    readString(root, "vidora_app_id", r.vidora_app_id, source);
    readString(root, "applovinAppID", r.applovinAppID, source);
    readString(root, "ironSourceAppID", r.ironSourceAppID, source);
    readString(root, "fbAppID", r.fbAppID, source);
    readString(root, "fbBanner", r.fbBanner, source);
    readString(root, "fbInterstitial", r.fbInterstitial, source);
    readString(root, "fbRewarded", r.fbRewarded, source);
    readList(root, "crossPromoArray", r.crossPromoArray, source);
    readList(root, "crossPromoVideoAd", r.crossPromoVideoAd, source);
    readString(root, "onBecomeActive", r.onBecomeActive, source);
    readString(root, "onGameover", r.onGameover, source);
    readString(root, "onHalfSummaryMenu", r.onHalfSummaryMenu, source);
    readString(root, "onMainMenu", r.onMainMenu, source);
    readString(root, "onPauseMenu", r.onPauseMenu, source);
    readString(root, "onPlaying", r.onPlaying, source);
    readString(root, "onRewarded", r.onRewarded, source);
    readString(root, "onMoreGames", r.onMoreGames, source);
    applyRecord(r, source);
    return true;
}

bool AdConstants::userConsentFunc() { return engine::Engine::current().prefs().getInt(kUserConsentKey, 1) == 1; }

bool AdConstants::shouldDisplayRateMenu() { return engine::Engine::current().prefs().getInt(kRateKey, 1) == 1; }

void AdConstants::userHasRatedApp() {
    auto& prefs = engine::Engine::current().prefs();
    prefs.setInt(kRateKey, 0);
    prefs.flush();
    if (auto* c = ads::controller()) c->HideBannerAd(1);
}

bool AdConstants::checkPackageAppIsPresent(const std::string& package) {
    if (!engine::Engine::exists()) return false;
    for (const auto& installed : engine::Engine::current().device().settings().installedPackages)
        if (installed == package) return true;
    return false;
}

std::int32_t* AdConstants::counterOf(States state) {
    switch (state) {
        case States::OnGameOver: return &gameovercount_local;
        case States::OnPlaying: return &onplayingcount_local;
        case States::OnBecomeActive: return &onbecomeactivecount_local;
        case States::OnPause: return &pausemenucount_local;
        case States::OnMainMenu: return &mainmenucount_local;
        default: return nullptr;
    }
}

std::int32_t AdConstants::thresholdFor(States state) {
    switch (state) {
        case States::OnGameOver: return gameovercount;
        case States::OnPlaying: return onplayingcount;
        case States::OnBecomeActive: return onbecomeactivecount;
        case States::OnPause: return pausemenucount;
        case States::OnMainMenu: return mainmenucount;
        default: return 0;
    }
}

const std::string* AdConstants::sequenceOf(States state) {
    switch (state) {
        case States::OnGameOver: return &onGameoverValues;
        case States::OnPlaying: return &onPlayingValues;
        case States::OnBecomeActive: return &onBecomeActiveValues;
        case States::OnPause: return &onPauseValues;
        case States::OnMainMenu: return &onMainMenuValues;
        case States::OnHalfSummaryMenu: return &onHalfSummaryMenuValues;
        case States::OnRewarded: return &onRewardedValues;
        default: return nullptr;
    }
}

void AdConstants::resetRunState() {
    admobAppID.clear();
    admobBanner = "ca-app-pub-3940256099942544/6300978111";
    admobStatic = "ca-app-pub-3940256099942544/1033173712";
    admobVideo = "ca-app-pub-3940256099942544/8691691433";
    admobRewarded = "ca-app-pub-3940256099942544/5224354917";
    admobNative = "ca-app-pub-3940256099942544/2247696110";
    vidoraAppID = "3412770";
    vidoraVideoID = "video";
    vidoraRewardedVideoID = "rewardedVideo";
    vidoraBannerID = "bannerPlacement";
    fbAppID.clear();
    fbBannerID.clear();
    fbInterstitial.clear();
    fbRewardedID.clear();
    applovinAppID.clear();
    ironSourceAppID.clear();
    currentState = States::OnGameOver;
    adSwitch = 1;
    for (auto* s : {&onBecomeActiveValues, &onMainMenuValues, &onPlayingValues, &onPauseValues,
                    &onHalfSummaryMenuValues, &onGameoverValues, &onRewardedValues})
        s->clear();
    moreGamesPreferenceItem = 0;
    for (auto* n : {&mainmenucount, &gameovercount, &pausemenucount, &onbecomeactivecount, &onplayingcount,
                    &mainmenucount_local, &gameovercount_local, &pausemenucount_local, &onbecomeactivecount_local,
                    &onplayingcount_local})
        *n = 0;
    timeToDelayAds = 5.0f;
    adAfterPlay = 0;
    shouldBannerShowInMatch = 1;
    showAd = isRewardedAd = sawRewardedAd = isInternetConnected = false;
    isfirstTime = true;
    packageName.clear();
    developerAccountLink.clear();
    promotedGameLink.clear();
    crossPromoArray = defaultCrossPromoArray();
    crossPromoVideoAd = defaultCrossPromoVideoAd();
}

std::vector<std::string> AdConstants::crossPromoArray = defaultCrossPromoArray();
std::vector<std::string> AdConstants::crossPromoVideoAd = defaultCrossPromoVideoAd();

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
    return "?";
}
