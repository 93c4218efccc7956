/*
 * Offers a static, placement-based ad interface on top of the engine's ad sandbox. Initialize
 * starts fetching one video and one rewarded ad, and Show uses up the ready one and fetches its
 * replacement when it ends. Readiness is kept per kind in a single process-wide Network, so all
 * rewarded placements share one flag and all others share the second.
 */
#include "platform/sdk/vidora/Vidora.h"

#include "platform/engine/Engine.h"
#include "platform/sdk/SandboxAds.h"

namespace vidora {

namespace {

constexpr const char* kNetwork = "Vidora";
constexpr const char* kSettings = "vidora";
// The network retries a placement that found no fill after a while.
constexpr double kRetrySeconds = 30.0;

struct Network {
    bool initialized = false;
    bool testMode = false;
    std::string gameId;
    bool videoReady = false;
    bool rewardedReady = false;
    // Passed to the sandbox with each request as a lifetime token; the number in it is never read.
    std::shared_ptr<int> alive = std::make_shared<int>(0);
};
Network& network() {
    static Network n;
    return n;
}

sdk::AdSandbox& sandbox() { return sdk::AdSandbox::of(engine::Engine::current()); }

void fetch(sdk::AdFormat format) {
    auto& n = network();
    (format == sdk::AdFormat::Rewarded ? n.rewardedReady : n.videoReady) = false;
    sandbox().load(
        kSettings, format, n.alive,
        [format] { (format == sdk::AdFormat::Rewarded ? network().rewardedReady : network().videoReady) = true; },
        [format](const std::string&) {
            // A failed load schedules the same fetch again after 30 seconds, and this repeats
            // until a load succeeds. Format is captured by value, while network() is looked up
            // again when the callback runs.
            sandbox().later(kRetrySeconds, network().alive, [format] { fetch(format); });
        });
}

}  // namespace

bool Advertisement::isSupported() { return true; }
bool Advertisement::isInitialized() { return network().initialized; }
const std::string& Advertisement::gameId() { return network().gameId; }
bool Advertisement::testMode() { return network().testMode; }

bool Advertisement::isRewardedPlacement(const std::string& placementId) {
    // Starting rfind at 0 tests the beginning alone: "rewardedVideo" matches, while "video" and
    // "Rewarded" do not.
    return placementId.rfind("rewarded", 0) == 0;
}

void Advertisement::Initialize(const std::string& gameId, bool testMode) {
    auto& n = network();
    // The first call wins: a later one changes neither the game id nor the test mode and starts no
    // second pair of fetches.
    if (n.initialized) return;
    n.initialized = true;
    n.gameId = gameId;
    n.testMode = testMode;
    fetch(sdk::AdFormat::Video);
    fetch(sdk::AdFormat::Rewarded);
}

bool Advertisement::IsReady(const std::string& placementId) {
    const auto& n = network();
    if (!n.initialized || placementId.empty()) return false;
    return isRewardedPlacement(placementId) ? n.rewardedReady : n.videoReady;
}

void Advertisement::Show(const std::string& placementId) { Show(placementId, {}); }

void Advertisement::Show(const std::string& placementId, ShowOptions options) {
    auto callback = std::move(options.resultCallback);
    if (!IsReady(placementId)) {
        // The callback runs before Show returns in this case, with no ad shown and no new fetch
        // started.
        if (callback) callback(ShowResult::Failed);
        return;
    }
    const bool rewarded = isRewardedPlacement(placementId);
    const sdk::AdFormat format = rewarded ? sdk::AdFormat::Rewarded : sdk::AdFormat::Video;
    (rewarded ? network().rewardedReady : network().videoReady) = false;
    sdk::FullScreenAd ad;
    ad.network = kNetwork;
    ad.settingsName = kSettings;
    ad.format = format;
    ad.unit = placementId;
    ad.skippable = true;
    // Any end other than Finished or Failed is reported as Skipped, which rewarded ads can get too
    // since they are also skippable.
    ad.onEnded = [callback, format](sdk::AdEnd how) {
        const ShowResult result = how == sdk::AdEnd::Finished ? ShowResult::Finished
                                  : how == sdk::AdEnd::Failed ? ShowResult::Failed
                                                              : ShowResult::Skipped;
        // Fetches before reporting, so the next load is already under way when the callback runs,
        // even after a failure.
        fetch(format);
        if (callback) callback(result);
    };
    sandbox().showAd(std::move(ad), network().alive);
}

// Also replaces the alive token, so requests made earlier are tied to the old one and not to the
// new Network.
void Advertisement::reset() { network() = Network{}; }

}  // namespace vidora
