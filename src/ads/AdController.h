#pragma once
// The ad controller on the object tagged "UI", made once at start-up and kept
// across scene loads. A screen sets AdConstants::currentState and calls
// ChangeState; the controller applies the global switch, the quiet time after
// a return to the foreground and the state's frequency threshold, then walks
// the state's ad sequence until one ad code shows an ad. It also owns the
// rewarded-video handshake, the AdMob banner switch, the more-games action and
// the rate prompt.
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdConstants.h"
#include "platform/engine/Component.h"

namespace engine { class GameObject; class Inspector; }
class AdmobAdListener;
class FacebookAdListener;
class VidoraAdListener;

// A list of listeners without arguments. Adding and removing replace the
// whole list in one step (copy, change, swap in), so a listener that adds or
// removes another while the list runs never loses one, and the running pass
// goes on over the list it started with.
class AdEventList {
public:
    using Listener = std::function<void()>;
    // The id removes it again.
    int add(Listener l);
    void remove(int id);
    void invoke() const;
    bool empty() const;
    void clear();

private:
    struct Entry {
        int id;
        Listener call;
    };
    using List = std::vector<Entry>;
    std::shared_ptr<const List> list_ = std::make_shared<const List>();
    int next_ = 0;
};

class AdController : public engine::Component {
    IR_COMPONENT(AdController)
public:
    static constexpr const char* kTemplate = "AdController";
    static constexpr const char* kRateDialog = "NativeAndroidRateDialogMenu";
    static AdController* instance;

    // When the app last came back to the foreground, on the engine's clock;
    // the earliest time there is until it does.
    double oldDate = std::numeric_limits<double>::lowest();
    VidoraAdListener* vidoraAds = nullptr;
    FacebookAdListener* fbAds = nullptr;
    AdmobAdListener* admobAds = nullptr;
    engine::Ref<engine::GameObject> bannerCanvas;

    static AdEventList loadNextScene;
    static AdEventList gaveRewardMethod;
    static AdEventList noRewardedVideoMethod;

    void awake() override;
    void onDestroy() override;
    void onApplicationPause(bool paused) override;

    void ChangeState();
    void DecideandCallAd(const std::string& sequence);
    void DecideAd(const std::string& sequence) { DecideandCallAd(sequence); }
    void ShowAd(int code);
    bool isRewardedVideoAvailable();
    void NoRewardedAdAvailable();
    void GaveReward();
    void LoadScene();
    void ShowMoreGames();
    void MoreGames() { ShowMoreGames(); }
    void ShowBannerAd(int bannerAd);
    void HideBannerAd(int bannerAd);
    void PromptRateMenu();
    void ShowAdaptiveBannerAd() {}
    void HideAdaptiveBannerAd() {}
    void showNativeBannerAd() {}
    void hideNativeBannerAd() {}
    void backButtonClicked() {}

    static void registerFields(engine::Inspector& inspector);
    static void resetRunState();

private:
    double now() const;
};

// Receives the controller's callbacks while it is enabled: the next scene,
// the rewards and the news that no video was there.
class PluginCallBackManager : public engine::Component {
    IR_COMPONENT(PluginCallBackManager)
public:
    static constexpr const char* kNoVideoText = "No Video Available ";
    static constexpr const char* kCoinsText = "You Got 100 Coins ";
    static constexpr int kRewardCoins = 100;

    void onEnable() override;
    void onDisable() override;
    void LoadScene();
    void NoRewardedAdAvailable();
    void GaveReward();

private:
    int loadId_ = -1, rewardId_ = -1, noVideoId_ = -1;
};

// On a menu template: asks for a banner state and an ad state when enabled.
class AdsCallingManager : public engine::Component {
    IR_COMPONENT(AdsCallingManager)
public:
    bool showBanner = false;
    bool showAd = true;
    AdConstants::States currentState = AdConstants::States::Default;
    void onEnable() override;
    void CallAd();
};

// On templates that once carried a native banner; both calls do nothing now.
class CustomBannerScript : public engine::Component {
    IR_COMPONENT(CustomBannerScript)
public:
    void onEnable() override;
    void onDisable() override;

private:
    engine::Ref<engine::GameObject> ui_;
};

// The ad request every screen makes: when an object tagged "UI" carries the
// controller, set the state and ask it to act; otherwise skip. Returns whether
// a controller was there.
namespace ads {
bool request(AdConstants::States state);
AdController* controller();
// An ad served (or not), by type ("STATIC", "VIDEO" …): logged, and reported
// as the analytics manager's "Ads-Analysis" event.
void reportAdsServed(const std::string& type);
}  // namespace ads
