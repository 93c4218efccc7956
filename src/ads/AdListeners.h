#pragma once
// One adapter per ad network, on the ad controller's object: each wraps its
// network's SDK behind the few operations the controller calls, keeps its own
// "loaded" state, asks for a fresh ad after every show attempt and writes the
// shared flags (showAd, isRewardedAd, sawRewardedAd) the same way for all.
#include <memory>

#include "platform/engine/Component.h"
#include "platform/sdk/admob/MobileAds.h"
#include "platform/sdk/facebook/AudienceNetwork.h"
#include "platform/sdk/vidora/Vidora.h"

namespace engine { class Inspector; }

class AdmobAdListener : public engine::Component {
    IR_COMPONENT(AdmobAdListener)
public:
    std::unique_ptr<admob::BannerView> bannerView;
    std::unique_ptr<admob::BannerView> customBannerView;
    std::unique_ptr<admob::InterstitialAd> interstitial;
    std::unique_ptr<admob::InterstitialAd> interstitialVideo;
    std::unique_ptr<admob::RewardedAd> rewardedAd;
    admob::AdPosition adposition = admob::AdPosition::Bottom;
    admob::AdSize adSize = admob::AdSize::Banner();
    bool isAdmobRewardedAdLoaded = false;
    bool tagForChildDirectedTreatment = false;

    void start() override;
    admob::AdRequest CreateAdRequest() const;
    void RequestInterstitial();
    void RequestVideoAd();
    void RequestAdmobRewardedAd();
    void ShowStaticAd();
    void ShowVideoAd();
    void ShowRewardedAd();
    void HandleUserEarnedReward();
    void ShowBannerAd();
    void HideBannerAd();
    void RequestCustomBannerAd();
    void HideCustomBannerAd();

private:
    std::unique_ptr<admob::InterstitialAd> makeInterstitial(const std::string& unit, sdk::AdFormat format);
    void subscribeBanner(admob::BannerView& banner);
    void lateUpdate() override;
    // A rewarded ad replaced from inside its own close: kept until the frame's end.
    std::vector<std::unique_ptr<admob::RewardedAd>> dropped_;
};

class FacebookAdListener : public engine::Component {
    IR_COMPONENT(FacebookAdListener)
public:
    enum class RewardedAdState { DEFAULT = 0, LOADING = 1, LOADED = 2, SHOWN = 3, FAILED = 4, NOT_AVAILABLE = 5 };

    std::unique_ptr<facebook::AdView> adView;
    std::unique_ptr<facebook::InterstitialAd> interstitialAd;
    bool isLoaded = false;
    std::unique_ptr<facebook::RewardedVideoAd> rewardedVideoAd;
    bool didClose = false;
    bool isRewardedLoaded = false;
    RewardedAdState state = RewardedAdState::DEFAULT;
    facebook::AdPosition adPosition = facebook::AdPosition::BOTTOM;

    void awake() override;
    void start() override;
    void LoadStaticAd();
    void ShowStaticAd();
    void LoadRewardedVideo();
    void ShowRewardedVideo();
    void ShowBannerAd();
    void HideBannerAd();

private:
    // Replaced ads stay alive until the frame's end: their own callback may be the one replacing them.
    std::vector<std::unique_ptr<facebook::InterstitialAd>> droppedInterstitials_;
    std::vector<std::unique_ptr<facebook::RewardedVideoAd>> disposedVideos_;
    void lateUpdate() override;
};

const char* rewardedAdStateName(FacebookAdListener::RewardedAdState s);

class VidoraAdListener : public engine::Component {
    IR_COMPONENT(VidoraAdListener)
public:
    bool testMode = true;

    void start() override;
    void ShowVideoAd();
    void ShowRewardedVideoAd();
    void showBannerAd() {}
    void hideBannerAd() {}

private:
    void HandleShowResult(vidora::ShowResult result);
};

// The AdMob adapter for the other mobile platform. The controller of this
// build never calls it; it is kept in step with the plugin all the same.
class IosAdmobAdListener : public engine::Component {
    IR_COMPONENT(IosAdmobAdListener)
public:
    using Listener = std::function<void()>;
    static std::vector<Listener> OnLoadedBannerTrue;
    static std::vector<Listener> OnLoadedBannerFalse;

    std::unique_ptr<admob::BannerView> bannerView;
    std::unique_ptr<admob::BannerView> customBannerView;
    std::unique_ptr<admob::InterstitialAd> interstitial;
    std::unique_ptr<admob::InterstitialAd> interstitialVideo;
    admob::AdPosition adposition = admob::AdPosition::Bottom;
    bool isAdmobRewardedAdLoaded = false;
    bool tagForChildDirectedTreatment = false;

    admob::AdRequest CreateAdRequest() const;
    void RequestInterstitial();
    void RequestVideoAd();
    void RequestRewardBasedVideo();
    void ShowStaticAd();
    void ShowVideoAd();
    void ShowRewardedAd();
    void ShowBannerAd();
    void HideBannerAd();
    void ShowCustomBannerAd();
    void HideCustomBannerAd();

private:
    void requestBanner(std::unique_ptr<admob::BannerView>& slot, admob::AdSize size, admob::AdPosition position);
    std::vector<std::unique_ptr<admob::InterstitialAd>> replaced_;  // the plugin keeps old ones loaded
};

namespace ads {
void registerAdapterFields(engine::Inspector& inspector);
void resetNetworks();  // every network's SDK back to uninitialised, for a fresh engine
}  // namespace ads
