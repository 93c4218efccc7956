// The two house ads against a loopback server that serves the configuration,
// the promotion picture, the icon and a short video, and that can also fail,
// stall, cut a file short or send something that is not a picture. Each
// "launch" is a fresh engine on the same data folder, as a player starting
// the game again; the checks go through the automation driver.
#include <gtest/gtest.h>
#include <httplib.h>
#include <stb_image_write.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>

#include "../platform/engine/ScratchFolder.h"
#include "../platform/video/TestClip.h"
#include "LoopbackServer.h"
#include "ads/AdConstants.h"
#include "ads/AdController.h"
#include "app/Driver.h"
#include "content/Game.h"
#include "platform/engine/Engine.h"
#include "platform/render/Texture.h"
#include "platform/ui/RectTransform.h"
#include "platform/video/VideoPlayer.h"
#include "promotion/HouseAdDownloads.h"
#include "promotion/UILoadTexture.h"
#include "promotion/VideoDownloader.h"
#include "state/GameSettings.h"
#include "support/TextFiles.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

constexpr const char* kPromoted = "com.ironring.knockoutkings";

std::string png(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4);
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = r;
        rgba[i + 1] = static_cast<std::uint8_t>(g + (i / 4) % 7);
        rgba[i + 2] = b;
        rgba[i + 3] = 255;
    }
    std::string out;
    stbi_write_png_to_func([](void* ctx, void* data, int size) { static_cast<std::string*>(ctx)->append(static_cast<char*>(data), static_cast<std::size_t>(size)); },
                           &out, w, h, 4, rgba.data(), w * 4);
    return out;
}

using testsupport::readAll;

struct Media {
    std::string picture = "/picture.png";
    std::string icon = "/icon.png";
    std::string video = "/video.mp4";
    std::string pictureName = "image.png";
    std::string iconName = "icon.png";
    std::string videoName = "videoFile.mp4";
};

class HouseAds : public ::testing::Test {
protected:
    void SetUp() override {
        picture_ = png(64, 36, 230, 90, 30);
        icon_ = png(16, 16, 40, 160, 230);
        video::test::TempDir clipDir;
        // Six seconds: long enough to be still playing when the checks look.
        video::test::ClipShape shape;
        shape.frames = 60;
        ASSERT_EQ(video::test::writeTestClip(clipDir / "clip.mkv", shape), "");
        video_ = readAll(clipDir / "clip.mkv");
        ASSERT_FALSE(video_.empty());

        server_.Get("/config", [this](const httplib::Request&, httplib::Response& r) {
            std::lock_guard<std::mutex> lock(mutex_);
            r.set_content(config_, "application/json");
        });
        auto serve = [this](const std::string& path, const std::string* body, const char* type) {
            server_.Get(path, [this, path, body, type](const httplib::Request&, httplib::Response& r) {
                std::lock_guard<std::mutex> lock(mutex_);
                ++hits_[path];
                r.set_content(*body, type);
            });
        };
        serve("/picture.png", &picture_, "image/png");
        serve("/icon.png", &icon_, "image/png");
        serve("/video.mp4", &video_, "video/mp4");
        server_.Get("/probe", [](const httplib::Request&, httplib::Response& r) { r.set_content("ok", "text/plain"); });
        server_.Get("/fail", [](const httplib::Request&, httplib::Response& r) { r.status = 500; });
        server_.Get("/notpicture", [](const httplib::Request&, httplib::Response& r) {
            r.set_content("<html><body>502 Bad Gateway</body></html>", "image/png");
        });
        server_.Get("/stall", [this](const httplib::Request&, httplib::Response& r) {
            // Sends nothing for far longer than the game waits for a byte.
            pause(4.0);
            r.set_content(picture_, "image/png");
        });
        server_.Get("/truncated", [this](const httplib::Request&, httplib::Response& r) {
            // Promises the whole picture, sends its first bytes and hangs up.
            r.set_content_provider(picture_.size(), "image/png", [this](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                if (offset > 0) return false;
                sink.write(picture_.data(), picture_.size() / 2);
                return true;
            });
        });
        ASSERT_TRUE(server_.start());
        serveMedia(Media{});
    }
    void TearDown() override {
        engine_.reset();
        server_.stop();
    }
    void pause(double seconds) { server_.pause(seconds); }
    std::string address(const std::string& path) const {
        return path.rfind("http", 0) == 0 ? path : server_.address(path);
    }

    // The online configuration: the house ads as given, everything else default.
    void serveMedia(const Media& m) {
        std::ostringstream json;
        json << R"({"appLink":"com.ironring.boxing","crossPromoArray":[")" << address(m.picture) << R"(",")" << kPromoted
             << R"(",")" << m.pictureName << R"(","Knockout Kings",")" << address(m.icon) << R"(",")" << m.iconName
             << R"("],"crossPromoVideoAd":[")" << address(m.video) << R"(",")" << kPromoted << R"(",")" << m.videoName
             << R"("]})";
        std::lock_guard<std::mutex> lock(mutex_);
        config_ = json.str();
    }

    // A start of the game on the data folder; the previous one exits first.
    engine::Engine& launch(std::vector<std::string> installed = {}, std::string probe = "/probe") {
        if (engine_) engine_->shutdown();
        engine_.reset();
        engine::EngineOptions o;
        o.dataDir = dataDir();
        o.quietConsole = true;
        o.seed = 1;
        o.device.headless = true;
        o.device.installedPackages = std::move(installed);
        o.device.connectivityProbeUrl = address(probe);
        engine_ = std::make_unique<engine::Engine>(o);
        auto& e = *engine_;
        auto& settings = e.service<GameSettings>();
        settings.configUrl = address("/config");
        settings.packagedDataDir = fs::path(IRONRING_SOURCE_DIR) / "data";
        content::registerGame(e);
        // Short waits: a stalled server is given up on within a second or two.
        auto& downloads = e.service<HouseAdDownloads>();
        downloads.stallSeconds = 1;
        downloads.connectSeconds = 2;
        e.prefs().setString("tempPlayerName", "Rocco");
        EXPECT_TRUE(e.start());
        return e;
    }

    // A frame with a little wall-clock time for the workers.
    void frame() {
        std::this_thread::sleep_for(std::chrono::microseconds(500));
        engine_->step(1.0f / 60.0f);
    }
    // Plays until the condition holds (true), or gives up (false) after a cap
    // only a loaded machine or a fault ever comes near.
    bool playUntil(const std::function<bool()>& done, double wallSeconds = 30.0) {
        const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(wallSeconds));
        while (Clock::now() < end) {
            if (done()) return true;
            frame();
        }
        return done();
    }
    bool logged(const std::string& text) const { return engine_->log().contains(text); }
    // Until the menus are up and the house image ad has finished its downloads, well or not.
    bool startUp(const std::string& imageAdEnd = "isAdLoaded: ") {
        return playUntil([&] { return engine_->scenes().activeIndex() == 1 && logged(imageAdEnd); });
    }

    // Runs driver commands against the running game; the failure text when one fails.
    std::string script(const std::string& commands) {
        std::istringstream in(commands);
        std::ostringstream out, err;
        app::Driver driver(*engine_, out, err);
        driver.stepFrame = [this] { frame(); };
        return driver.run(in) == 0 ? "" : err.str();
    }

    fs::path dataDir() const { return scratch_ / "data"; }
    // An empty data folder for the next launch. The running game exits first:
    // its workers (the sound clips it caches) may still be writing there.
    void clearDataDir() {
        if (engine_) engine_->shutdown();
        engine_.reset();
        fs::remove_all(dataDir());
    }
    int hits(const std::string& path) {
        std::lock_guard<std::mutex> lock(mutex_);
        return hits_[path];
    }

    enginetest::ScratchFolder scratch_;
    std::unique_ptr<engine::Engine> engine_;
    std::string picture_, icon_, video_;
    LoopbackServer server_;
    std::mutex mutex_;
    std::string config_;
    std::map<std::string, int> hits_;
};

TEST_F(HouseAds, TheFirstLaunchStoresTheMediaWithoutShowingThemAndCode25ShowsThePictureLater) {
    launch();
    ASSERT_TRUE(startUp());
    ASSERT_TRUE(playUntil([] { return VideoDownloader::instance && VideoDownloader::instance->isDownloaded; }));
    EXPECT_EQ(readAll(dataDir() / "image.png"), picture_);
    EXPECT_EQ(readAll(dataDir() / "icon.png"), icon_);
    EXPECT_EQ(readAll(dataDir() / "videoFile.mp4"), video_);
    EXPECT_EQ(script(R"(
expect-log "coonected"
expect-event CrossPromotion Status=INTERNET-AVAILABLE
expect-event CrossPromotion Status=TEXTURE-LOADED
expect-event CrossPromotion Status=ICON-LOADED
expect-log "isAdLoaded: True"
expect-field UILoadTexture.isAdLoaded true
expect-field UILoadTexture.shown false
expect-no-event CrossPromotion Status=SHOWN
expect-field VideoDownloader.isDownloaded true
expect-field VideoDownloader.isAdLoaded false
expect-field VideoDownloader.shown false
wait 2
)"), "");
    // The download counter ticks every second and never stops.
    auto* video = VideoDownloader::instance;
    EXPECT_GE(video->loadTimer, 2);
    EXPECT_EQ(video->loadingTimeText->text, std::to_string(video->loadTimer));
    EXPECT_TRUE(video->loadingCounter->activeSelf()) << "the badge counts the download's seconds";

    // Code 26 plays nothing yet (the video is for the next launch) but ends the pass.
    AdConstants::showAd = true;
    AdController::instance->ShowAd(26);
    EXPECT_FALSE(AdConstants::showAd);

    AdConstants::showAd = true;
    AdController::instance->ShowAd(25);
    EXPECT_FALSE(AdConstants::showAd) << "the picture is on screen";
    const auto& shown = UILoadTexture::instance->crossPromoTexture->texture;
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->width, 64);
    EXPECT_EQ(shown->height, 36);
    // The frame takes the picture's shape, so it shows whole and undistorted.
    const auto* frame = UILoadTexture::instance->crossPromoTexture->gameObject().parent()->getComponent<ui::RectTransform>();
    const glm::vec2 inner = frame->sizeDelta - 2.0f * UILoadTexture::kFrameBorder;
    EXPECT_NEAR(inner.x / inner.y, 64.0f / 36.0f, 0.01f);
    EXPECT_LE(frame->sizeDelta.y + UILoadTexture::kBarRoom, 720.0f) << "the card stays on a 1280x720 screen";
    EXPECT_EQ(script(R"(
expect-field UILoadTexture.shown true
expect-text gameNameTitle "Knockout Kings"
expect-event Ads-Analysis "Version | v_1.0 |=CP-INTERSTITIAL"
expect-event CrossPromotion Status=SHOWN
expect-no-event Ads-Analysis "Version | v_1.0 |=CP-VIDEO"
tap UILoadTexture.openUrl@Install
expect-log "Open address https://play.google.com/store/apps/details?id=com.ironring.knockoutkings"
expect-event CrossPromotion Status=CLICKED
tap UILoadTexture.exitCrossPromotion
expect-field UILoadTexture.shown false
expect-event CrossPromotion Status=EXIT
)"), "");
}

TEST_F(HouseAds, TheSecondLaunchShowsBothAtStartFromTheStoredFiles) {
    launch();
    ASSERT_TRUE(startUp());
    ASSERT_TRUE(playUntil([] { return VideoDownloader::instance && VideoDownloader::instance->isDownloaded; }));

    launch();
    ASSERT_TRUE(playUntil([] { return UILoadTexture::instance && UILoadTexture::instance->isAdLoaded; }));
    EXPECT_EQ(script(R"(
wait 2
expect-field UILoadTexture.shown true
expect-text gameNameTitle "Knockout Kings"
expect-event CrossPromotion Status=SHOWN
expect-no-event CrossPromotion Status=TEXTURE-LOADED
expect-field VideoDownloader.isAdLoaded true
expect-field VideoDownloader.shown true
expect-field VideoDownloader.playing true
expect-event CrossPromotion Status=VIDEO-PLAYED
expect-active VideoPicture
expect-inactive VideoDownloader/Loading
)"), "");
    EXPECT_EQ(engine_->scenes().activeIndex(), 1) << "the menus came up under the house ads";
    EXPECT_EQ(hits("/picture.png"), 1);
    EXPECT_EQ(hits("/video.mp4"), 1) << "a stored file is used for ever";
    EXPECT_GE(VideoDownloader::instance->videoPlayer->framesShown(), 1);
    // No download to count on this launch; the 4:3 clip keeps its shape on the 16:9 screen.
    EXPECT_FALSE(VideoDownloader::instance->loadingCounter->activeSelf());
    const auto* picture = VideoDownloader::instance->videoPicture->getComponent<ui::RectTransform>();
    EXPECT_NEAR(picture->sizeDelta.x, 512.0f * 4.0f / 3.0f, 0.5f);
    EXPECT_NEAR(picture->sizeDelta.y, 512.0f, 0.5f);

    // Code 26 plays it again, reports it and ends the pass.
    EXPECT_EQ(script("tap VideoDownloader.disableAd\nexpect-field VideoDownloader.shown false"), "");
    AdConstants::showAd = true;
    AdController::instance->ShowAd(26);
    EXPECT_FALSE(AdConstants::showAd);
    EXPECT_EQ(script("expect-field VideoDownloader.shown true\nexpect-event Ads-Analysis \"Version | v_1.0 |=CP-VIDEO\""), "");
}

TEST_F(HouseAds, TheThirdClickOnTheVideoStoresVideoClickedAndFromThenOnNothingPlays) {
    launch();
    ASSERT_TRUE(startUp());
    ASSERT_TRUE(playUntil([] { return VideoDownloader::instance && VideoDownloader::instance->isDownloaded; }));
    launch();
    ASSERT_TRUE(playUntil([] { return VideoDownloader::instance && VideoDownloader::instance->isAdLoaded; }));
    EXPECT_EQ(script(R"(
wait 1
expect-field VideoDownloader.playing true
tap VideoDownloader.downloadGame@Download
tap VideoDownloader.downloadGame@VideoPicture
expect-field VideoDownloader.clickCount 2
expect-pref VideoClicked <missing>
expect-event CrossPromotion Status=VIDEO-CLICKED
expect-log "Open address https://play.google.com/store/apps/details?id=com.ironring.knockoutkings"
tap VideoDownloader.downloadGame@Download
expect-pref VideoClicked 1
expect-field VideoDownloader.clickCount 3
tap VideoDownloader.disableAd
)"), "");
    // The same process: the panel comes up, without a video.
    AdController::instance->ShowAd(26);
    EXPECT_EQ(script("expect-field VideoDownloader.shown true\nexpect-field VideoDownloader.playing false"), "");

    launch();
    ASSERT_TRUE(playUntil([] { return VideoDownloader::instance && VideoDownloader::instance->isAdLoaded; }));
    EXPECT_EQ(script(R"(
wait 1
expect-pref VideoClicked 1
expect-field VideoDownloader.clickCount 0
expect-field VideoDownloader.shown true
expect-field VideoDownloader.playing false
)"), "");
}

TEST_F(HouseAds, AnInstalledPromotedGameSilencesBothAdsAndCode25StillReports) {
    launch({kPromoted});
    ASSERT_TRUE(startUp());
    ASSERT_TRUE(playUntil([] { return VideoDownloader::instance && VideoDownloader::instance->isDownloaded; }));
    launch({kPromoted});
    ASSERT_TRUE(playUntil([] { return VideoDownloader::instance && VideoDownloader::instance->isAdLoaded; }));
    EXPECT_EQ(script("wait 4\nexpect-field UILoadTexture.isAdLoaded true"), "");

    AdConstants::showAd = true;
    AdController::instance->ShowAd(25);
    EXPECT_TRUE(AdConstants::showAd) << "nothing came on screen, so the pass goes on";
    AdController::instance->ShowAd(26);
    EXPECT_FALSE(AdConstants::showAd) << "code 26 ends the pass in any case";
    EXPECT_EQ(script(R"(
expect-field UILoadTexture.shown false
expect-field VideoDownloader.shown false
expect-field VideoDownloader.playing false
expect-event Ads-Analysis "Version | v_1.0 |=CP-INTERSTITIAL"
expect-no-event Ads-Analysis "Version | v_1.0 |=CP-VIDEO"
expect-no-event CrossPromotion Status=SHOWN
expect-no-event CrossPromotion Status=VIDEO-PLAYED
)"), "");
}

// A download that goes wrong in any way: the game runs on, the house image ad
// is simply not there, and nothing half-done is left in the data folder.
TEST_F(HouseAds, ABadPictureDownloadLeavesTheAdNotLoadedAndNothingStored) {
    struct Case {
        const char* picture;
        const char* icon;
        const char* end;  // the log line the image ad's attempt ends on
        bool pictureStored;
    };
    const Case cases[] = {
        {"/fail", "/icon.png", "the picture could not be downloaded", false},
        {"/stall", "/icon.png", "the picture could not be downloaded", false},
        {"/truncated", "/icon.png", "the picture could not be downloaded", false},
        {"/notpicture", "/icon.png", "is refused: it is not a picture", false},
        {"/picture.png", "/notpicture", "isAdLoaded: False", true},
        {"/picture.png", "/truncated", "isAdLoaded: False", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.picture) + " " + c.icon);
        clearDataDir();
        Media m;
        m.picture = c.picture;
        m.icon = c.icon;
        serveMedia(m);
        launch();
        ASSERT_TRUE(startUp(c.end));
        EXPECT_EQ(fs::exists(dataDir() / "image.png"), c.pictureStored);
        EXPECT_FALSE(fs::exists(dataDir() / "icon.png"));
        // The downloads' half-done copies; the sound clips the game caches
        // meanwhile are written on their own worker and may be in flight.
        for (const auto& f : fs::directory_iterator(dataDir())) {
            const std::string name = f.path().filename().string();
            if (name.rfind("sound-", 0) == 0) continue;
            EXPECT_EQ(name.find(".tmp-"), std::string::npos) << f.path();
        }
        AdConstants::showAd = true;
        AdController::instance->ShowAd(25);
        EXPECT_TRUE(AdConstants::showAd);
        EXPECT_EQ(script(R"(
expect-field UILoadTexture.isAdLoaded false
expect-field UILoadTexture.shown false
expect-no-event Ads-Analysis "Version | v_1.0 |=CP-INTERSTITIAL"
expect-no-event CrossPromotion Status=ICON-LOADED
)"), "");
        EXPECT_EQ(engine_->scenes().activeIndex(), 1);
    }
}

TEST_F(HouseAds, ABadVideoDownloadStoresNothingAndTheNextLaunchTriesAgain) {
    for (const char* path : {"/fail", "/truncated", "/stall"}) {
        SCOPED_TRACE(path);
        clearDataDir();
        Media m;
        m.video = path;
        serveMedia(m);
        launch();
        ASSERT_TRUE(playUntil([this] { return logged("the video could not be downloaded"); }));
        EXPECT_FALSE(fs::exists(dataDir() / "videoFile.mp4"));
        EXPECT_EQ(script("expect-field VideoDownloader.isDownloaded false"), "");
    }
    // A video file that is no video: refused when it would be played.
    clearDataDir();
    launch();
    ASSERT_TRUE(startUp());
    engine_->shutdown();
    engine_.reset();
    std::ofstream(dataDir() / "videoFile.mp4") << "not a video at all";
    launch();
    ASSERT_TRUE(playUntil([this] { return logged("is not a video it can play"); }));
    EXPECT_EQ(script("wait 1\nexpect-field VideoDownloader.isAdLoaded false\nexpect-field VideoDownloader.shown false"), "");
}

TEST_F(HouseAds, WithoutANetworkNothingIsDownloaded) {
    // A probe address nothing listens on.
    launch({}, "http://127.0.0.1:1/probe");
    ASSERT_TRUE(playUntil([this] { return logged("not coonected"); }));
    EXPECT_EQ(script(R"(
wait 2
expect-event CrossPromotion Status=NO-INTERNET
expect-field UILoadTexture.internetPossiblyAvailable false
expect-field UILoadTexture.isAdLoaded false
)"), "");
    EXPECT_EQ(hits("/picture.png"), 0);
    EXPECT_FALSE(fs::exists(dataDir() / "image.png"));
}

// The configuration names the files, but only as plain names in the data
// folder: anything that could reach elsewhere, or land on the game's own
// files, is stored under the game's name for it.
TEST_F(HouseAds, FileNamesFromTheConfigurationCannotLeaveTheDataFolder) {
    struct Case {
        const char* picture;
        const char* icon;
        const char* video;
        const char* storedPicture;
        const char* storedIcon;
        const char* storedVideo;
    };
    const Case cases[] = {
        {"../escape.png", "../../icon.png", "../trailer.mp4", "image.png", "icon.png", "videoFile.mp4"},
        {"/tmp/ironring-escape.png", "sub/dir.png", "/tmp/ironring-escape.mp4", "image.png", "icon.png", "videoFile.mp4"},
        {"prefs.sqlite", "ironring.log", "analytics.jsonl", "image.png", "icon.png", "videoFile.mp4"},
        {".hidden.png", "pic\\ture.png", "v.png", "image.png", "icon.png", "videoFile.mp4"},
        {"banner.png", "banner.png", "clip.mkv", "banner.png", "icon.png", "clip.mkv"},
        {"promo-1.JPG", "icon_2.png", "trailer.webm", "promo-1.JPG", "icon_2.png", "trailer.webm"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picture);
        clearDataDir();
        Media m;
        m.pictureName = c.picture;
        m.iconName = c.icon;
        m.videoName = c.video;
        serveMedia(m);
        launch();
        ASSERT_TRUE(startUp());
        ASSERT_TRUE(playUntil([] { return VideoDownloader::instance && VideoDownloader::instance->isDownloaded; }));
        EXPECT_EQ(readAll(dataDir() / c.storedPicture), picture_);
        EXPECT_EQ(readAll(dataDir() / c.storedIcon), icon_);
        EXPECT_EQ(readAll(dataDir() / c.storedVideo), video_);
        engine_->shutdown();
        engine_.reset();
        // Nothing beside the data folder, and the game's own files are its own.
        for (const auto& f : fs::directory_iterator(scratch_.path())) EXPECT_EQ(f.path(), dataDir());
        EXPECT_FALSE(fs::exists("/tmp/ironring-escape.png"));
        EXPECT_FALSE(fs::exists("/tmp/ironring-escape.mp4"));
        EXPECT_EQ(readAll(dataDir() / "prefs.sqlite").rfind("SQLite format 3", 0), 0u);
    }
}

}  // namespace
