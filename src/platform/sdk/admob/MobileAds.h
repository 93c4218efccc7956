#pragma once
// The AdMob sandbox: the shape of the Google Mobile Ads plugin the game's
// AdMob adapters call, answering from the local ad sandbox. Ads are objects
// made for a unit id; they load with a request, report through their events
// (delivered on the main thread) and are shown or destroyed by their owner.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/SandboxAds.h"

namespace engine { class Engine; }

namespace admob {

// Events without arguments, and with one: subscribers are called in order.
template <class... Args>
class AdEvent {
public:
    AdEvent& operator+=(std::function<void(Args...)> f) {
        handlers_.push_back(std::move(f));
        return *this;
    }
    void fire(Args... args) const {
        auto copy = handlers_;
        for (auto& h : copy)
            if (h) h(args...);
    }
    std::size_t size() const { return handlers_.size(); }

private:
    std::vector<std::function<void(Args...)>> handlers_;
};

struct AdFailedToLoadEventArgs {
    std::string message;
};
struct Reward {
    std::string type = "coins";
    double amount = 1.0;
};

enum class AdPosition { Top = 0, Bottom = 1, TopLeft = 2, TopRight = 3, BottomLeft = 4, BottomRight = 5, Center = 6 };

struct AdSize {
    int width = 320, height = 50;
    static AdSize Banner() { return {320, 50}; }
    bool operator==(const AdSize&) const = default;
};

class AdRequest {
public:
    class Builder;
    std::optional<bool> childDirected() const { return childDirected_; }
    const std::map<std::string, std::string>& extras() const { return extras_; }

private:
    std::optional<bool> childDirected_;
    std::map<std::string, std::string> extras_;
};

class AdRequest::Builder {
public:
    Builder& TagForChildDirectedTreatment(bool tag) {
        request_.childDirected_ = tag;
        return *this;
    }
    Builder& AddExtra(const std::string& key, const std::string& value) {
        request_.extras_[key] = value;
        return *this;
    }
    AdRequest Build() const { return request_; }

private:
    AdRequest request_;
};

class MobileAds {
public:
    static void SetiOSAppPauseOnBackground(bool pause);
    static void Initialize(const std::string& appId);
    static bool initialized();
    static bool iOSAppPauseOnBackground();
    static const std::string& appId();
    static void reset();  // a fresh engine starts from an uninitialised plugin
};

// An image or video interstitial; which one is the unit's business. The
// sandbox tells them apart by the format the owner names.
class InterstitialAd {
public:
    InterstitialAd(std::string unitId, sdk::AdFormat format = sdk::AdFormat::Interstitial);
    ~InterstitialAd();
    AdEvent<> OnAdLoaded, OnAdOpening, OnAdClosed, OnAdLeavingApplication;
    AdEvent<const AdFailedToLoadEventArgs&> OnAdFailedToLoad;
    void LoadAd(const AdRequest& request);
    bool IsLoaded() const { return state_->loaded; }
    void Show();
    void Destroy();
    const std::string& unitId() const { return unit_; }
    const AdRequest& lastRequest() const { return request_; }

private:
    using State = sdk::AdState;
    std::string unit_;
    sdk::AdFormat format_;
    AdRequest request_;
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

class RewardedAd {
public:
    explicit RewardedAd(std::string unitId);
    ~RewardedAd();
    AdEvent<> OnAdLoaded, OnAdOpening, OnAdClosed;
    AdEvent<const AdFailedToLoadEventArgs&> OnAdFailedToLoad, OnAdFailedToShow;
    AdEvent<const Reward&> OnUserEarnedReward;
    void LoadAd(const AdRequest& request);
    bool IsLoaded() const { return state_->loaded; }
    void Show();
    const std::string& unitId() const { return unit_; }

private:
    using State = sdk::AdState;
    std::string unit_;
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

// The older rewarded-video API: one shared object for the whole app.
class RewardBasedVideoAd {
public:
    static RewardBasedVideoAd& Instance();
    AdEvent<> OnAdLoaded, OnAdOpening, OnAdStarted, OnAdClosed, OnAdLeavingApplication;
    AdEvent<const AdFailedToLoadEventArgs&> OnAdFailedToLoad;
    AdEvent<const Reward&> OnAdRewarded;
    void LoadAd(const AdRequest& request, const std::string& unitId);
    bool IsLoaded() const { return state_->loaded; }
    void Show();
    static void reset();

private:
    using State = sdk::AdState;
    std::string unit_;
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

class BannerView {
public:
    BannerView(std::string unitId, AdSize size, AdPosition position);
    ~BannerView();
    AdEvent<> OnAdLoaded, OnAdOpening, OnAdClosed, OnAdLeavingApplication;
    AdEvent<const AdFailedToLoadEventArgs&> OnAdFailedToLoad;
    // A loaded banner appears by itself; Hide and Show switch it off and on.
    void LoadAd(const AdRequest& request);
    void Show();
    void Hide();
    void Destroy();
    bool visible() const { return state_->visible; }
    bool loaded() const { return state_->loaded; }
    AdSize size() const { return size_; }
    AdPosition position() const { return position_; }
    const std::string& id() const { return id_; }

private:
    struct State : sdk::AdState {
        bool visible = true;
    };
    void publish();
    std::string unit_;
    AdSize size_;
    AdPosition position_;
    std::string id_;
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace admob
