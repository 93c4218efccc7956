/*
 * Shows a promotion picture from the data folder, fetching it first when no usable copy is there.
 * `start` either accepts the stored picture or runs `testConnectivity`, which leads on to
 * `downloadMedia`; both paths end by setting `isAdLoaded`. `showCrossPromoStaticAd` does nothing
 * until that flag is set, and then reads the files back from the folder, so downloaded bytes reach
 * the screen only by way of the stored file. The routines wait by polling once the work is handed
 * off, and the members `probe_`, `picture_` and `icon_` hold the answers meanwhile.
 */
#include "promotion/UILoadTexture.h"

#include <filesystem>

#include "ads/AdConstants.h"
#include "ads/AdController.h"
#include "platform/engine/Device.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Inspector.h"
#include "platform/render/Texture.h"
#include "platform/ui/RectTransform.h"
#include "promotion/HouseAdDownloads.h"
#include "promotion/HouseAdMedia.h"

UILoadTexture* UILoadTexture::instance = nullptr;

namespace {

// Entries of the house image ad's list in the configuration.
constexpr std::size_t kPictureAddress = 0, kPackage = 1, kPictureName = 2, kTitle = 3, kIconAddress = 4, kIconName = 5;

std::string promoEntry(std::size_t index) { return houseads::entry(AdConstants::crossPromoArray, index); }

}  // namespace

void UILoadTexture::awake() {
    // Drops whatever picture the scene came with, and the widget stays hidden until the ad is
    // shown.
    if (crossPromoTexture) crossPromoTexture->texture.reset();
    engine::setActive(crossAdWidget, false);
    instance = this;
}

void UILoadTexture::onDestroy() {
    // Cleared only if it still points here, since a newer object may have taken over in its
    // `awake`.
    if (instance == this) instance = nullptr;
}

std::string UILoadTexture::promotedPackage() const { return promoEntry(kPackage); }

void UILoadTexture::resolveFileNames() {
    // The names are settled once, at first use. Later changes to the configuration do not move the
    // files, and a bad name is logged a single time.
    if (namesResolved_) return;
    namesResolved_ = true;
    pictureName_ = houseads::fileName(engine(), promoEntry(kPictureName), kDefaultPicture, houseads::MediaKind::Picture,
                                      "picture");
    iconName_ = houseads::fileName(engine(), promoEntry(kIconName), kDefaultIcon, houseads::MediaKind::Picture, "icon");
    // If both entries say "a.png", the icon goes to `kDefaultIcon`; if both are `kDefaultIcon`, it
    // goes to `kDefaultPicture`. Either way the two names end up different.
    if (iconName_ == pictureName_) {
        // One file for both would have the icon overwrite the picture.
        const std::string other = iconName_ == kDefaultIcon ? kDefaultPicture : kDefaultIcon;
        engine().log().error("House ad: the icon cannot share the picture's file name " + iconName_ + "; storing it as " +
                             other);
        iconName_ = other;
    }
}

const std::string& UILoadTexture::pictureFileName() {
    resolveFileNames();
    return pictureName_;
}

const std::string& UILoadTexture::iconFileName() {
    resolveFileNames();
    return iconName_;
}

// A usable stored picture ends the search here, without a connection or a download; the icon is
// not checked at this point.
void UILoadTexture::start() {
    auto& log = engine().log();
    const auto picture = houseads::storedFile(engine(), pictureFileName());
    if (!picture) {
        log.info("House image ad: no data folder to keep it in; off");
        return;
    }
    if (houseads::isStored(*picture)) {
        std::string problem;
        // The texture is thrown away: this only proves that the file decodes, and showing the ad
        // loads it again.
        if (houseads::loadStoredPicture(*picture, HouseAdDownloads::kMaxPictureBytes, problem)) {
            isAdLoaded = true;
            if (showAdImmediatelyAfterLoad) showCrossPromoStaticAd();
            return;
        }
        // Not a picture after all (changed outside the game): fetched afresh.
        log.error("House image ad: the stored " + picture->filename().string() + " is unusable (" + problem +
                  "); downloading it again");
    }
    startRoutine(testConnectivity());
}

engine::Routine UILoadTexture::testConnectivity() {
    // `probe_` keeps the check alive while the routine waits, as the waiting lambda holds only a
    // bare pointer.
    probe_ = engine().device().probeConnectivity();
    const engine::ConnectivityCheck* probe = probe_.get();
    co_await engine::until([probe] { return probe->done.load(); });
    if (probe->connected) {
        internetPossiblyAvailable = true;
        engine().log().info("coonected");
        reportHouseAdStatus("INTERNET-AVAILABLE");
        // The download starts 0.2 seconds later as a routine of its own.
        invoke("LoadPromo", 0.2f, [this] { startRoutine(downloadMedia()); });
    } else {
        internetPossiblyAvailable = false;
        engine().log().info("not coonected");
        reportHouseAdStatus("NO-INTERNET");
    }
}

engine::Routine UILoadTexture::downloadMedia() {
    auto& e = engine();
    if (!internetPossiblyAvailable) {
        reportHouseAdStatus("NO-INTERNET");
        e.log().info("no internet");
        co_return;
    }
    url = promoEntry(kPictureAddress);
    iconUrl = promoEntry(kIconAddress);
    e.log().info("House image ad picture: " + engine::logEscaped(url, 200));
    if (url.empty()) {
        e.log().info("no url found");
        reportHouseAdStatus("NO-URL");
        co_return;
    }
    // Both paths are settled before anything is fetched, so without a data folder no download
    // begins.
    const auto pictureFile = houseads::storedFile(e, pictureFileName());
    const auto iconFile = houseads::storedFile(e, iconFileName());
    if (!pictureFile || !iconFile) co_return;

    auto& downloads = e.service<HouseAdDownloads>();
    // The answer is kept in a member because the wait below spans many frames and uses a bare
    // pointer into it.
    picture_ = downloads.fetch(url, HouseAdDownloads::kMaxPictureBytes);
    const MediaAnswer* picture = picture_.get();
    co_await engine::until([picture] { return picture->done; });
    std::string problem;
    if (!picture->ok) {
        e.log().warning("House image ad: the picture could not be downloaded: " + engine::logEscaped(picture->problem, 200));
        co_return;
    }
    // Decoded only as a test before storing, so bytes that are not a picture do not replace the
    // file that `start` will trust next time.
    if (!houseads::decodePicture(picture->bytes, "crossPromo", problem)) {
        e.log().error("House image ad: the download from " + engine::logEscaped(url, 200) + " is refused: " + problem);
        co_return;
    }
    if (!engine::DataFolder::writeAtomically(*pictureFile, picture->bytes)) {
        e.log().error("House image ad: could not store " + pictureFile->filename().string());
        co_return;
    }
    // Lets go of the downloaded bytes, which are on disk by now. `picture` must not be used after
    // this.
    picture_.reset();
    isPromoLoaded = true;
    if (gameNameTitle) gameNameTitle->text = promoEntry(kTitle);
    reportHouseAdStatus("TEXTURE-LOADED");

    if (iconUrl.empty()) {
        // A shorter list than the game expects: the ad goes without an icon.
        e.log().warning("House image ad: the configuration names no icon; the ad shows without one");
    } else {
        // Fetched only after the picture is stored, so a failing icon does not cost the picture.
        icon_ = downloads.fetch(iconUrl, HouseAdDownloads::kMaxIconBytes);
        const MediaAnswer* icon = icon_.get();
        co_await engine::until([icon] { return icon->done; });
        if (!icon->ok)
            e.log().warning("House image ad: the icon could not be downloaded: " + engine::logEscaped(icon->problem, 200));
        else if (!houseads::decodePicture(icon->bytes, "crossIcon", problem))
            e.log().error("House image ad: the icon from " + engine::logEscaped(iconUrl, 200) + " is refused: " + problem);
        else if (!engine::DataFolder::writeAtomically(*iconFile, icon->bytes))
            e.log().error("House image ad: could not store " + iconFile->filename().string());
        else {
            isIconLoaded = true;
            reportHouseAdStatus("ICON-LOADED");
        }
        icon_.reset();
    }
    // An icon that is named but fails keeps the ad off for now. The picture is stored all the
    // same, so the next `start` finds it and sets the flag without the icon.
    isAdLoaded = isPromoLoaded && (isIconLoaded || iconUrl.empty());
    e.log().info(std::string("isAdLoaded: ") + (isAdLoaded ? "True" : "False"));
}

// Puts a stored file into an image and hides the image when the file is missing or does not
// decode, so no empty frame is left on the card.
void UILoadTexture::showStored(const engine::Ref<ui::RawImage>& target, const std::string& name, std::size_t maxBytes) {
    if (!target) return;
    if (name.empty()) {
        engine().log().info("erro");
        return;
    }
    const auto file = houseads::storedFile(engine(), name);
    if (!file || !houseads::isStored(*file)) {
        target->texture.reset();
        engine::setActive(target->gameObject().ref(), false);
        return;
    }
    std::string problem;
    // An unusable file gives an empty texture, which also replaces an older one.
    target->texture = houseads::loadStoredPicture(*file, maxBytes, problem);
    if (!target->texture) engine().log().error("House image ad: " + name + " cannot be shown (" + problem + ")");
    target->gameObject().setActive(target->texture != nullptr);
}

// The card takes the largest size at which the whole picture shows
// undistorted, over its info bar, with a margin to the screen's edges (wider
// at the sides, where the close button sits); never narrower than the bar's
// icon, title and button need.
void UILoadTexture::fitCard() {
    constexpr float kEdge = 16.0f, kSides = 96.0f, kMaxWidth = 1400.0f, kMinWidth = 760.0f;
    if (!crossPromoCard || !crossPromoTexture) return;
    const auto& texture = crossPromoTexture->texture;
    auto* card = crossPromoCard->getComponent<ui::RectTransform>();
    engine::GameObject* frameObject = crossPromoTexture->gameObject().parent();
    auto* frame = frameObject ? frameObject->getComponent<ui::RectTransform>() : nullptr;
    if (!texture || !card || !frame) return;
    const glm::vec2 room = houseads::canvasRoom(engine(), *crossPromoCard);
    const glm::vec2 border{2 * kFrameBorder, 2 * kFrameBorder};
    // In a room 1280 wide the picture gets 1280 - 192 = 1088; in one 1920 wide, 1728 is cut to
    // 1400. The height gives up both edges and the bar's room.
    const glm::vec2 space{std::min(room.x - 2 * kSides, kMaxWidth), room.y - 2 * kEdge - kBarRoom};
    // The border is taken off before fitting and added back to the frame afterwards, so the
    // picture inside keeps its shape.
    const glm::vec2 inner = houseads::fitInside(
        {static_cast<float>(texture->width), static_cast<float>(texture->height)}, space - border);
    if (inner.x <= 0 || inner.y <= 0) return;
    frame->sizeDelta = inner + border;
    // A narrow picture widens the card but not its frame: a frame 500 wide sits on a card of 760.
    card->sizeDelta = {std::max(frame->sizeDelta.x, kMinWidth), frame->sizeDelta.y + kBarRoom};
}

void UILoadTexture::showCrossPromoStaticAd() {
    // Nothing is shown before the ad is loaded, nor when the promoted game is already installed.
    if (!isAdLoaded || AdConstants::checkPackageAppIsPresent(promotedPackage())) return;
    engine::setActive(crossAdWidget, true);
    if (gameNameTitle) gameNameTitle->text = promoEntry(kTitle);
    showStored(crossPromoTexture, pictureFileName(), HouseAdDownloads::kMaxPictureBytes);
    showStored(crossIconTexture, iconFileName(), HouseAdDownloads::kMaxIconBytes);
    // Has to come after `showStored`, because the card is sized from the loaded texture.
    fitCard();
    if (auto* controller = ads::controller()) controller->HideBannerAd(1);
    reportHouseAdStatus("SHOWN");
    AdConstants::showAd = false;
}

void UILoadTexture::openUrl() {
    const std::string page = engine::Device::storePageUrl(promotedPackage());
    if (page.empty())
        engine().log().error("House image ad: \"" + engine::logEscaped(promotedPackage(), 80) + "\" is not a package id");
    else
        engine().device().openUrl(page);
    // The click is reported whether or not a page could be opened.
    reportHouseAdStatus("CLICKED");
}

void UILoadTexture::exitCrossPromotion() {
    reportHouseAdStatus("EXIT");
    // Only hides the widget; `isAdLoaded` stays set, so the ad can be shown again.
    engine::setActive(crossAdWidget, false);
}

void UILoadTexture::registerFields(engine::Inspector& in) {
    using engine::Inspector;
    auto field = [&in](const std::string& name, bool UILoadTexture::*member) {
        // Takes a pointer to the member and looks up `instance` at each reading, so the entry
        // gives false once the object is gone.
        in.add("UILoadTexture." + name, [member] { return Inspector::of(instance ? instance->*member : false); });
    };
    in.add("UILoadTexture.instance", [] { return Inspector::of(instance ? "present" : "none"); });
    field("isAdLoaded", &UILoadTexture::isAdLoaded);
    field("isPromoLoaded", &UILoadTexture::isPromoLoaded);
    field("isIconLoaded", &UILoadTexture::isIconLoaded);
    field("internetPossiblyAvailable", &UILoadTexture::internetPossiblyAvailable);
    in.add("UILoadTexture.shown", [] {
        // Asks for active in the hierarchy, so a widget under a hidden parent does not count as
        // shown.
        return Inspector::of(instance && instance->crossAdWidget && instance->crossAdWidget->activeInHierarchy());
    });
}
