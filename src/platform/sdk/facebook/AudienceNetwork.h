#pragma once
// The Audience Network sandbox: the shape of Facebook's Audience Network
// plugin the game's Facebook adapter calls, answering from the local ad
// sandbox. Ads are objects made for a placement id; their callbacks are
// plain function fields, called on the main thread.
#include <functional>
#include <memory>
#include <string>

#include "platform/sdk/SandboxAds.h"

namespace facebook {

class AudienceNetworkAds {
public:
    static void Initialize();
    static bool IsInitialized();
    static void reset();
};

enum class AdPosition { CUSTOM = 0, TOP = 1, BOTTOM = 2 };
enum class AdSize { BANNER_HEIGHT_50 = 50, BANNER_HEIGHT_90 = 90, RECTANGLE_HEIGHT_250 = 250 };

// Every ad keeps the object it was registered with; the sandbox only notes it.
class AdBase {
public:
    void Register(const void* owner) { owner_ = owner; }
    const void* registeredWith() const { return owner_; }
    const std::string& placementId() const { return placement_; }

protected:
    explicit AdBase(std::string placement) : placement_(std::move(placement)) {}
    std::string placement_;
    const void* owner_ = nullptr;
};

class InterstitialAd : public AdBase {
public:
    explicit InterstitialAd(std::string placementId) : AdBase(std::move(placementId)) {}
    std::function<void()> InterstitialAdDidLoad, InterstitialAdWillLogImpression, InterstitialAdDidClick,
        InterstitialAdDidClose;
    std::function<void(const std::string&)> InterstitialAdDidFailWithError;
    void LoadAd();
    bool IsValid() const { return state_->loaded && !state_->gone; }
    // False when nothing is loaded.
    bool Show();
    void Dispose();

private:
    std::shared_ptr<sdk::AdState> state_ = std::make_shared<sdk::AdState>();
};

class RewardedVideoAd : public AdBase {
public:
    explicit RewardedVideoAd(std::string placementId) : AdBase(std::move(placementId)) {}
    std::function<void()> RewardedVideoAdDidLoad, RewardedVideoAdWillLogImpression, RewardedVideoAdDidClick,
        RewardedVideoAdDidSucceed, RewardedVideoAdDidFail, RewardedVideoAdDidClose, RewardedVideoAdActivityDestroyed;
    std::function<void(const std::string&)> RewardedVideoAdDidFailWithError;
    void LoadAd();
    bool IsValid() const { return state_->loaded && !state_->gone; }
    bool Show();
    void Dispose();
    int loadsStarted() const { return loads_; }

private:
    int loads_ = 0;
    std::shared_ptr<sdk::AdState> state_ = std::make_shared<sdk::AdState>();
};

class AdView : public AdBase {
public:
    AdView(std::string placementId, AdSize size);
    ~AdView();
    std::function<void()> AdViewDidLoad, AdViewWillLogImpression, AdViewDidClick;
    std::function<void(const std::string&)> AdViewDidFailWithError;
    void LoadAd();
    // Shown once loaded, along the top or bottom edge.
    bool Show(AdPosition position);
    void Dispose();

private:
    AdSize size_;
    std::string id_;
    std::shared_ptr<sdk::AdState> state_ = std::make_shared<sdk::AdState>();
};

}  // namespace facebook
