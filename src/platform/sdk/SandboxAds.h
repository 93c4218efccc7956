#pragma once
// What the three sandbox ad networks share: their settings (fill, latency,
// length and outcome per network and format), answers delivered later on the
// main thread, the one full-screen ad that can be on screen at a time, and
// banner strips. A shown ad covers the screen and holds the game (the clock
// freezes and the game hears that the app went to the background) until it
// is closed; then the game hears that the app is back.
//
// Every network's answer arrives at the start of a frame, on unscaled time,
// as a real SDK's callbacks do once marshalled to the main thread.
#include <atomic>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/Ref.h"

namespace engine { class Engine; class GameObject; }

namespace sdk {

enum class AdFormat { Interstitial, Video, Rewarded, Banner };
const char* formatName(AdFormat f);  // "interstitial", "video", "rewarded", "banner"
std::optional<AdFormat> formatFromName(const std::string& name);

// How a shown ad ends when nobody acts on it.
enum class AdOutcome {
    Finish,  // watched to the end, then closed
    Skip,    // skipped as soon as skipping is offered
    Close,   // closed early, before the end
    Fail,    // the show fails at once
    Wait,    // stays until the player or a script acts
};
const char* outcomeName(AdOutcome o);
std::optional<AdOutcome> outcomeFromName(const std::string& name);

struct FormatSettings {
    double fill = 1.0;              // chance that a load fills, 0 to 1
    double latencySeconds = 0.5;    // until the load answers
    double durationSeconds = 5.0;   // how long the ad runs once shown
    // None: Finish, or Wait when a player is at the screen (interactive).
    std::optional<AdOutcome> outcome;
};

// Filled from the game's settings file ("sandboxAds"); the defaults fill
// every request after half a second and let ads run to their end.
class SandboxAdSettings {
public:
    SandboxAdSettings();
    explicit SandboxAdSettings(engine::Engine&) : SandboxAdSettings() {}
    // Sets fill and latency of every network and format.
    void setAll(double fill, double latencySeconds);
    FormatSettings& at(const std::string& network, AdFormat format);
    const FormatSettings& at(const std::string& network, AdFormat format) const;
    static const std::vector<std::string>& networks();  // "admob", "facebook", "vidora"
    // A player is at the screen: ads without a set outcome wait for the
    // player's close instead of closing themselves at their end.
    bool interactive = false;
    // There are pixels to show (a window or offscreen): the video formats
    // play the sandbox's clip, made once into the data folder.
    bool playsVideo = false;

private:
    std::map<std::string, std::map<AdFormat, FormatSettings>> table_;
};

// What the player (or the driver) can do to the ad on screen.
enum class AdAction { Finish, Skip, Close, Click };
// How a full-screen ad ended, as the network reports it.
enum class AdEnd { Finished, Skipped, ClosedEarly, Failed };

struct FullScreenAd {
    std::string network;  // "AdMob", "Facebook", "Vidora": what the test ad shows
    std::string settingsName;  // "admob" …
    AdFormat format = AdFormat::Interstitial;
    std::string unit;
    bool skippable = false;        // a skip button after kSkipAfter seconds
    std::function<void()> onOpened;
    std::function<void()> onClicked;
    std::function<void(AdEnd)> onEnded;  // once, after the ad left the screen
};

// What a network's ad object keeps of itself: whether an ad is loaded, and
// whether its owner destroyed (disposed of) it.
struct AdState {
    bool loaded = false;
    bool gone = false;
};

class AdSandbox {
public:
    static constexpr double kSkipAfterSeconds = 5.0;
    explicit AdSandbox(engine::Engine& engine);
    ~AdSandbox();

    // The one sandbox of this engine (made on first use).
    static AdSandbox& of(engine::Engine& engine);

    const FormatSettings& settings(const std::string& network, AdFormat format) const;

    // Runs `answer` on the main thread after `seconds` of unscaled time,
    // unless `alive` has expired by then.
    void later(double seconds, std::weak_ptr<void> alive, std::function<void()> answer);
    // A load: after the format's latency, `filled` or `failed` with a reason.
    void load(const std::string& network, AdFormat format, std::weak_ptr<void> alive,
              std::function<void()> filled, std::function<void(const std::string&)> failed);
    // An ad object's load: the answer is dropped when `state` has been freed
    // or is gone by then; a fill marks it loaded before `filled` runs.
    void loadAd(const std::string& network, AdFormat format, const std::shared_ptr<AdState>& state,
                std::function<void()> filled, std::function<void(const std::string&)> failed);

    // Puts a full-screen ad up. False (and nothing shown) while another is up.
    bool show(FullScreenAd ad);
    // The same for an ad whose handlers are dropped once `alive` has expired.
    bool showAd(FullScreenAd ad, const std::weak_ptr<void>& alive);
    const FullScreenAd* showing() const { return current_ ? &current_->ad : nullptr; }
    double shownFor() const;  // seconds the current ad has been up
    // The player's (or a script's) action; false with no ad, or when the ad
    // does not offer it (skip before the skip button, or on an interstitial).
    bool act(AdAction action);

    // Banner strips, one per id, drawn at a position along the screen's edges.
    struct Banner {
        std::string network;
        std::string unit;
        int position = 1;  // 0 top, 1 bottom, 2 top left, 3 top right, 4 bottom left, 5 bottom right, 6 centre
        int width = 320, height = 50;  // canvas units
        bool visible = false;
    };
    void setBanner(const std::string& id, const Banner& banner);
    void removeBanner(const std::string& id);
    const std::map<std::string, Banner>& banners() const { return banners_; }
    int bannersCreated() const { return bannersCreated_; }

    // Every show, for tests and logs: "AdMob interstitial".
    const std::vector<std::string>& history() const { return history_; }

    // The video creative, once it has been made (empty before, and in runs
    // without pixels). Video ads shown before then show the still creative.
    std::filesystem::path videoClip() const;

private:
    struct Pending {
        double due;
        std::weak_ptr<void> alive;
        std::function<void()> answer;
    };
    struct Current {
        FullScreenAd ad;
        double shownAt = 0.0;
        bool ending = false;
    };
    void tick();
    void end(AdEnd how);
    void buildOverlay();
    void buildVideoCreative(engine::GameObject& root, const std::filesystem::path& clip);
    void updateOverlay();
    void syncBanners();

    engine::Engine& engine_;
    double now_ = 0.0;
    std::vector<Pending> pending_;
    std::optional<Current> current_;
    engine::Ref<engine::GameObject> overlay_;
    engine::Ref<engine::GameObject> bannerLayer_;
    std::map<std::string, Banner> banners_;
    bool bannersDirty_ = false;
    int bannersCreated_ = 0;
    std::vector<std::string> history_;
    std::mt19937_64 random_;  // its own: the game's random source stays untouched
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    // The clip is made on a worker at start-up; the main thread looks only
    // after clipDone_ is set, and the worker touches nothing else.
    std::filesystem::path clipPath_;
    std::string clipProblem_;
    std::atomic<bool> clipDone_{false};
    bool clipProblemLogged_ = false;
    std::thread clipMaker_;
};

}  // namespace sdk
