#include "promotion/AdloadPlistJsonData.h"

#include "ads/AdConstants.h"
#include "analytics/AnalyticsManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Inspector.h"
#include "promotion/AdConfiguration.h"
#include "promotion/ConfigDownload.h"

AdloadPlistJsonData::Record AdloadPlistJsonData::last;

void AdloadPlistJsonData::start() {
    if (isLocalJson) {
        adstate = "LOCAL";
        parse(jsonfile);
        engine().log().info("local fetching");
        return;
    }
    download_ = engine().service<ConfigDownloads>().fetch(androidLinkJson);
    waitForInternet = true;
    startRoutine(awaitDownload());
    // The timer is never stopped; only the time-out's wait looks at it.
    invokeRepeating("LoadTimer", 1.0f, 1.0f, [this] { ++loadTimer; });
    startRoutine(awaitTimeOut());
}

engine::Routine AdloadPlistJsonData::awaitDownload() {
    // The member keeps the answer alive; the wait only looks at it (a capture
    // that owns something inside a co_await is not safe on every compiler).
    const ConfigAnswer* download = download_.get();
    co_await engine::until([download] { return download->done; });
    if (!download->ok)
        engine().log().warning("Ad configuration download failed: " + engine::logEscaped(download->problem, 200));
    AdConstants::isInternetConnected = download->ok;
    answered(download->ok);
}

engine::Routine AdloadPlistJsonData::awaitTimeOut() {
    // Once an answer has been handled this wait never ends.
    co_await engine::until([this] { return loadTimer > loadingTime && waitForInternet; });
    engine().log().info("loaded 100%");
    if (waitForInternet && !AdConstants::isInternetConnected) {
        waitForInternet = false;
        useLocal();
    }
}

void AdloadPlistJsonData::answered(bool connected) {
    if (!waitForInternet) return;  // too late: the packaged copy is already in use
    waitForInternet = false;
    if (!connected) {
        useLocal();
        return;
    }
    const std::string& text = download_->text;
    if (text.empty()) {
        useLocal();
        return;
    }
    // An answer that is not a configuration at all (an error page, a cut-off
    // text) would give a record of bare defaults; the packaged copy is better.
    if (!parseAds(text).isObject) {
        engine().log().error("The downloaded ad configuration is not a JSON object; using the packaged copy");
        useLocal();
        return;
    }
    adstate = "ONLINE";
    parse(text);
}

void AdloadPlistJsonData::useLocal() {
    adstate = "LOCAL";
    parse(jsonfile);
}

void AdloadPlistJsonData::parse(const std::string& text) {
    last.chosenAt = engine().time().time();
    AdsParse parsed = parseAds(text);
    if (!parsed.isObject && !text.empty())
        engine().log().error("The ad configuration is not a JSON object; using the built-in defaults");
    for (const auto& key : parsed.problems)
        engine().log().warning("Ad configuration: " + engine::logEscaped(key, 64) +
                               " has the wrong type; keeping its default");
    adsObject = std::move(parsed.ads);
    haveConfiguration_ = !text.empty();
    invoke("Apply", 0.5f, [this] { apply(); });
}

void AdloadPlistJsonData::apply() {
    // Without any configuration (no packaged copy, no answer) every sequence
    // stays empty and no ad shows.
    if (haveConfiguration_) applyAdConfiguration(adsToJson(adsObject));
    else engine().log().info("No ad configuration; ads stay off");
    waitForSceneLoad = isLocalJson ? 2 : 1;
    last.adstate = adstate;
    ++last.applications;
    last.appliedAt = engine().time().time();
    engine().log().info("state: " + adstate);
    invoke("CreateController", static_cast<float>(waitForSceneLoad), [this] { createController(); });
}

void AdloadPlistJsonData::createController() {
    auto& e = engine();
    if (!e.world().instantiate("AdController")) e.log().error("The ad controller's template is missing");
    ++last.controllersCreated;
    last.controllerAt = e.time().time();
    if (auto* analytics = AnalyticsManager::Instance()) analytics->AdsLoadStatus(adstate);
}

void AdloadPlistJsonData::registerFields(engine::Inspector& in) {
    using engine::Inspector;
    in.add("AdloadPlistJsonData.adstate", [] { return Inspector::of(last.adstate); });
    in.add("AdloadPlistJsonData.applications", [] { return Inspector::of(last.applications); });
    in.add("AdloadPlistJsonData.controllersCreated", [] { return Inspector::of(last.controllersCreated); });
    in.add("AdConstants.isInternetConnected", [] { return Inspector::of(AdConstants::isInternetConnected); });
}
