/*
 * A launch takes one of two paths here: start() finds the stored video, checks that it opens and
 * raises isAdLoaded, or it starts download(), whose file serves a later launch. playVideo() is the
 * gate for showing: it needs isAdLoaded and an absent promoted game, then raises the panel and
 * hands over to playStoredVideo(). Meanwhile update() watches the player's frame number and swaps
 * the counter badge for the picture. Clicks are counted in the process, while the mark that stops
 * the video for good is kept in the preferences.
 */
#include "promotion/VideoDownloader.h"

#include <filesystem>

#include "ads/AdConstants.h"
#include "ads/AdController.h"
#include "platform/engine/Device.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Inspector.h"
#include "platform/render/Texture.h"
#include "platform/ui/RectTransform.h"
#include "platform/video/VideoPlayer.h"
#include "promotion/HouseAdDownloads.h"
#include "promotion/HouseAdMedia.h"

VideoDownloader* VideoDownloader::instance = nullptr;
int VideoDownloader::clickCount = 0;

namespace {

// Entries of the house video ad's list in the configuration.
constexpr std::size_t kVideoAddress = 0, kVideoPackage = 1, kVideoName = 2;

std::string videoEntry(std::size_t index) { return houseads::entry(AdConstants::crossPromoVideoAd, index); }

}  // namespace

// Finds the player on VideoPlayerGO, which start() needs for its check. Without one, start() still
// accepts a stored file and the panel comes up with no video.
void VideoDownloader::awake() {
    instance = this;
    if (VideoPlayerGO)
        if (auto* player = VideoPlayerGO->getComponent<video::VideoPlayer>()) videoPlayer = player->ref<video::VideoPlayer>();
}

void VideoDownloader::onDestroy() {
    // Another panel's awake() may already have taken the slot, so only the current holder clears
    // it.
    if (instance == this) instance = nullptr;
}

std::string VideoDownloader::promotedPackage() const { return videoEntry(kVideoPackage); }

// Resolves the name once and keeps it, so the check in start(), the write in download() and the
// playback use the same file even if the configuration entry changes in between. The reference
// stays valid as long as the component lives.
const std::string& VideoDownloader::videoFileName() {
    if (!nameResolved_) {
        nameResolved_ = true;
        videoName_ = houseads::fileName(engine(), videoEntry(kVideoName), kDefaultVideo, houseads::MediaKind::Video,
                                        "video");
    }
    return videoName_;
}

void VideoDownloader::start() {
    engine::setActive(videoAdWidget, false);
    auto& log = engine().log();
    const auto file = houseads::storedFile(engine(), videoFileName());
    if (!file) {
        log.info("House video ad: no data folder to keep it in; off");
        return;
    }
    if (houseads::isStored(*file)) {
        // A file that does not open as a video would only show a black panel.
        if (videoPlayer) {
            videoPlayer->url = file->string();
            // When the file does not open, isAdLoaded stays false and playVideo() refuses from
            // then on.
            if (!videoPlayer->prepare()) {
                log.error("House video ad: the stored " + videoFileName() + " is not a video it can play; off");
                return;
            }
        }
        isAdLoaded = true;
        if (showAdImmediatelyAfterLoad) playVideo();
        return;
    }
    const std::string address = videoEntry(kVideoAddress);
    if (address.empty()) {
        log.info("House video ad: no video address");
        return;
    }
    startRoutine(download());
    // Counts the seconds the download takes; it runs on for the rest of the process.
    invokeRepeating("LoadTimer", 1.0f, 1.0f, [this] {
        ++loadTimer;
        if (loadingTimeText) loadingTimeText->text = std::to_string(loadTimer);
    });
}

engine::Routine VideoDownloader::download() {
    auto& e = engine();
    const std::string address = videoEntry(kVideoAddress);
    download_ = e.service<HouseAdDownloads>().fetch(address, HouseAdDownloads::kMaxVideoBytes);
    // The wait below holds only this raw pointer; download_ keeps the answer alive across the
    // suspension, so it must not be reset before the bytes are written.
    const MediaAnswer* answer = download_.get();
    co_await engine::until([answer] { return answer->done; });
    if (!answer->ok) {
        e.log().warning("House video ad: the video could not be downloaded: " + engine::logEscaped(answer->problem, 200));
        // With no file stored, start() tries the download again at the next launch.
        download_.reset();
        co_return;
    }
    // Means that the bytes arrived, not that they reached the disk: the write below can still
    // fail.
    isDownloaded = true;
    // Played from the next launch on: isAdLoaded stays false.
    const auto file = houseads::storedFile(e, videoFileName());
    // An atomic write keeps an interrupted save from leaving half a video for the next start() to
    // find.
    if (!file || !engine::DataFolder::writeAtomically(*file, answer->bytes))
        e.log().error("Exception in Native Ad: could not write " + videoFileName());
    download_.reset();
}

void VideoDownloader::update() {
    // A frame number below zero means that the player has no picture yet.
    const bool hasPicture = videoPlayer && videoPlayer->frame() >= 0;
    // The badge must be the opposite of hasPicture, so equal values mean it has to flip: no
    // picture and a hidden badge, false and false, turns it on. Each of these tests calls
    // setActive only on a change, not on every frame.
    if (loadingBadge && loadingBadge->activeSelf() == hasPicture) loadingBadge->setActive(!hasPicture);
    if (videoPicture && videoPicture->activeSelf() != hasPicture) videoPicture->setActive(hasPicture);
    // A stored video has no download to count: "0 sec" would only puzzle.
    if (loadingCounter && loadingCounter->activeSelf() != (loadTimer > 0)) loadingCounter->setActive(loadTimer > 0);
    if (hasPicture) fitPicture();
}

// The video fills the screen as far as its shape allows, without stretching.
void VideoDownloader::fitPicture() {
    const auto& texture = videoPlayer->targetTexture;
    if (!texture || !videoPicture) return;
    // Runs every frame while there is a picture, so it stops here unless the video size changed.
    // The remembered size starts at 0 by 0, which lets the first real size through.
    if (texture->width == fittedWidth_ && texture->height == fittedHeight_) return;
    fittedWidth_ = texture->width;
    fittedHeight_ = texture->height;
    auto* picture = videoPicture->getComponent<ui::RectTransform>();
    engine::GameObject* screenObject = videoPicture->parent();
    auto* screen = screenObject ? screenObject->getComponent<ui::RectTransform>() : nullptr;
    if (!picture || !screen) return;
    const glm::vec2 size = houseads::fitInside({static_cast<float>(fittedWidth_), static_cast<float>(fittedHeight_)},
                                               screen->sizeDelta);
    if (size.x > 0 && size.y > 0) picture->sizeDelta = size;
}

bool VideoDownloader::playVideo() {
    // The package is looked up on every call, so a game installed during this run stops the ad at
    // once.
    if (!isAdLoaded || AdConstants::checkPackageAppIsPresent(promotedPackage())) return false;
    engine::setActive(videoAdWidget, true);
    // The banner would cover the panel's button.
    if (auto* controller = ads::controller()) controller->HideBannerAd(1);
    playStoredVideo();
    reportHouseAdStatus("VIDEO-PLAYED");
    return true;
}

void VideoDownloader::playStoredVideo() {
    if (engine().prefs().getInt(kClickedKey, 0) != 0) return;  // the panel stays up, without a video
    if (!videoPlayer) return;
    // The folder path is used without a check because start() raises isAdLoaded only after
    // storedFile() has given a path.
    videoPlayer->url = (engine().dataFolder().path() / videoFileName()).string();
    // Headless runs go faster than the wall clock: every frame is waited for.
    videoPlayer->waitForFrames = engine().device().settings().headless;
    videoPlayer->play();
}

// The click is reported and counted even when the package gives no store page.
void VideoDownloader::downloadGame() {
    const std::string page = engine::Device::storePageUrl(promotedPackage());
    if (page.empty())
        engine().log().error("House video ad: \"" + engine::logEscaped(promotedPackage(), 80) + "\" is not a package id");
    else
        engine().device().openUrl(page);
    reportHouseAdStatus("VIDEO-CLICKED");
    // The count is tested before it grows: the first click sees 0, the second 1, the third 2, and
    // the third saves the mark that playStoredVideo() reads. The count is static, so it outlives
    // the component but not the process.
    if (clickCount == 2) {
        engine().prefs().setInt(kClickedKey, 1);
        engine().prefs().flush();
    }
    ++clickCount;
}

// Leaves isAdLoaded alone, so playVideo() can bring the panel back later.
void VideoDownloader::disableAd() {
    if (videoPlayer) videoPlayer->stop();
    engine::setActive(videoAdWidget, false);
}

void VideoDownloader::registerFields(engine::Inspector& in) {
    using engine::Inspector;
    // The getters look up instance when they are asked, not when they are registered, so they
    // follow a new panel and answer false when there is none.
    auto flag = [&in](const std::string& name, bool VideoDownloader::*member) {
        in.add("VideoDownloader." + name, [member] { return Inspector::of(instance ? instance->*member : false); });
    };
    in.add("VideoDownloader.instance", [] { return Inspector::of(instance ? "present" : "none"); });
    in.add("VideoDownloader.clickCount", [] { return Inspector::of(clickCount); });
    in.add("VideoDownloader.loadTimer", [] { return Inspector::of(instance ? instance->loadTimer : 0); });
    flag("isAdLoaded", &VideoDownloader::isAdLoaded);
    flag("isDownloaded", &VideoDownloader::isDownloaded);
    in.add("VideoDownloader.shown", [] {
        return Inspector::of(instance && instance->videoAdWidget && instance->videoAdWidget->activeInHierarchy());
    });
    in.add("VideoDownloader.playing", [] {
        return Inspector::of(instance && instance->videoPlayer && instance->videoPlayer->isPlaying());
    });
}
