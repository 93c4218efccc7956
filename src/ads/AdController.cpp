/*
 * Decides when an ad may appear and which network is asked for it, and pays the player after a
 * rewarded video. A screen sets AdConstants::currentState and calls ChangeState, which applies the
 * switch, the quiet time and the counters, then hands a sequence of codes to DecideandCallAd,
 * which runs them through ShowAd while showAd stays true. Outcomes travel through three static
 * listener lists: PluginCallBackManager subscribes while enabled and loads the next scene, shows
 * the no-video alert or pays the reward. The small menu components and the functions in ads find
 * the controller by tag and feed the same path.
 */
#include "ads/AdController.h"

#include "ads/AdListeners.h"
#include "analytics/AnalyticsManager.h"
#include "fight/PinUpDialogListener.h"
#include "menus/AlertDialogManager.h"
#include "menus/HeaderMenuListener.h"
#include "menus/UserProfileData.h"
#include "modes/CareerProgress.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Inspector.h"
#include "platform/fighting/ControlsScript.h"
#include "platform/levelmap/LevelMap.h"
#include "promotion/UILoadTexture.h"
#include "promotion/VideoDownloader.h"
#include "state/GameConstants.h"

// ---- listener lists --------------------------------------------------------------

int AdEventList::add(Listener l) {
    // Changes a copy and then swaps the pointer, so a pass already running in invoke keeps its own
    // entries. The returned id is what remove needs later.
    auto copy = std::make_shared<List>(*list_);
    copy->push_back({next_, std::move(l)});
    list_ = std::move(copy);
    return next_++;
}

void AdEventList::remove(int id) {
    auto copy = std::make_shared<List>(*list_);
    // An unknown id matches nothing and leaves the entries as they were.
    std::erase_if(*copy, [id](const Entry& e) { return e.id == id; });
    list_ = std::move(copy);
}

// A listener added during a pass is first called in the next one, and one removed during a pass is
// still called in this one.
void AdEventList::invoke() const {
    const auto running = list_;  // this pass keeps the list it started with
    for (const auto& e : *running)
        if (e.call) e.call();
}

bool AdEventList::empty() const { return list_->empty(); }
// Swaps in a new empty list but leaves next_ alone, so ids handed out earlier are not given out
// again.
void AdEventList::clear() { list_ = std::make_shared<const List>(); }

// ---- the controller ----------------------------------------------------------------

AdController* AdController::instance = nullptr;
AdEventList AdController::loadNextScene;
AdEventList AdController::gaveRewardMethod;
AdEventList AdController::noRewardedVideoMethod;

namespace {

engine::Engine& eng() { return engine::Engine::current(); }

// Waits, then raises loadNextScene through the controller. A listener has to be subscribed by
// then, or LoadScene just logs errors and asks for no scene.
engine::Routine loadSceneAfter(AdController* controller, float seconds) {
    co_await engine::seconds(seconds);
    controller->LoadScene();
}

}  // namespace

double AdController::now() const { return engine().time().unscaledTime(); }

void AdController::awake() {
    instance = this;
    // The whole root is kept, so the controller and the network adapters on the same object last
    // through scene changes.
    world().dontDestroyOnLoad(gameObject().root());
    if (bannerCanvas) bannerCanvas->setActive(false);
    // Each of the three lookups may give null when the object lacks that adapter, so the methods
    // below test the pointers before use.
    vidoraAds = gameObject().getComponent<VidoraAdListener>();
    fbAds = gameObject().getComponent<FacebookAdListener>();
    admobAds = gameObject().getComponent<AdmobAdListener>();
    engine().device().setSleepTimeout(-1);
    startRoutine(loadSceneAfter(this, 1.0f));
}

void AdController::onDestroy() {
    // A newer controller may already have taken over instance in its own awake, and its pointer
    // must survive the end of this one.
    if (instance == this) instance = nullptr;
}

void AdController::onApplicationPause(bool paused) {
    // Coming back to the app restarts the quiet time that ChangeState measures; going to the
    // background leaves the stamp as it is.
    if (!paused) oldDate = now();
}

// The order of the gates matters: a request refused by the quiet time returns before the counter
// is touched, so it does not bring the next ad any closer.
void AdController::ChangeState() {
    using S = AdConstants::States;
    const S state = AdConstants::currentState;
    if (AdConstants::adSwitch == 0) return;
    // A rewarded request with nothing loaded ends here, before showAd is raised, and goes to the
    // no-video listeners instead.
    if (state == S::OnRewarded && !isRewardedVideoAvailable()) {
        NoRewardedAdAvailable();
        return;
    }
    // Opens the pass; DecideandCallAd stops as soon as an ad code clears this flag.
    AdConstants::showAd = true;
    // Cleared before the test below, so these two states are not held back by adAfterPlay, while
    // OnPlaying, OnPause and OnMainMenu are refused as long as it is not 0.
    if (state == S::OnHalfSummaryMenu || state == S::OnGameOver) AdConstants::adAfterPlay = 0;
    if (state != S::OnBecomeActive && state != S::OnMoreGames && state != S::OnRewarded) {
        // With oldDate at 100 and a delay of 30, a request at 129 is refused and one at exactly
        // 130 passes.
        const bool quietOver = now() >= oldDate + static_cast<double>(AdConstants::timeToDelayAds);
        if (!quietOver || AdConstants::adAfterPlay != 0) {
            engine().log().info(AdConstants::adAfterPlay == 1 ? "ad after play called" : "ad not served due to time delay");
            return;
        }
    }
    const std::string* sequence = nullptr;
    switch (state) {
        case S::OnGameOver:
        case S::OnPlaying:
        case S::OnBecomeActive:
        case S::OnPause:
        case S::OnMainMenu: {
            const std::int32_t threshold = AdConstants::thresholdFor(state);
            // A threshold of 0 or less turns the state off, and also keeps the remainder below
            // from dividing by zero.
            if (threshold <= 0) return;
            std::int32_t& counter = *AdConstants::counterOf(state);
            // The reference makes the count last between calls. With a threshold of 3, counts 1
            // and 2 return here and counts 3, 6 and 9 go on to an ad.
            ++counter;
            if (counter % threshold != 0) return;
            sequence = AdConstants::sequenceOf(state);
            break;
        }
        case S::OnMoreGames: ShowMoreGames(); return;
        case S::OnHalfSummaryMenu: sequence = &AdConstants::onHalfSummaryMenuValues; break;
        case S::Default: return;
        case S::OnRewarded:
            // Arms code 20 in ShowAd, which does nothing unless this flag is set.
            AdConstants::isRewardedAd = true;
            sequence = &AdConstants::onRewardedValues;
            break;
    }
    if (sequence) DecideandCallAd(*sequence);
}

// Splits at each plus sign and runs the codes from left to right, so "1+6+20" tries 1, then 6,
// then 20. A piece that is not a whole number is logged and skipped, and the rest still run.
void AdController::DecideandCallAd(const std::string& sequence) {
    // A copy: an ad code may lead to a configuration change.
    const std::string codes = sequence;
    std::size_t begin = 0;
    // The bound is <= so that the empty piece after a trailing plus is still looked at: for "1+"
    // begin becomes 2, equal to the size, where substr gives an empty string and does not throw.
    while (begin <= codes.size() && AdConstants::showAd) {
        const std::size_t plus = codes.find('+', begin);
        const std::string piece = codes.substr(begin, plus == std::string::npos ? std::string::npos : plus - begin);
        if (auto code = AdConstants::wholeNumber(piece)) ShowAd(*code);
        else engine().log().warning("Ad sequence \"" + engine::logEscaped(codes, 80) + "\": \"" +
                                    engine::logEscaped(piece, 16) + "\" is not an ad code; skipped");
        if (plus == std::string::npos) break;
        begin = plus + 1;
    }
}

// A code whose adapter is null does nothing, and the pass moves on to the next one. Codes 0 and 21
// just report and leave showAd alone, so codes after them still run.
void AdController::ShowAd(int code) {
    engine().log().info("AD CASE : " + std::to_string(code));
    switch (code) {
        case 0: ads::reportAdsServed("OFF"); break;
        case 1:
            if (admobAds) admobAds->ShowStaticAd();
            break;
        case 2:
            if (fbAds) fbAds->ShowStaticAd();
            break;
        case 5:
            if (admobAds) admobAds->ShowVideoAd();
            break;
        case 6:
            if (vidoraAds) vidoraAds->ShowVideoAd();
            break;
        case 9:
            if (vidoraAds) vidoraAds->ShowRewardedVideoAd();
            break;
        case 10:
            if (admobAds) admobAds->ShowRewardedAd();
            break;
        case 11:
            if (fbAds) fbAds->ShowRewardedVideo();
            break;
        case 20:
            // Both flags are dropped before the listeners are called, so the pass is already over
            // when they run and a second 20 has nothing left to act on.
            if (AdConstants::isRewardedAd) {
                AdConstants::isRewardedAd = false;
                AdConstants::showAd = false;
                ads::reportAdsServed("NO REWARD AVAILABLE");
                NoRewardedAdAvailable();
            }
            break;
        case 21:
            ads::reportAdsServed(std::string("NO-ADS-") + (AdConstants::isInternetConnected ? "True" : "False"));
            break;
        case 25:
            // Clears showAd only when the picture really comes on screen.
            if (auto* house = UILoadTexture::instance; house && house->isAdLoaded) {
                house->showCrossPromoStaticAd();
                ads::reportAdsServed("CP-INTERSTITIAL");
            }
            break;
        case 26:
            if (auto* house = VideoDownloader::instance; house && house->isAdLoaded && house->playVideo())
                ads::reportAdsServed("CP-VIDEO");
            AdConstants::showAd = false;  // the pass ends here in any case
            break;
        default: break;  // not an ad: the pass goes on
    }
}

// One loaded network is enough. When none is ready, this also asks admobAds and fbAds to load, so
// the answer is false now but a later request may succeed.
bool AdController::isRewardedVideoAvailable() {
    const bool admob = admobAds && admobAds->isAdmobRewardedAdLoaded;
    const bool vidora = vidora::Advertisement::IsReady(AdConstants::vidoraRewardedVideoID);
    const bool facebook = fbAds && fbAds->isRewardedLoaded;
    if (admob || vidora || facebook) {
        engine().log().info("rewarded Available");
        return true;
    }
    if (admobAds && !admobAds->isAdmobRewardedAdLoaded) admobAds->RequestAdmobRewardedAd();
    if (fbAds && !fbAds->isRewardedLoaded) fbAds->LoadRewardedVideo();
    engine().log().info("rewarded not available");
    return false;
}

void AdController::NoRewardedAdAvailable() {
    ads::reportAdsServed("NO-REWARDED");
    noRewardedVideoMethod.invoke();
}

// The flag is cleared after the listeners have run, because PluginCallBackManager::GaveReward pays
// nothing when it finds it false.
void AdController::GaveReward() {
    gaveRewardMethod.invoke();
    AdConstants::sawRewardedAd = false;
}

void AdController::LoadScene() {
    if (loadNextScene.empty()) {
        engine().log().error(
            "You might haven't written code for scene loading in PluginCallBackManager like I did in SceneLoadingScript.");
        engine().log().error("-> Add SceneLoadingScript Logic in PluginCallBackManager");
        return;
    }
    loadNextScene.invoke();
}

void AdController::ShowMoreGames() {
    switch (AdConstants::moreGamesPreferenceItem) {
        case 1: engine().device().openUrl(AdConstants::developerAccountLink); break;
        case 2: engine().device().openUrl(AdConstants::promotedGameLink); break;
        case 3:
            // Goes through ChangeState again as a game over, so this choice obeys the quiet time
            // and the counter that OnMoreGames itself skips. It cannot loop, since OnGameOver does
            // not lead back here; currentState stays OnGameOver afterwards.
            AdConstants::currentState = AdConstants::States::OnGameOver;
            ChangeState();
            break;
        default: break;
    }
}

void AdController::ShowBannerAd(int bannerAd) {
    if (AdConstants::shouldBannerShowInMatch != 1) return;
    if (bannerAd == 1 && admobAds) admobAds->ShowBannerAd();
}

void AdController::HideBannerAd(int bannerAd) {
    // Hiding does not ask shouldBannerShowInMatch, so a banner already on screen can be taken down
    // after the setting has changed.
    if (bannerAd == 1 && admobAds) admobAds->HideBannerAd();
}

void AdController::PromptRateMenu() {
    if (!AdConstants::shouldDisplayRateMenu()) return;
    engine().log().info(std::string("Rate prompt: ") + kRateDialog);
    world().instantiate(kRateDialog);
}

// Drops the listeners without calling them; a component that is still enabled has to subscribe
// again to be heard.
void AdController::resetRunState() {
    instance = nullptr;
    loadNextScene.clear();
    gaveRewardMethod.clear();
    noRewardedVideoMethod.clear();
}

void AdController::registerFields(engine::Inspector& in) {
    using engine::Inspector;
    in.add("AdController.instance", [] { return Inspector::of(instance ? "present" : "none"); });
    in.add("AdController.oldDate", [] {
        // The lowest double stands for no stamped time and reads as -1, the same as a missing
        // controller.
        return Inspector::of(instance && instance->oldDate > std::numeric_limits<double>::lowest()
                                 ? static_cast<float>(instance->oldDate)
                                 : -1.0f);
    });
    // These helpers capture the address of a static, so each read gives the current value and the
    // pointer stays valid after this method returns.
    auto i = [&in](const std::string& name, std::int32_t* v) { in.add("AdConstants." + name, [v] { return Inspector::of(*v); }); };
    auto s = [&in](const std::string& name, std::string* v) { in.add("AdConstants." + name, [v] { return Inspector::of(*v); }); };
    auto b = [&in](const std::string& name, bool* v) { in.add("AdConstants." + name, [v] { return Inspector::of(*v); }); };
    using A = AdConstants;
    s("admobAppID", &A::admobAppID);
    s("admobBanner", &A::admobBanner);
    s("admobStatic", &A::admobStatic);
    s("admobVideo", &A::admobVideo);
    s("admobRewarded", &A::admobRewarded);
    s("admobNative", &A::admobNative);
    s("vidoraAppID", &A::vidoraAppID);
    s("vidoraVideoID", &A::vidoraVideoID);
    s("vidoraRewardedVideoID", &A::vidoraRewardedVideoID);
    s("vidoraBannerID", &A::vidoraBannerID);
    s("fbAppID", &A::fbAppID);
    s("fbBannerID", &A::fbBannerID);
    s("fbInterstitial", &A::fbInterstitial);
    s("fbRewardedID", &A::fbRewardedID);
    s("applovinAppID", &A::applovinAppID);
    s("ironSourceAppID", &A::ironSourceAppID);
    in.add("AdConstants.currentState", [] {
        return Inspector::enumValue(adStateName(A::currentState), static_cast<long long>(A::currentState));
    });
    i("adSwitch", &A::adSwitch);
    s("onBecomeActiveValues", &A::onBecomeActiveValues);
    s("onMainMenuValues", &A::onMainMenuValues);
    s("onPlayingValues", &A::onPlayingValues);
    s("onPauseValues", &A::onPauseValues);
    s("onHalfSummaryMenuValues", &A::onHalfSummaryMenuValues);
    s("onGameoverValues", &A::onGameoverValues);
    s("onRewardedValues", &A::onRewardedValues);
    i("moreGamesPreferenceItem", &A::moreGamesPreferenceItem);
    i("mainmenucount", &A::mainmenucount);
    i("gameovercount", &A::gameovercount);
    i("pausemenucount", &A::pausemenucount);
    i("onbecomeactivecount", &A::onbecomeactivecount);
    i("onplayingcount", &A::onplayingcount);
    i("mainmenucount_local", &A::mainmenucount_local);
    i("gameovercount_local", &A::gameovercount_local);
    i("pausemenucount_local", &A::pausemenucount_local);
    i("onbecomeactivecount_local", &A::onbecomeactivecount_local);
    i("onplayingcount_local", &A::onplayingcount_local);
    in.add("AdConstants.timeToDelayAds", [] { return Inspector::of(A::timeToDelayAds); });
    i("adAfterPlay", &A::adAfterPlay);
    i("shouldBannerShowInMatch", &A::shouldBannerShowInMatch);
    b("showAd", &A::showAd);
    b("isRewardedAd", &A::isRewardedAd);
    b("sawRewardedAd", &A::sawRewardedAd);
    b("isfirstTime", &A::isfirstTime);
    b("isInternetConnected", &A::isInternetConnected);
    s("packageName", &A::packageName);
    s("developerAccountLink", &A::developerAccountLink);
    s("promotedGameLink", &A::promotedGameLink);
    // Registers six fixed names whatever the list holds; an index past its end reads as an empty
    // string instead of running out of bounds.
    for (int k = 0; k < 6; ++k)
        in.add("AdConstants.crossPromoArray." + std::to_string(k), [k] {
            return Inspector::of(k < static_cast<int>(A::crossPromoArray.size()) ? A::crossPromoArray[static_cast<std::size_t>(k)] : std::string());
        });
    for (int k = 0; k < 3; ++k)
        in.add("AdConstants.crossPromoVideoAd." + std::to_string(k), [k] {
            return Inspector::of(k < static_cast<int>(A::crossPromoVideoAd.size()) ? A::crossPromoVideoAd[static_cast<std::size_t>(k)] : std::string());
        });
    in.add("AdConstants.userConsentFunc", [] { return Inspector::of(A::userConsentFunc()); });
    in.add("AdConstants.shouldDisplayRateMenu", [] { return Inspector::of(A::shouldDisplayRateMenu()); });
    ads::registerAdapterFields(in);
}

// ---- callbacks and payments -----------------------------------------------------------

void PluginCallBackManager::onEnable() {
    // The lambdas hold a bare this, so the ids are kept for onDisable, which must take them out
    // before the component goes away.
    rewardId_ = AdController::gaveRewardMethod.add([this] { GaveReward(); });
    noVideoId_ = AdController::noRewardedVideoMethod.add([this] { NoRewardedAdAvailable(); });
    loadId_ = AdController::loadNextScene.add([this] { LoadScene(); });
}

void PluginCallBackManager::onDisable() {
    engine().log().info("plugin cal.......OnDisable");
    AdController::gaveRewardMethod.remove(rewardId_);
    AdController::noRewardedVideoMethod.remove(noVideoId_);
    AdController::loadNextScene.remove(loadId_);
}

void PluginCallBackManager::LoadScene() {
    engine().log().info("Scene Loading");
    // Scenes follow each other by index: from scene 0 this asks for scene 1.
    engine().scenes().loadAsync(engine().scenes().activeIndex() + 1);
}

namespace {
void showAlert(engine::Engine& e, const std::string& text) {
    // Set before the dialog is created, so the text is in place when it starts.
    AlertDialogManager::descriptionText = text;
    e.world().instantiate("SubMenus/AlertDialog");
}
}  // namespace

void PluginCallBackManager::NoRewardedAdAvailable() { showAlert(engine(), kNoVideoText); }

namespace {

// The map's current level, completed with three stars; the map (when open)
// shows it and the marker moves on quietly.
void payLevelUnlock(engine::Engine& e) {
    // Read once, before the completion below can move the current level on. For level 7, level 7
    // gets the stars and the marker goes to 8.
    const int level = CareerProgress::currentLevelNumber();
    if (auto* map = levelmap::LevelMap::find(e)) {
        map->completeLevel(level, levelmap::LevelProgress::kMaxStars);
        map->teleportTo(level + 1);
    } else {
        CareerProgress::store(e).completeLevel(level, levelmap::LevelProgress::kMaxStars);
    }
    CareerProgress::CheckUnlockedLevel();
    e.log().info("Rewarded video: career level " + std::to_string(level) + " completed");
}

void payFighterUnlock(engine::Engine& e) {
    auto* profile = UserProfileData::Share.get();
    // Without a profile the count is kept under button 0, and no unlock call follows.
    const int button = profile ? profile->buttonNumber : 0;
    const std::string key = "TotalAdds" + std::to_string(button);
    const std::int32_t count = e.prefs().getInt(key, 0);
    if (count == 2) {
        GameConstants::CharacterUnlockButton = false;
        return;
    }
    // Counts the videos paid per button: 0 becomes 1 and 1 becomes 2, each with an unlock call
    // after it, while a stored 2 has returned above with nothing written. Another stored value
    // starts over at 1.
    e.prefs().setInt(key, count == 1 ? 2 : 1);
    e.prefs().flush();
    if (profile) profile->unlockItemThroughAdd();
    // The fighter-unlock dialog refreshes and closes itself; until it has its
    // own script, the stand-in is closed here.
    if (auto* dialog = e.world().find("UnlockCharacterDialog")) e.world().destroy(dialog);
    GameConstants::CharacterUnlockButton = false;
}

// The player's fighter stands up, but only while the bout that knocked it
// down is still waiting on the lost dialog: a video that ends after the bout
// was given up or finished must not raise a fighter of a bout that is over.
bool payStandUp(engine::Engine&) { return PinUpDialogListener::standUpAfterVideo(); }

void payCoins(engine::Engine& e) {
    // The coins are credited first; the header is optional and is just refreshed when it is on
    // screen.
    GameConstants::updateCoins(GameConstants::getCoins() + PluginCallBackManager::kRewardCoins);
    if (auto* header = e.world().findWithTag("Header"))
        if (auto* h = header->getComponent<HeaderMenuListener>()) h->updateCoins();
    showAlert(e, PluginCallBackManager::kCoinsText);
}

}  // namespace

// Pays one reward, chosen by the button flags in the order level, fighter, stand-up, with coins
// when none is set. If both the level and the fighter flag are set, the level is paid and the
// fighter flag waits for the next video.
void PluginCallBackManager::GaveReward() {
    if (!AdConstants::sawRewardedAd) return;
    // Dropped before paying, so a second call for the same video returns at the test above and
    // does not pay twice.
    AdConstants::sawRewardedAd = false;
    auto& e = engine();
    if (GameConstants::LevelUnlockButton) {
        GameConstants::LevelUnlockButton = false;
        payLevelUnlock(e);
    } else if (GameConstants::CharacterUnlockButton) {
        payFighterUnlock(e);
    } else if (GameConstants::PinUpButtonClick) {
        // When the fighter can no longer be raised, the player gets the coins instead and the
        // video still earns something.
        if (!payStandUp(e)) payCoins(e);
    } else {
        payCoins(e);
    }
}

// ---- menu templates --------------------------------------------------------------------

void AdsCallingManager::onEnable() {
    auto* c = ads::controller();
    if (!c) return;
    if (showBanner) c->ShowBannerAd(1);
    else c->HideBannerAd(1);
    if (showAd) CallAd();
}

void AdsCallingManager::CallAd() {
    // Written even when no controller is found, unlike ads::request, which leaves the state
    // untouched in that case.
    AdConstants::currentState = currentState;
    auto* c = ads::controller();
    if (!c) return;
    if (AdConstants::currentState == AdConstants::States::OnBecomeActive) {
        // The first OnBecomeActive passes as it is and skips the quiet time; later ones turn into
        // OnMainMenu and so come under its delay and counter.
        if (AdConstants::isfirstTime) AdConstants::isfirstTime = false;
        else AdConstants::currentState = AdConstants::States::OnMainMenu;
    }
    c->ChangeState();
}

void CustomBannerScript::onEnable() {
    if (auto* ui = world().findWithTag("UI")) {
        // Kept for onDisable, which tests that the object still exists and is active before it
        // hides the banner.
        ui_ = ui->ref();
        if (auto* c = ui->getComponent<AdController>()) c->showNativeBannerAd();
    }
}

void CustomBannerScript::onDisable() {
    if (ui_ && ui_->activeInHierarchy())
        if (auto* c = ui_->getComponent<AdController>()) c->hideNativeBannerAd();
}

namespace ads {

// Searches by tag on each call and does not use AdController::instance. The result is null when no
// object is tagged UI or that object carries no controller, so callers must test it.
AdController* controller() {
    auto* ui = engine::Engine::current().world().findWithTag("UI");
    return ui ? ui->getComponent<AdController>() : nullptr;
}

// True means the state reached the controller, not that an ad appeared: the switch, the delay or
// the counter may still have refused it.
bool request(AdConstants::States state) {
    auto* c = controller();
    if (!c) return false;
    AdConstants::currentState = state;
    c->ChangeState();
    return true;
}

void reportAdsServed(const std::string& type) {
    eng().log().info("adsServed " + type);
    // Analytics is optional here; without a manager the log line above is the whole report.
    if (auto* analytics = AnalyticsManager::Instance()) analytics->adsServed(type);
}

}  // namespace ads
