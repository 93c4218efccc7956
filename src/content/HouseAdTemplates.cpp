// The two house ads on the ad controller's object, over every screen: the
// full-screen picture of a promoted game with its icon, title, install button
// and close, and the trailer panel with its download counter, download button
// and close. Both stay hidden until the house ads show them.
#include "content/UiKit.h"
#include "platform/engine/Engine.h"
#include "platform/render/Texture.h"
#include "platform/ui/RectTransform.h"
#include "platform/video/VideoPlayer.h"
#include "promotion/CheckIfInternet.h"
#include "promotion/UILoadTexture.h"
#include "promotion/VideoDownloader.h"

namespace content {

using namespace kit;

namespace {

constexpr int kHouseAdOrder = 97;  // over menus, header and bouts; under the alerts
// The picture ad dims the game far back; the trailer covers it, as a video ad does.
constexpr glm::vec4 kHouseAdShade{0.02f, 0.03f, 0.06f, 0.97f};
constexpr glm::vec4 kVideoShade{0.01f, 0.01f, 0.02f, 1.0f};
constexpr glm::vec4 kFrame{0.0f, 0.0f, 0.0f, 1.0f};
constexpr glm::vec4 kBar{0.08f, 0.10f, 0.16f, 1.0f};

ui::RawImage& rawImage(engine::GameObject& parent, const std::string& name, const Box& box) {
    auto& o = rect(parent, name, box);
    return o.addComponent<ui::RawImage>();
}

ui::RectTransform& layoutOf(engine::GameObject& o) { return *o.getComponent<ui::RectTransform>(); }

// A small "AD" tag in a corner, as every ad carries.
void adTag(engine::GameObject& parent, glm::vec2 anchor, glm::vec2 position) {
    auto& tag = panel(parent, "AdTag", {anchor, position, {64, 34}}, kGold, 8);
    text(tag, "Label", {{0.5f, 0.5f}, {0, 0}, {64, 34}}, "AD", 20, {0.1f, 0.08f, 0.02f, 1.0f}, ui::TextAlign::MiddleCenter,
         true);
}

// The round close button just off the ad's top-right corner, where a player
// looks for it: a light ring around a dark disc with a white cross.
void closeButton(engine::GameObject& card, const char* className, const char* operation, std::function<void()> call) {
    auto& ring = button(card, "Close", {{1, 1}, {46, -30}, {60, 60}}, "", className, operation, std::move(call),
                        {0.92f, 0.93f, 0.96f, 0.85f});
    ring.backKey = true;
    ring.gameObject().getComponent<ui::Image>()->cornerRadius = 30;
    panel(ring.gameObject(), "Disc", {{0.5f, 0.5f}, {0, 0}, {52, 52}}, {0.10f, 0.11f, 0.15f, 1.0f}, 26);
    text(ring.gameObject(), "Label", {{0.5f, 0.5f}, {0, 1}, {52, 52}}, "\xE2\x9C\x95", 28, kWhite,
         ui::TextAlign::MiddleCenter, true);
}

void buildImageAd(engine::GameObject& parent) {
    auto& root = parent.world().create("CrossPromoCanvas", &parent);
    canvas(root, kHouseAdOrder);
    auto& ad = root.addComponent<UILoadTexture>();
    constexpr const char* kClass = "UILoadTexture";

    auto& widget = fill(root, "CrossPromoPanel");
    widget.addComponent<ui::Image>().color = kHouseAdShade;
    ad.crossAdWidget = widget.ref();

    // The picture over its info bar, one card in the middle of the screen;
    // showing the ad sizes the card to the picture's shape.
    auto& card = rect(widget, "Card", {{0.5f, 0.5f}, {0, 0}, {990, 564 + UILoadTexture::kBarRoom}});
    ad.crossPromoCard = card.ref();

    // The picture itself; a tap on it opens the promoted game's store page.
    auto& frame = panel(card, "PictureFrame", {{0.5f, 1.0f}, {0, 0}, {990, 564}, {0.5f, 1.0f}}, kPanelLight, 20);
    auto& picture = rawImage(frame, "crossPromoTexture", {{0.5f, 0.5f}, {0, 0}, {974, 548}});
    layoutOf(picture.gameObject()).stretch(UILoadTexture::kFrameBorder, UILoadTexture::kFrameBorder,
                                           UILoadTexture::kFrameBorder, UILoadTexture::kFrameBorder);
    picture.gameObject().addComponent<ui::Button>().onClick.bind(kClass, "openUrl", [&ad] { ad.openUrl(); });
    ad.crossPromoTexture = picture.ref<ui::RawImage>();
    adTag(frame, {0, 1}, {44, -30});

    // The bar below, as wide as the card: icon, title, install.
    auto& bar = panel(card, "InfoBar", {{0.5f, 0.0f}, {0, 0}, {990, 112}, {0.5f, 0.0f}}, kBar, 20);
    layoutOf(bar).anchorMin = {0, 0};
    layoutOf(bar).anchorMax = {1, 0};
    layoutOf(bar).sizeDelta = {0, 112};
    auto& trim = image(bar, "Trim", {{0.5f, 1.0f}, {0, -3}, {950, 4}}, kAccent);
    trim.cornerRadius = 2;
    layoutOf(trim.gameObject()).anchorMin = {0, 1};
    layoutOf(trim.gameObject()).anchorMax = {1, 1};
    layoutOf(trim.gameObject()).sizeDelta = {-40, 4};
    auto& iconBack = panel(bar, "IconBack", {{0, 0.5f}, {62, 0}, {88, 88}}, {1, 1, 1, 0.9f}, 20);
    auto& icon = rawImage(iconBack, "crossIconTexture", {{0.5f, 0.5f}, {0, 0}, {84, 84}});
    ad.crossIconTexture = icon.ref<ui::RawImage>();
    auto& title = text(bar, "gameNameTitle", {{0, 0.5f}, {124, 15}, {560, 46}, {0, 0.5f}}, "", 36, kWhite,
                       ui::TextAlign::MiddleLeft, true);
    ad.gameNameTitle = title.ref<ui::Text>();
    text(bar, "Tagline", {{0, 0.5f}, {124, -24}, {560, 28}, {0, 0.5f}},
         "Free on the store  \xE2\x98\x85\xE2\x98\x85\xE2\x98\x85\xE2\x98\x85\xE2\x98\x85", 20, kGold,
         ui::TextAlign::MiddleLeft);
    auto& install = button(bar, "Install", {{1, 0.5f}, {-124, 0}, {212, 72}}, "INSTALL", kClass, "openUrl",
                           [&ad] { ad.openUrl(); }, kGreen, 32);
    install.gameObject().addComponent<CheckIfInternet>();

    closeButton(card, kClass, "exitCrossPromotion", [&ad] { ad.exitCrossPromotion(); });
}

void buildVideoAd(engine::GameObject& parent) {
    auto& root = parent.world().create("CrossPromoVideoCanvas", &parent);
    canvas(root, kHouseAdOrder);
    auto& ad = root.addComponent<VideoDownloader>();
    constexpr const char* kClass = "VideoDownloader";

    auto& widget = fill(root, "VideoAdPanel");
    widget.addComponent<ui::Image>().color = kVideoShade;
    ad.videoAdWidget = widget.ref();

    // Heading, screen and button in one column in the middle of the screen.
    auto& card = rect(widget, "Card", {{0.5f, 0.5f}, {0, 0}, {928, 676}});
    text(card, "Heading", {{0.5f, 1}, {0, -22}, {900, 44}}, "FROM OUR STUDIO", 30, kGold, ui::TextAlign::MiddleCenter,
         true)
        .outline = true;

    auto& frame = panel(card, "VideoFrame", {{0.5f, 1.0f}, {0, -52}, {928, 528}, {0.5f, 1.0f}}, kPanelLight, 20);
    auto& screen = panel(frame, "Screen", {{0.5f, 0.5f}, {0, 0}, {912, 512}}, kFrame, 12);

    // Shown while the video has no picture yet; while it downloads, with the
    // seconds the download has taken.
    auto& waiting = rect(screen, "Loading", {{0.5f, 0.5f}, {0, 0}, {400, 160}});
    text(waiting, "Caption", {{0.5f, 0.5f}, {0, 0}, {400, 40}}, "LOADING VIDEO", 26, kMuted, ui::TextAlign::MiddleCenter,
         true);
    auto& counter = rect(waiting, "Counter", {{0.5f, 0.5f}, {0, -48}, {240, 60}});
    auto& seconds = text(counter, "loadingTimeText", {{0.5f, 0.5f}, {-6, 0}, {120, 60}, {1, 0.5f}}, "0", 44, kWhite,
                         ui::TextAlign::MiddleRight, true);
    ad.loadingTimeText = seconds.ref<ui::Text>();
    text(counter, "Unit", {{0.5f, 0.5f}, {2, -4}, {120, 50}, {0, 0.5f}}, "sec", 26, kMuted, ui::TextAlign::MiddleLeft);
    ad.loadingBadge = waiting.ref();
    ad.loadingCounter = counter.ref();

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

    button(card, "Download", {{0.5f, 0}, {0, 36}, {320, 72}}, "DOWNLOAD FREE", kClass, "downloadGame",
           [&ad] { ad.downloadGame(); }, kGreen, 28);
    closeButton(card, kClass, "disableAd", [&ad] { ad.disableAd(); });
}

}  // namespace

void buildHouseAds(engine::GameObject& controllerRoot) {
    buildImageAd(controllerRoot);
    buildVideoAd(controllerRoot);
}

}  // namespace content
