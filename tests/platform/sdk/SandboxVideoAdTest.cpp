// The sandbox networks' video creative: made once into the data folder, and
// played through the video player behind a video ad's labels when there are
// pixels to show. Interstitials and runs without pixels keep the still card.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "../engine/ScratchFolder.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/sdk/SandboxAdClip.h"
#include "platform/sdk/SandboxAds.h"
#include "platform/ui/Widgets.h"
#include "platform/video/VideoPlayer.h"
#include "support/QuietEngine.h"

namespace {

// The clip is written into the data folder, so a test passes a scratch folder here and can look
// for the file there, or block its place beforehand.
engine::EngineOptions inFolder(const std::filesystem::path& folder) {
    engine::EngineOptions o;
    o.dataDir = folder;
    o.quietConsole = true;
    o.seed = 3;
    return o;
}

// The clip is made on a worker; a generous bound only so a broken worker fails the test instead of hanging it.
std::filesystem::path waitForClip(sdk::AdSandbox& sandbox) {
    // Up to 600 waits of 100 ms, about a minute. No engine frame runs meanwhile, so the path has
    // to turn up from the worker alone; on a timeout the result is an empty path, which the caller
    // must check.
    for (int i = 0; i < 600 && sandbox.videoClip().empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    return sandbox.videoClip();
}

sdk::FullScreenAd ad(sdk::AdFormat format, bool* ended = nullptr) {
    sdk::FullScreenAd a;
    a.network = "Vidora";
    a.settingsName = "vidora";
    a.format = format;
    a.skippable = format != sdk::AdFormat::Interstitial;
    // The callback keeps the raw pointer, so the bool must live until the ad has ended; how it
    // ended is dropped.
    if (ended) a.onEnded = [ended](sdk::AdEnd) { *ended = true; };
    return a;
}

using testsupport::run;

TEST(SandboxAdClip, IsMadeOnceAndDecodesToItsShape) {
    enginetest::ScratchFolder folder;
    const auto file = folder / sdk::kSandboxAdClipName;
    ASSERT_EQ(sdk::makeSandboxAdClip(file), "");
    ASSERT_TRUE(std::filesystem::is_regular_file(file));
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".part")) << "no temporary file is left behind";
    // A second successful return proves little, as making the clip again would succeed too, so the
    // write time is what tells keeping from remaking.
    const auto written = std::filesystem::last_write_time(file);
    ASSERT_EQ(sdk::makeSandboxAdClip(file), "");
    EXPECT_EQ(std::filesystem::last_write_time(file), written) << "an existing clip is kept, not made again";

    engine::Engine e(inFolder(folder.path()));
    auto& o = e.world().create("Player");
    auto& player = o.addComponent<video::VideoPlayer>();
    player.url = file.string();
    ASSERT_TRUE(player.prepare());
    const auto shape = sdk::sandboxAdClipShape();
    EXPECT_EQ(player.width(), shape.width);
    EXPECT_EQ(player.height(), shape.height);
    EXPECT_NEAR(player.length(), static_cast<double>(shape.frames) / shape.fps, 0.1);
}

TEST(SandboxAdClip, AnEmptyFileIsMadeAgain) {
    enginetest::ScratchFolder folder;
    const auto file = folder / sdk::kSandboxAdClipName;
    { std::ofstream(file.string()); }
    // The unnamed stream above has already closed, leaving a file of zero bytes. That the name
    // exists must not be enough to keep a clip.
    ASSERT_EQ(sdk::makeSandboxAdClip(file), "");
    EXPECT_GT(std::filesystem::file_size(file), 1000u);
}

// A video ad plays the clip behind its labels while it counts down; the
// interstitial keeps its still card; both end after their duration.
TEST(SandboxVideoAd, VideoFormatsPlayTheClipInterstitialsDoNot) {
    enginetest::ScratchFolder folder;
    engine::Engine e(inFolder(folder.path()));
    // Set before the sandbox is first fetched, so the default isn't there to be read.
    // WithoutPixelsNoClipIsMade leaves this alone and gets no clip.
    e.service<sdk::SandboxAdSettings>().playsVideo = true;
    auto& sandbox = sdk::AdSandbox::of(e);
    ASSERT_FALSE(waitForClip(sandbox).empty());

    // Both passes share one sandbox and one world, so each must run its ad to the end: the overlay
    // is found by name, and a leftover one could answer for the next.
    for (sdk::AdFormat format : {sdk::AdFormat::Rewarded, sdk::AdFormat::Video}) {
        SCOPED_TRACE(sdk::formatName(format));
        bool ended = false;
        ASSERT_TRUE(sandbox.show(ad(format, &ended)));
        run(e, 1.0f);
        auto* overlay = e.world().find("SandboxAd");
        ASSERT_NE(overlay, nullptr);
        auto* clip = overlay->find("Clip");
        ASSERT_NE(clip, nullptr) << "a video ad shows the clip";
        auto* player = clip->getComponent<video::VideoPlayer>();
        ASSERT_NE(player, nullptr);
        EXPECT_TRUE(player->isPlaying());
        EXPECT_TRUE(player->isLooping) << "the clip is shorter than the ad";
        EXPECT_GT(player->framesShown(), 10) << "a second in, the picture has moved on";
        auto* picture = clip->getComponent<ui::RawImage>();
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->texture, player->targetTexture) << "the raw image shows what the player decodes";
        auto* strip = overlay->find("Creative");
        ASSERT_NE(strip, nullptr) << "the advertiser's strip over the clip";
        EXPECT_NE(strip->find("Network"), nullptr);
        EXPECT_NE(strip->find("Format"), nullptr);
        EXPECT_NE(overlay->find("Countdown"), nullptr);
        // Together with the second above this makes 16 seconds, which has to exceed the ad's
        // duration.
        run(e, 15.0f);
        EXPECT_TRUE(ended) << "without a player at the screen the ad finishes by itself";
        EXPECT_EQ(sandbox.showing(), nullptr);
    }

    // Shown after the clip is known to exist, so a missing Clip object comes from the format and
    // not from a file that isn't ready.
    ASSERT_TRUE(sandbox.show(ad(sdk::AdFormat::Interstitial)));
    run(e, 0.5f);
    auto* overlay = e.world().find("SandboxAd");
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->find("Clip"), nullptr) << "an interstitial is a still picture";
    EXPECT_NE(overlay->find("Creative"), nullptr);
}

TEST(SandboxVideoAd, WithoutPixelsNoClipIsMade) {
    enginetest::ScratchFolder folder;
    engine::Engine e(inFolder(folder.path()));
    auto& sandbox = sdk::AdSandbox::of(e);
    ASSERT_TRUE(sandbox.show(ad(sdk::AdFormat::Rewarded)));
    run(e, 0.5f);
    // Checked after an ad has been up for half a second, so that fetching the sandbox and showing
    // an ad have both had their chance to start a clip.
    EXPECT_TRUE(sandbox.videoClip().empty());
    EXPECT_FALSE(std::filesystem::exists(folder / sdk::kSandboxAdClipName)) << "headless runs never pay for the clip";
    auto* overlay = e.world().find("SandboxAd");
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->find("Clip"), nullptr);
    EXPECT_NE(overlay->find("Creative"), nullptr) << "the still card stands in";
}

// A clip that cannot be made (here a folder squats on its name): the ad
// still shows, on the still card, and the log says why once.
TEST(SandboxVideoAd, AClipThatCannotBeMadeFallsBackToTheStillCard) {
    enginetest::ScratchFolder folder;
    // The inner folder makes the squatter non-empty, so neither a plain remove nor a rename of a
    // file over it can clear the way.
    std::filesystem::create_directories(folder / sdk::kSandboxAdClipName / "taken");
    engine::Engine e(inFolder(folder.path()));
    e.service<sdk::SandboxAdSettings>().playsVideo = true;
    auto& sandbox = sdk::AdSandbox::of(e);
    // Each round steps the engine, shows an ad if none is up and searches the log. Without the
    // warning the ad is skipped and the worker gets 50 ms of real time; with it the loop leaves
    // that ad up for the checks below.
    for (int i = 0; i < 600; ++i) {  // until the worker has given up
        run(e, 0.1f);
        if (!sandbox.showing() && sandbox.show(ad(sdk::AdFormat::Video))) {
            bool warned = false;
            for (const auto& line : e.log().lines())
                warned = warned || line.text.find("the clip could not be made") != std::string::npos;
            if (warned) break;
            sandbox.act(sdk::AdAction::Skip);
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    ASSERT_NE(sandbox.showing(), nullptr);
    auto* overlay = e.world().find("SandboxAd");
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->find("Clip"), nullptr);
    EXPECT_NE(overlay->find("Creative"), nullptr);
    // The ad on screen is closed so that another can be shown after the failure; a warning tied to
    // each show would then be logged a second time.
    sandbox.act(sdk::AdAction::Finish);
    ASSERT_TRUE(sandbox.show(ad(sdk::AdFormat::Rewarded)));
    int warnings = 0;
    for (const auto& line : e.log().lines())
        warnings += line.text.find("the clip could not be made") != std::string::npos ? 1 : 0;
    EXPECT_EQ(warnings, 1) << "said once, not at every ad";
}

}  // namespace
