// Pictures of the two house ads over the main menu, drawn by the real game
// offscreen and left under the build folder (build/<preset>/screenshots).
// The media are painted here and handed to the panels as their downloads would.
#include <gtest/gtest.h>

#include <cmath>

#include "OffscreenGameFixture.h"
#include "ads/AdController.h"
#include "platform/engine/Engine.h"
#include "platform/render/Texture.h"
#include "platform/video/VideoPlayer.h"
#include "promotion/UILoadTexture.h"
#include "promotion/VideoDownloader.h"

namespace {

// A poster: a dusk gradient, a spotlight and a ring's ropes.
std::shared_ptr<render::Texture> poster(int w, int h) {
    auto t = render::Texture::solid(w, h, 0x000000ff, "poster");
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float v = static_cast<float>(y) / static_cast<float>(h);
            const float dx = (static_cast<float>(x) - w * 0.5f) / w, dy = (static_cast<float>(y) - h * 0.45f) / h;
            const float light = std::max(0.0f, 1.0f - std::sqrt(dx * dx + dy * dy) * 2.4f);
            float r = 0.55f - 0.35f * v + light * 0.5f, g = 0.12f + 0.10f * v + light * 0.4f, b = 0.18f + 0.30f * v + light * 0.2f;
            const int rope = y % (h / 6);
            if (y > h / 2 && rope < 5) r = 0.85f, g = 0.10f, b = 0.12f;
            auto* p = &t->rgba[(static_cast<std::size_t>(y) * w + x) * 4];
            p[0] = static_cast<std::uint8_t>(std::min(1.0f, r) * 255);
            p[1] = static_cast<std::uint8_t>(std::min(1.0f, g) * 255);
            p[2] = static_cast<std::uint8_t>(std::min(1.0f, b) * 255);
        }
    return t;
}

// A round gold badge on red: the promoted game's icon.
std::shared_ptr<render::Texture> icon(int s) {
    auto t = render::Texture::solid(s, s, 0xc0242aff, "icon");
    for (int y = 0; y < s; ++y)
        for (int x = 0; x < s; ++x) {
            const float dx = x - s * 0.5f, dy = y - s * 0.5f;
            if (std::sqrt(dx * dx + dy * dy) < s * 0.32f) {
                auto* p = &t->rgba[(static_cast<std::size_t>(y) * s + x) * 4];
                p[0] = 250, p[1] = 205, p[2] = 60;
            }
        }
    return t;
}

using HouseAdScreenshots = OffscreenGameTest;

TEST_F(HouseAdScreenshots, ThePictureAdAndTheVideoAd) {
    auto* image = UILoadTexture::instance;
    ASSERT_NE(image, nullptr);
    image->crossPromoTexture->texture = poster(900, 460);
    image->crossIconTexture->texture = icon(128);
    image->gameNameTitle->text = "Knockout Kings";
    engine::setActive(image->crossAdWidget, true);
    // Showing an ad takes the banner away, as showing it for real does.
    if (auto* controller = ads::controller()) controller->HideBannerAd(1);
    run(0.2f);
    saveFrame("house_ad_picture.png");
    image->exitCrossPromotion();

    auto* video = VideoDownloader::instance;
    ASSERT_NE(video, nullptr);
    engine::setActive(video->videoAdWidget, true);
    video->loadTimer = 4;  // a download being counted
    video->loadingTimeText->text = "4";
    run(0.2f);
    saveFrame("house_ad_video_loading.png");
    // A frame of the trailer on the player's texture.
    auto& target = *video->videoPlayer->targetTexture;
    const auto frame = poster(320, 180);
    target.width = frame->width;
    target.height = frame->height;
    target.rgba = frame->rgba;
    target.touch();
    video->videoPicture->setActive(true);
    video->loadingBadge->setActive(false);
    video->setEnabled(false);  // keeps the counter's switch from taking the picture back
    run(0.1f);
    saveFrame("house_ad_video.png");
}

}  // namespace
