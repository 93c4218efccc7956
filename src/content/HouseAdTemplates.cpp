// The two house ads on the ad controller's object, over every screen: the
// full-screen picture of a promoted game with its icon, title, install button
// and close, and the trailer panel with its download counter, download button
// and close. Both stay hidden until the house ads show them.
#include "content/UiKit.h"
#include "platform/engine/Engine.h"
#include "platform/render/Texture.h"
#include "platform/video/VideoPlayer.h"
#include "promotion/CheckIfInternet.h"
#include "promotion/UILoadTexture.h"
#include "promotion/VideoDownloader.h"

namespace content {

using namespace kit;

namespace {

constexpr int kHouseAdOrder = 97;  // over menus, header and bouts; under the alerts
constexpr glm::vec4 kShade{0.02f, 0.03f, 0.06f, 0.94f};
constexpr glm::vec4 kFrame{0.0f, 0.0f, 0.0f, 1.0f};

ui::RawImage& rawImage(engine::GameObject& parent, const std::string& name, const Box& box) {
    auto& o = rect(parent, name, box);
    return o.addComponent<ui::RawImage>();
}

// A small "AD" tag in a corner, as every ad carries.
void adTag(engine::GameObject& parent, glm::vec2 anchor, glm::vec2 position) {
    auto& tag = panel(parent, "AdTag", {anchor, position, {64, 34}}, kGold, 8);
    text(tag, "Label", {{0.5f, 0.5f}, {0, 0}, {64, 34}}, "AD", 20, {0.1f, 0.08f, 0.02f, 1.0f}, ui::TextAlign::MiddleCenter,
         true);
}

void buildImageAd(engine::GameObject& parent) {
    auto& root = parent.world().create("CrossPromoCanvas", &parent);
    canvas(root, kHouseAdOrder);
    auto& ad = root.addComponent<UILoadTexture>();
    constexpr const char* kClass = "UILoadTexture";

    auto& widget = fill(root, "CrossPromoPanel");
    widget.addComponent<ui::Image>().color = kShade;
    ad.crossAdWidget = widget.ref();

    // The picture itself; a tap on it opens the promoted game's store page.
    auto& frame = panel(widget, "PictureFrame", {{0.5f, 0.5f}, {0, 58}, {1108, 560}}, kPanelLight, 20);
    auto& picture = rawImage(frame, "crossPromoTexture", {{0.5f, 0.5f}, {0, 0}, {1092, 544}});
    picture.gameObject().addComponent<ui::Button>().onClick.bind(kClass, "openUrl", [&ad] { ad.openUrl(); });
    ad.crossPromoTexture = picture.ref<ui::RawImage>();
    adTag(frame, {0, 1}, {44, -30});

    // The bar below: icon, title, install.
    auto& bar = panel(widget, "InfoBar", {{0.5f, 0.0f}, {0, 66}, {1108, 112}}, {0.08f, 0.10f, 0.16f, 0.98f}, 20);
    image(bar, "Trim", {{0.5f, 1.0f}, {0, -3}, {1068, 4}}, kAccent).cornerRadius = 2;
    auto& iconBack = panel(bar, "IconBack", {{0, 0.5f}, {64, 0}, {92, 92}}, kWhite, 18);
    auto& icon = rawImage(iconBack, "crossIconTexture", {{0.5f, 0.5f}, {0, 0}, {86, 86}});
    ad.crossIconTexture = icon.ref<ui::RawImage>();
    auto& title = text(bar, "gameNameTitle", {{0, 0.5f}, {128, 14}, {600, 46}, {0, 0.5f}}, "", 36, kWhite,
                       ui::TextAlign::MiddleLeft, true);
    ad.gameNameTitle = title.ref<ui::Text>();
    text(bar, "Tagline", {{0, 0.5f}, {128, -24}, {600, 28}, {0, 0.5f}}, "Free on the store  \xE2\x98\x85\xE2\x98\x85\xE2\x98\x85\xE2\x98\x85\xE2\x98\x85",
         20, kGold, ui::TextAlign::MiddleLeft);
    auto& install = button(bar, "Install", {{1, 0.5f}, {-130, 0}, {220, 76}}, "INSTALL", kClass, "openUrl",
                           [&ad] { ad.openUrl(); }, kGreen, 32);
    install.gameObject().addComponent<CheckIfInternet>();

    button(widget, "Close", {{1, 1}, {-44, -36}, {60, 60}}, "X", kClass, "exitCrossPromotion",
           [&ad] { ad.exitCrossPromotion(); }, kAccentDark, 30);
}

void buildVideoAd(engine::GameObject& parent) {
    auto& root = parent.world().create("CrossPromoVideoCanvas", &parent);
    canvas(root, kHouseAdOrder);
    auto& ad = root.addComponent<VideoDownloader>();
    constexpr const char* kClass = "VideoDownloader";

    auto& widget = fill(root, "VideoAdPanel");
    widget.addComponent<ui::Image>().color = kShade;
    ad.videoAdWidget = widget.ref();

    text(widget, "Heading", {{0.5f, 1}, {0, -42}, {900, 44}}, "FROM OUR STUDIO", 30, kGold, ui::TextAlign::MiddleCenter,
         true)
        .outline = true;

    auto& frame = panel(widget, "VideoFrame", {{0.5f, 0.5f}, {0, 16}, {928, 528}}, kPanelLight, 20);
    auto& screen = panel(frame, "Screen", {{0.5f, 0.5f}, {0, 0}, {912, 512}}, kFrame, 12);

    // Shown while the video has no picture yet: the seconds its download took.
    auto& waiting = rect(screen, "Loading", {{0.5f, 0.5f}, {0, 0}, {400, 160}});
    text(waiting, "Caption", {{0.5f, 0.5f}, {0, 36}, {400, 40}}, "LOADING VIDEO", 26, kMuted);
    auto& seconds = text(waiting, "loadingTimeText", {{0.5f, 0.5f}, {-16, -20}, {120, 60}, {1, 0.5f}}, "0", 48, kWhite,
                         ui::TextAlign::MiddleRight, true);
    ad.loadingTimeText = seconds.ref<ui::Text>();
    text(waiting, "Unit", {{0.5f, 0.5f}, {-8, -24}, {120, 50}, {0, 0.5f}}, "sec", 26, kMuted, ui::TextAlign::MiddleLeft);
    ad.loadingBadge = waiting.ref();

    auto& picture = rawImage(screen, "VideoPicture", {{0.5f, 0.5f}, {0, 0}, {912, 512}});
    auto& playerObject = rect(screen, "VideoPlayer", {{0.5f, 0.5f}, {0, 0}, {1, 1}});
    auto& player = playerObject.addComponent<video::VideoPlayer>();
    player.targetTexture = render::Texture::solid(16, 9, 0x000000ff, "houseVideo");
    player.targetTexture->mipmaps = false;
    player.targetTexture->repeat = false;
    picture.texture = player.targetTexture;
    picture.gameObject().addComponent<ui::Button>().onClick.bind(kClass, "downloadGame", [&ad] { ad.downloadGame(); });
    ad.VideoPlayerGO = playerObject.ref();
    ad.videoPicture = picture.gameObject().ref();
    adTag(frame, {0, 1}, {44, -30});

    button(widget, "Download", {{0.5f, 0}, {0, 52}, {300, 72}}, "DOWNLOAD FREE", kClass, "downloadGame",
           [&ad] { ad.downloadGame(); }, kGreen, 28);
    button(widget, "Close", {{1, 1}, {-44, -36}, {60, 60}}, "X", kClass, "disableAd", [&ad] { ad.disableAd(); },
           kAccentDark, 30);
}

}  // namespace

void buildHouseAds(engine::GameObject& controllerRoot) {
    buildImageAd(controllerRoot);
    buildVideoAd(controllerRoot);
}

}  // namespace content
