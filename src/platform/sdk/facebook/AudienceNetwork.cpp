#include "platform/sdk/facebook/AudienceNetwork.h"

#include "platform/engine/Engine.h"

namespace facebook {

namespace {

constexpr const char* kNetwork = "Facebook";
constexpr const char* kSettings = "facebook";
bool initialized = false;

sdk::AdSandbox& sandbox() { return sdk::AdSandbox::of(engine::Engine::current()); }

void call(const std::function<void()>& f) {
    if (f) f();
}
void call(const std::function<void(const std::string&)>& f, const std::string& why) {
    if (f) f(why);
}

}  // namespace

void AudienceNetworkAds::Initialize() { initialized = true; }
bool AudienceNetworkAds::IsInitialized() { return initialized; }
void AudienceNetworkAds::reset() { initialized = false; }

// ---- interstitial --------------------------------------------------------------

void InterstitialAd::LoadAd() {
    if (state_->disposed) return;
    state_->loaded = false;
    sandbox().load(
        kSettings, sdk::AdFormat::Interstitial, state_,
        [this] {
            if (state_->disposed) return;
            state_->loaded = true;
            call(InterstitialAdDidLoad);
        },
        [this](const std::string& why) {
            if (!state_->disposed) call(InterstitialAdDidFailWithError, why);
        });
}

bool InterstitialAd::Show() {
    if (!IsValid()) return false;
    state_->loaded = false;
    std::weak_ptr<State> alive = state_;
    sdk::FullScreenAd ad;
    ad.network = kNetwork;
    ad.settingsName = kSettings;
    ad.format = sdk::AdFormat::Interstitial;
    ad.unit = placement_;
    ad.onOpened = [this, alive] {
        if (!alive.expired()) call(InterstitialAdWillLogImpression);
    };
    ad.onClicked = [this, alive] {
        if (!alive.expired()) call(InterstitialAdDidClick);
    };
    ad.onEnded = [this, alive](sdk::AdEnd) {
        if (!alive.expired()) call(InterstitialAdDidClose);
    };
    return sandbox().show(std::move(ad));
}

void InterstitialAd::Dispose() {
    state_->disposed = true;
    state_->loaded = false;
}

// ---- rewarded video --------------------------------------------------------------

void RewardedVideoAd::LoadAd() {
    if (state_->disposed) return;
    ++loads_;
    state_->loaded = false;
    sandbox().load(
        kSettings, sdk::AdFormat::Rewarded, state_,
        [this] {
            if (state_->disposed) return;
            state_->loaded = true;
            call(RewardedVideoAdDidLoad);
        },
        [this](const std::string& why) {
            if (!state_->disposed) call(RewardedVideoAdDidFailWithError, why);
        });
}

bool RewardedVideoAd::Show() {
    if (!IsValid()) return false;
    state_->loaded = false;
    std::weak_ptr<State> alive = state_;
    sdk::FullScreenAd ad;
    ad.network = kNetwork;
    ad.settingsName = kSettings;
    ad.format = sdk::AdFormat::Rewarded;
    ad.unit = placement_;
    ad.onOpened = [this, alive] {
        if (!alive.expired()) call(RewardedVideoAdWillLogImpression);
    };
    ad.onClicked = [this, alive] {
        if (!alive.expired()) call(RewardedVideoAdDidClick);
    };
    ad.onEnded = [this, alive](sdk::AdEnd how) {
        if (alive.expired()) return;
        if (how == sdk::AdEnd::Failed) {
            call(RewardedVideoAdDidFail);
            return;
        }
        if (how == sdk::AdEnd::Finished) call(RewardedVideoAdDidSucceed);
        // The close handler may dispose of this video and make the next.
        if (!alive.expired()) call(RewardedVideoAdDidClose);
    };
    return sandbox().show(std::move(ad));
}

void RewardedVideoAd::Dispose() {
    state_->disposed = true;
    state_->loaded = false;
}

// ---- banner ----------------------------------------------------------------------

namespace {
int nextViewNumber() {
    static int n = 0;
    return ++n;
}
}  // namespace

AdView::AdView(std::string placementId, AdSize size)
    : AdBase(std::move(placementId)), size_(size), id_("facebook-banner-" + std::to_string(nextViewNumber())) {}

AdView::~AdView() {
    if (auto* s = engine::Engine::exists() ? engine::Engine::current().findService<sdk::AdSandbox>() : nullptr)
        s->removeBanner(id_);
}

void AdView::LoadAd() {
    if (state_->disposed) return;
    sandbox().load(
        kSettings, sdk::AdFormat::Banner, state_,
        [this] {
            if (state_->disposed) return;
            state_->loaded = true;
            call(AdViewDidLoad);
        },
        [this](const std::string& why) {
            if (!state_->disposed) call(AdViewDidFailWithError, why);
        });
}

bool AdView::Show(AdPosition position) {
    if (state_->disposed || !state_->loaded) return false;
    sdk::AdSandbox::Banner b;
    b.network = kNetwork;
    b.unit = placement_;
    b.position = position == AdPosition::TOP ? 0 : 1;
    b.width = 1280;  // the full width of the screen
    b.height = static_cast<int>(size_);
    b.visible = true;
    sandbox().setBanner(id_, b);
    call(AdViewWillLogImpression);
    return true;
}

void AdView::Dispose() {
    state_->disposed = true;
    sandbox().removeBanner(id_);
}

}  // namespace facebook
