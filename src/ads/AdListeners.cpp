/*
 * Connects the game to the AdMob, Facebook and Vidora ad SDKs: it requests interstitials, rewarded
 * videos and banners, shows those that are ready and passes rewards on to the controller. The
 * usual path is to load ahead, test readiness when a show is asked for, show the ad, report its
 * type and set AdConstants::showAd to false. For rewarded videos AdConstants::isRewardedAd marks a
 * reward still owed; the callback that pays clears it, sets sawRewardedAd and calls GaveReward.
 * Ads that may be replaced from inside their own callbacks are parked in lists until lateUpdate.
 * The last part exposes the adapters' state to the inspector and resets what the SDKs and static
 * listener lists hold.
 */
#include "ads/AdListeners.h"

#include "ads/AdConstants.h"
#include "ads/AdController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Inspector.h"

namespace {

engine::Log& log() { return engine::Engine::current().log(); }

// Null while no controller exists. The reward callbacks test for that: they still update the
// shared flags and skip only the GaveReward call.
AdController* controllerOrNull() { return AdController::instance; }

}  // namespace

// ---- AdMob ---------------------------------------------------------------------------

void AdmobAdListener::start() {
    // The SDK is set up before the first requests. One ad of each full-screen kind is requested
    // here, so it can load before a screen asks for it; banners wait until they are shown.
    admob::MobileAds::SetiOSAppPauseOnBackground(true);
    admob::MobileAds::Initialize(AdConstants::admobAppID);
    RequestInterstitial();
    RequestAdmobRewardedAd();
    RequestVideoAd();
}

admob::AdRequest AdmobAdListener::CreateAdRequest() const {
    return admob::AdRequest::Builder().TagForChildDirectedTreatment(tagForChildDirectedTreatment).Build();
}

// Builds an interstitial and starts its load; the static and the video ad differ only in unit and
// format. The handlers do nothing, because the show methods ask IsLoaded at the moment they need
// the answer. The caller owns the result and must keep it alive while it loads and shows.
std::unique_ptr<admob::InterstitialAd> AdmobAdListener::makeInterstitial(const std::string& unit, sdk::AdFormat format) {
    auto ad = std::make_unique<admob::InterstitialAd>(unit, format);
    ad->OnAdLoaded += [] {};
    ad->OnAdFailedToLoad += [](const admob::AdFailedToLoadEventArgs&) {};
    ad->OnAdOpening += [] {};
    ad->OnAdClosed += [] {};
    ad->OnAdLeavingApplication += [] {};
    ad->LoadAd(CreateAdRequest());
    return ad;
}

void AdmobAdListener::RequestInterstitial() {
    if (interstitial) interstitial->Destroy();
    interstitial = makeInterstitial(AdConstants::admobStatic, sdk::AdFormat::Interstitial);
}

void AdmobAdListener::RequestVideoAd() {
    if (interstitialVideo) interstitialVideo->Destroy();
    interstitialVideo = makeInterstitial(AdConstants::admobVideo, sdk::AdFormat::Video);
}

// Builds the next rewarded ad completely before it replaces the current one. This can run from the
// current ad's own close handler, so that ad must survive until the handler has returned.
void AdmobAdListener::RequestAdmobRewardedAd() {
    auto ad = std::make_unique<admob::RewardedAd>(AdConstants::admobRewarded);
    ad->OnAdLoaded += [this] {
        isAdmobRewardedAdLoaded = true;
        log().info("Admob R-Video Available");
    };
    // A failed load is not retried from here. The next attempt comes when ShowRewardedAd finds
    // nothing ready, which avoids a loop of failing requests while the device is offline.
    ad->OnAdFailedToLoad += [this](const admob::AdFailedToLoadEventArgs&) {
        isAdmobRewardedAdLoaded = false;
        log().info("Admob R-Video not Available");
    };
    ad->OnAdOpening += [] {};
    ad->OnAdFailedToShow += [](const admob::AdFailedToLoadEventArgs&) {};
    ad->OnUserEarnedReward += [this](const admob::Reward&) { HandleUserEarnedReward(); };
    // A rewarded ad serves for one showing, so its close starts the load of the next one.
    ad->OnAdClosed += [this] {
        isAdmobRewardedAdLoaded = false;
        RequestAdmobRewardedAd();
    };
    ad->LoadAd(CreateAdRequest());
    // The previous ad may be the one whose close asked for this: it goes at the frame's end.
    if (rewardedAd) dropped_.push_back(std::move(rewardedAd));
    rewardedAd = std::move(ad);
}

// Frees the rewarded ads set aside by RequestAdmobRewardedAd. Clearing the list inside that method
// instead could destroy an ad whose close handler is still on the call stack.
void AdmobAdListener::lateUpdate() { dropped_.clear(); }

// AdConstants::showAd turns false only if an ad was really shown; with nothing ready it keeps its
// value, so a caller can tell the two outcomes apart. A new ad is requested in both cases.
void AdmobAdListener::ShowStaticAd() {
    if (interstitial && interstitial->IsLoaded()) {
        interstitial->Show();
        ads::reportAdsServed("STATIC");
        AdConstants::showAd = false;
    }
    RequestInterstitial();
}

void AdmobAdListener::ShowVideoAd() {
    if (interstitialVideo && interstitialVideo->IsLoaded()) {
        interstitialVideo->Show();
        ads::reportAdsServed("VIDEO");
        AdConstants::showAd = false;
    }
    RequestVideoAd();
}

void AdmobAdListener::ShowRewardedAd() {
    // With nothing ready this call only starts a load and returns. It leaves isRewardedAd and
    // showAd alone, so no reward is marked as owed for a video that never ran.
    if (!rewardedAd || !rewardedAd->IsLoaded()) {
        RequestAdmobRewardedAd();
        return;
    }
    rewardedAd->Show();
    ads::reportAdsServed("REWARDED");
    isAdmobRewardedAdLoaded = false;
    // Marks the reward as owed; without it HandleUserEarnedReward would ignore the SDK's reward
    // event.
    AdConstants::isRewardedAd = true;
    AdConstants::showAd = false;
}

// Pays at most once per showing. The flag is cleared before GaveReward runs, so a second reward
// event, or one raised while the controller is still handling the first, returns at the top.
void AdmobAdListener::HandleUserEarnedReward() {
    if (!AdConstants::isRewardedAd) return;
    AdConstants::sawRewardedAd = true;
    AdConstants::isRewardedAd = false;
    log().info("admob ad reward given");
    if (auto* c = controllerOrNull()) c->GaveReward();
}

void AdmobAdListener::subscribeBanner(admob::BannerView& banner) {
    // The served report hangs on the opening event; a banner that merely loads reports nothing.
    banner.OnAdOpening += [] { ads::reportAdsServed("BANNER"); };
    banner.OnAdLoaded += [] {};
    banner.OnAdFailedToLoad += [](const admob::AdFailedToLoadEventArgs&) {};
    banner.OnAdClosed += [] {};
    banner.OnAdLeavingApplication += [] {};
}

// Builds a new view on each call, so the current adposition and ad unit take effect. HideBannerAd
// by contrast keeps its view, which the inspector then shows as "hidden" rather than "none".
void AdmobAdListener::ShowBannerAd() {
    if (bannerView) bannerView->Destroy();
    adSize = admob::AdSize::Banner();
    bannerView = std::make_unique<admob::BannerView>(AdConstants::admobBanner, adSize, adposition);
    subscribeBanner(*bannerView);
    bannerView->LoadAd(CreateAdRequest());
}

void AdmobAdListener::HideBannerAd() {
    if (bannerView) bannerView->Hide();
}

void AdmobAdListener::RequestCustomBannerAd() {
    if (customBannerView) customBannerView->Destroy();
    auto& device = engine().device();
    // Integer division drops the remainder: a screen of 1080 by 1919 asks for a banner of 270 by
    // 479.
    const admob::AdSize quarter{device.screenWidth() / 4, device.screenHeight() / 4};
    customBannerView = std::make_unique<admob::BannerView>(AdConstants::admobBanner, quarter, adposition);
    subscribeBanner(*customBannerView);
    customBannerView->LoadAd(CreateAdRequest());
}

void AdmobAdListener::HideCustomBannerAd() {
    if (customBannerView) customBannerView->Hide();
}

// ---- Facebook --------------------------------------------------------------------------

const char* rewardedAdStateName(FacebookAdListener::RewardedAdState s) {
    using S = FacebookAdListener::RewardedAdState;
    // These names reach the inspector through the FacebookAdListener.state field, so renaming one
    // changes what it reports. There is no default case, which lets the compiler warn when a new
    // state lacks a name; "?" is left for a value without a case.
    switch (s) {
        case S::DEFAULT: return "DEFAULT";
        case S::LOADING: return "LOADING";
        case S::LOADED: return "LOADED";
        case S::SHOWN: return "SHOWN";
        case S::FAILED: return "FAILED";
        case S::NOT_AVAILABLE: return "NOT_AVAILABLE";
    }
    return "?";
}

void FacebookAdListener::awake() {
    // Initialize has to come before the first load. The rewarded video follows separately in
    // start.
    facebook::AudienceNetworkAds::Initialize();
    LoadStaticAd();
}

void FacebookAdListener::start() { LoadRewardedVideo(); }

// Replaces the held interstitial with a new one and starts its load. The handlers are set before
// LoadAd, so an early answer is not missed. The slot is filled again before the method returns,
// and ShowStaticAd relies on that.
void FacebookAdListener::LoadStaticAd() {
    auto ad = std::make_unique<facebook::InterstitialAd>(AdConstants::fbInterstitial);
    ad->Register(&gameObject());
    ad->InterstitialAdDidLoad = [this] {
        log().info("Fb Interstitial ad loaded.");
        isLoaded = true;
    };
    ad->InterstitialAdDidFailWithError = [](const std::string& error) {
        log().info("Fb Interstitial ad failed to load with error: " + error);
    };
    ad->InterstitialAdWillLogImpression = [] { log().info("Fb Interstitial ad logged impression."); };
    ad->InterstitialAdDidClick = [] { log().info("Fb Interstitial ad clicked."); };
    ad->LoadAd();
    // Dropped, not disposed: the old one stays until the frame's end.
    if (interstitialAd) droppedInterstitials_.push_back(std::move(interstitialAd));
    interstitialAd = std::move(ad);
}

void FacebookAdListener::ShowStaticAd() {
    // The pointer needs no test of its own: isLoaded is set by the load callback of an ad made in
    // LoadStaticAd, and that method never leaves the slot empty.
    if (isLoaded) {
        interstitialAd->Show();
        ads::reportAdsServed("INTERSTITIAL");
        // Must be cleared before LoadStaticAd below. Cleared afterwards, it could wipe out the
        // news of a new ad that loaded at once.
        isLoaded = false;
        AdConstants::showAd = false;
    }
    LoadStaticAd();
}

void FacebookAdListener::LoadRewardedVideo() {
    // Keeps to one rewarded video at a time: while one is loading or waiting to be shown, further
    // calls do nothing. DEFAULT, SHOWN, FAILED and NOT_AVAILABLE let a new load through.
    if (state == RewardedAdState::LOADING || state == RewardedAdState::LOADED) return;
    // Set before LoadAd, so that a result delivered during that call is not overwritten with
    // LOADING.
    state = RewardedAdState::LOADING;
    auto ad = std::make_unique<facebook::RewardedVideoAd>(AdConstants::fbRewardedID);
    ad->Register(&gameObject());
    ad->RewardedVideoAdDidLoad = [this] {
        state = RewardedAdState::LOADED;
        // Starts a new showing: RewardedVideoAdActivityDestroyed reads this flag to learn whether
        // the close event has already come.
        didClose = false;
        isRewardedLoaded = true;
    };
    ad->RewardedVideoAdDidFailWithError = [this](const std::string&) { state = RewardedAdState::FAILED; };
    ad->RewardedVideoAdDidFail = [this] { state = RewardedAdState::FAILED; };
    ad->RewardedVideoAdWillLogImpression = [] {};
    ad->RewardedVideoAdDidClick = [] {};
    ad->RewardedVideoAdDidSucceed = [] {};
    ad->RewardedVideoAdDidClose = [this] {
        didClose = true;
        // Has to leave LOADED before LoadRewardedVideo is called below, or that method's guard
        // would return at once and no next video would load.
        state = RewardedAdState::SHOWN;
        // The slot is emptied further down by the move, so a repeated close event with no new ad
        // in place pays nothing and loads nothing.
        if (rewardedVideoAd) {
            if (AdConstants::isRewardedAd) {
                AdConstants::sawRewardedAd = true;
                AdConstants::isRewardedAd = false;
                if (auto* c = controllerOrNull()) c->GaveReward();
                ads::reportAdsServed("REWARDED");
            }
            rewardedVideoAd->Dispose();
            // The handler now running belongs to this ad, so destroying the ad here would free the
            // handler's captures under it. Moving it out keeps it alive until lateUpdate and
            // leaves the slot empty, so LoadRewardedVideo does not park it a second time.
            disposedVideos_.push_back(std::move(rewardedVideoAd));
            LoadRewardedVideo();
        }
    };
    ad->RewardedVideoAdActivityDestroyed = [this] {
        // Covers a showing that ends without a close event: SHOWN opens the guard in
        // LoadRewardedVideo, so a later request can load again. After a normal close the state may
        // already belong to the next video and is left alone.
        if (!didClose) state = RewardedAdState::SHOWN;
    };
    ad->LoadAd();
    if (rewardedVideoAd) disposedVideos_.push_back(std::move(rewardedVideoAd));
    rewardedVideoAd = std::move(ad);
}

void FacebookAdListener::ShowRewardedVideo() {
    // Repeated calls are harmless while a video loads, since LoadRewardedVideo returns early in
    // the LOADING state. After a failed load this is the path that tries again.
    if (!isRewardedLoaded) {
        LoadRewardedVideo();
        return;
    }
    if (rewardedVideoAd) rewardedVideoAd->Show();
    isRewardedLoaded = false;
    AdConstants::isRewardedAd = true;
    AdConstants::showAd = false;
}

void FacebookAdListener::ShowBannerAd() {
    // An exception from the banner SDK is logged and goes no further, so the screen that asked for
    // a banner carries on without one.
    try {
        if (adView) adView->Dispose();
        adView = std::make_unique<facebook::AdView>(AdConstants::fbBannerID, facebook::AdSize::BANNER_HEIGHT_50);
        adView->Register(&gameObject());
        adView->AdViewDidLoad = [this] {
            log().info("Banner loaded.");
            // The banner appears only once loaded, at the adPosition valid at that moment. The
            // pointer is tested because HideBannerAd may have emptied the slot in the meantime.
            if (adView) adView->Show(adPosition);
        };
        adView->AdViewDidFailWithError = [](const std::string& error) {
            log().info("Banner failed to load with error: " + error);
        };
        adView->AdViewWillLogImpression = [] { log().info("Banner logged impression."); };
        adView->AdViewDidClick = [] { log().info("Banner clicked."); };
        adView->LoadAd();
    } catch (const std::exception& e) {
        log().info(std::string("Exception: ") + e.what());
    }
}

void FacebookAdListener::HideBannerAd() {
    if (adView) {
        adView->Dispose();
        // Unlike the AdMob banner, this one is given up when hidden; the next ShowBannerAd builds
        // and loads a new view.
        adView.reset();
    }
}

// Frees replaced interstitials and finished videos here, where none of their callbacks should
// still be running.
void FacebookAdListener::lateUpdate() {
    droppedInterstitials_.clear();
    disposedVideos_.clear();
}

// ---- Vidora ------------------------------------------------------------------------------

void VidoraAdListener::start() {
    // The SDK's state is static and outlives a single listener, so a listener started later must
    // not initialize it again.
    if (vidora::Advertisement::isSupported() && !vidora::Advertisement::isInitialized())
        vidora::Advertisement::Initialize(AdConstants::vidoraAppID, testMode);
}

void VidoraAdListener::ShowVideoAd() {
    // Readiness is asked by placement. Neither branch requests a load, in contrast to the AdMob
    // and Facebook adapters, which start one when nothing is ready.
    if (vidora::Advertisement::IsReady(AdConstants::vidoraVideoID)) {
        vidora::Advertisement::Show(AdConstants::vidoraVideoID);
        AdConstants::showAd = false;
        ads::reportAdsServed("VIDEO");
    } else {
        log().warning("Unable to show ad. The ad placement zone {0} is not ready.");
    }
}

void VidoraAdListener::ShowRewardedVideoAd() {
    if (vidora::Advertisement::IsReady(AdConstants::vidoraRewardedVideoID)) {
        vidora::ShowOptions options;
        // The callback holds a plain pointer to this listener, which must therefore still exist
        // when the video ends and the result arrives.
        options.resultCallback = [this](vidora::ShowResult r) { HandleShowResult(r); };
        vidora::Advertisement::Show(AdConstants::vidoraRewardedVideoID, std::move(options));
        AdConstants::showAd = false;
        ads::reportAdsServed("REWARDED");
    } else {
        log().warning("vidora Unable to show ad. The ad placement zone {0} is not ready.");
    }
}

void VidoraAdListener::HandleShowResult(vidora::ShowResult result) {
    switch (result) {
        case vidora::ShowResult::Failed:
            log().info("vidora failed");
            log().warning("The ad was failed to load.");
            break;
        case vidora::ShowResult::Skipped: log().warning("The ad was skipped before reaching the end."); break;
        // Only a video watched to its end can pay, and only while isRewardedAd is set. Failed and
        // Skipped just log and call no reward method.
        case vidora::ShowResult::Finished:
            if (AdConstants::isRewardedAd) {
                AdConstants::sawRewardedAd = true;
                AdConstants::isRewardedAd = false;
                if (auto* c = controllerOrNull()) c->GaveReward();
            }
            break;
    }
}

// ---- AdMob, the other platform's adapter ---------------------------------------------------

std::vector<IosAdmobAdListener::Listener> IosAdmobAdListener::OnLoadedBannerTrue;
std::vector<IosAdmobAdListener::Listener> IosAdmobAdListener::OnLoadedBannerFalse;

admob::AdRequest IosAdmobAdListener::CreateAdRequest() const {
    if (AdConstants::userConsentFunc())
        return admob::AdRequest::Builder()
            .AddExtra("npa", "1")
            .TagForChildDirectedTreatment(tagForChildDirectedTreatment)
            .Build();
    return admob::AdRequest::Builder().Build();
}

void IosAdmobAdListener::RequestInterstitial() {
    // Assigning over the slot would destroy the old ad at once, and ShowStaticAd calls this right
    // after showing it. Moving it to replaced_ keeps it alive.
    if (interstitial) replaced_.push_back(std::move(interstitial));
    interstitial = std::make_unique<admob::InterstitialAd>(AdConstants::admobStatic, sdk::AdFormat::Interstitial);
    interstitial->LoadAd(CreateAdRequest());
}

void IosAdmobAdListener::RequestVideoAd() {
    if (interstitialVideo) replaced_.push_back(std::move(interstitialVideo));
    interstitialVideo = std::make_unique<admob::InterstitialAd>(AdConstants::admobVideo, sdk::AdFormat::Video);
    interstitialVideo->LoadAd(CreateAdRequest());
}

void IosAdmobAdListener::RequestRewardBasedVideo() {
    auto& video = admob::RewardBasedVideoAd::Instance();
    video.OnAdLoaded += [this] { isAdmobRewardedAdLoaded = true; };
    video.OnAdFailedToLoad += [this](const admob::AdFailedToLoadEventArgs&) { isAdmobRewardedAdLoaded = false; };
    video.OnAdRewarded += [](const admob::Reward&) {
        // The owed flag is tested first and cleared before GaveReward, so further reward events
        // for the same showing pay nothing.
        if (!AdConstants::isRewardedAd) return;
        AdConstants::sawRewardedAd = true;
        AdConstants::isRewardedAd = false;
        log().info("admob ad reward given");
        if (auto* c = controllerOrNull()) c->GaveReward();
    };
    video.OnAdClosed += [this] { RequestRewardBasedVideo(); };
    video.OnAdLeavingApplication += [] { log().info("HandleRewardBasedVideoLeftApplication event received"); };
    video.LoadAd(CreateAdRequest(), AdConstants::admobRewarded);
}

void IosAdmobAdListener::ShowStaticAd() {
    // The first call without an ad only requests one, so it can show nothing. Later calls show the
    // held ad if it has loaded and then request its successor.
    if (!interstitial) {
        RequestInterstitial();
        return;
    }
    if (interstitial->IsLoaded()) {
        interstitial->Show();
        ads::reportAdsServed("STATIC");
        AdConstants::showAd = false;
    }
    RequestInterstitial();
}

void IosAdmobAdListener::ShowVideoAd() {
    if (!interstitialVideo) {
        RequestVideoAd();
        return;
    }
    if (interstitialVideo->IsLoaded()) {
        interstitialVideo->Show();
        ads::reportAdsServed("VIDEO");
        AdConstants::showAd = false;
    }
    RequestVideoAd();
}

void IosAdmobAdListener::ShowRewardedAd() {
    auto& video = admob::RewardBasedVideoAd::Instance();
    // A video that is not ready leads to a request alone; the flags change only after Show has
    // been called.
    if (!video.IsLoaded()) {
        RequestRewardBasedVideo();
        return;
    }
    video.Show();
    ads::reportAdsServed("REWARDED");
    isAdmobRewardedAdLoaded = false;
    AdConstants::isRewardedAd = true;
    AdConstants::showAd = false;
}

// Fills an empty slot and starts the load. Both callers check that the slot is empty first, so
// there is no old view to destroy here.
void IosAdmobAdListener::requestBanner(std::unique_ptr<admob::BannerView>& slot, admob::AdSize size,
                                       admob::AdPosition position) {
    slot = std::make_unique<admob::BannerView>(AdConstants::admobBanner, size, position);
    slot->OnAdLoaded += [] {
        // Runs over the shared list itself, not a copy, so a listener must not add or remove
        // entries while it is being called. That differs from AdEventList, which allows it. Empty
        // functions are skipped, as calling one would throw.
        for (const auto& l : OnLoadedBannerTrue)
            if (l) l();
    };
    slot->LoadAd(CreateAdRequest());
}

// The first call creates the banner and reports nothing; later calls show the same view again and
// report "BANNER". The position is fixed at creation, so changing adposition afterwards does not
// reach this method's view.
void IosAdmobAdListener::ShowBannerAd() {
    if (!bannerView) {
        requestBanner(bannerView, admob::AdSize::Banner(), adposition);
        return;
    }
    bannerView->Show();
    ads::reportAdsServed("BANNER");
}

void IosAdmobAdListener::HideBannerAd() {
    if (bannerView) bannerView->Hide();
}

void IosAdmobAdListener::ShowCustomBannerAd() {
    if (!customBannerView) {
        auto& device = engine().device();
        // A quarter of each screen side, rounded down, and centred whatever adposition says.
        requestBanner(customBannerView, {device.screenWidth() / 4, device.screenHeight() / 4}, admob::AdPosition::Center);
        return;
    }
    customBannerView->Show();
    ads::reportAdsServed("BANNER");
}

void IosAdmobAdListener::HideCustomBannerAd() {
    if (customBannerView) customBannerView->Hide();
}

// ---- fields and reset ---------------------------------------------------------------------

namespace ads {

namespace {
template <class T>
T* onController() {
    // Looks the adapter up anew on each read, so a registered field holds no pointer that could go
    // stale. The result is null both without a controller and without that adapter on its object.
    auto* c = AdController::instance;
    return c ? c->gameObject().getComponent<T>() : nullptr;
}
}  // namespace

void registerAdapterFields(engine::Inspector& in) {
    using engine::Inspector;
    // The inner lambda copies the getter, because it runs long after this helper has returned. The
    // getters are plain function pointers, so the lambdas passed in must not capture anything.
    auto admobBool = [&in](const std::string& name, bool (*get)(const AdmobAdListener&)) {
        in.add("AdmobAdListener." + name, [get] {
            auto* a = onController<AdmobAdListener>();
            return a ? Inspector::of(get(*a)) : Inspector::of("none");
        });
    };
    admobBool("isAdmobRewardedAdLoaded", [](const AdmobAdListener& a) { return a.isAdmobRewardedAdLoaded; });
    admobBool("tagForChildDirectedTreatment", [](const AdmobAdListener& a) { return a.tagForChildDirectedTreatment; });
    admobBool("interstitial.loaded", [](const AdmobAdListener& a) { return a.interstitial && a.interstitial->IsLoaded(); });
    admobBool("interstitialVideo.loaded",
              [](const AdmobAdListener& a) { return a.interstitialVideo && a.interstitialVideo->IsLoaded(); });
    in.add("AdmobAdListener.bannerView", [] {
        auto* a = onController<AdmobAdListener>();
        // Three answers are possible: "none" without an adapter or view, otherwise "shown" or
        // "hidden".
        if (!a || !a->bannerView) return Inspector::of("none");
        return Inspector::of(a->bannerView->visible() ? "shown" : "hidden");
    });
    in.add("AdmobAdListener.adposition", [] {
        auto* a = onController<AdmobAdListener>();
        return a ? Inspector::of(static_cast<int>(a->adposition)) : Inspector::of("none");
    });
    auto fbBool = [&in](const std::string& name, bool (*get)(const FacebookAdListener&)) {
        in.add("FacebookAdListener." + name, [get] {
            auto* a = onController<FacebookAdListener>();
            return a ? Inspector::of(get(*a)) : Inspector::of("none");
        });
    };
    fbBool("isLoaded", [](const FacebookAdListener& a) { return a.isLoaded; });
    fbBool("didClose", [](const FacebookAdListener& a) { return a.didClose; });
    fbBool("isRewardedLoaded", [](const FacebookAdListener& a) { return a.isRewardedLoaded; });
    in.add("FacebookAdListener.state", [] {
        auto* a = onController<FacebookAdListener>();
        if (!a) return Inspector::of("none");
        return Inspector::enumValue(rewardedAdStateName(a->state), static_cast<long long>(a->state));
    });
    in.add("FacebookAdListener.rewardedLoads", [] {
        auto* a = onController<FacebookAdListener>();
        // The condition groups as (a && a->rewardedVideoAd), so a missing listener and an empty
        // slot both read as 0 rather than "none".
        return a && a->rewardedVideoAd ? Inspector::of(a->rewardedVideoAd->loadsStarted()) : Inspector::of(0);
    });
    in.add("VidoraAdListener.testMode", [] {
        auto* a = onController<VidoraAdListener>();
        return a ? Inspector::of(a->testMode) : Inspector::of("none");
    });
    // These two fields ask the SDK directly and need no listener, so they answer true or false
    // even when there is no controller.
    in.add("VidoraAdListener.rewardedReady",
           [] { return Inspector::of(vidora::Advertisement::IsReady(AdConstants::vidoraRewardedVideoID)); });
    in.add("VidoraAdListener.videoReady",
           [] { return Inspector::of(vidora::Advertisement::IsReady(AdConstants::vidoraVideoID)); });
}

// Resets only static state: the three SDKs and the banner listener lists. Flags and ads held
// inside a listener object stay as they are, so a fresh run also needs new listener objects.
void resetNetworks() {
    admob::MobileAds::reset();
    facebook::AudienceNetworkAds::reset();
    vidora::Advertisement::reset();
    IosAdmobAdListener::OnLoadedBannerTrue.clear();
    IosAdmobAdListener::OnLoadedBannerFalse.clear();
}

}  // namespace ads
