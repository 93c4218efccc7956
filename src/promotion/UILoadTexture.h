#pragma once
// The house image ad: a full-screen picture of one of the maker's other games
// with its title and icon. The picture and the icon are downloaded once into
// the data folder; from the next launch on the ad shows itself at start, and
// the ad controller shows it through its ad code 25. Nothing shows while the
// promoted game is installed.
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Widgets.h"

namespace engine { class Inspector; struct ConnectivityCheck; }
namespace render { struct Texture; }
struct MediaAnswer;

class UILoadTexture : public engine::Component {
    IR_COMPONENT(UILoadTexture)
public:
    static UILoadTexture* instance;
    static constexpr const char* kDefaultPicture = "image.png";
    static constexpr const char* kDefaultIcon = "icon.png";

    engine::Ref<ui::RawImage> crossPromoTexture;
    engine::Ref<ui::RawImage> crossIconTexture;
    engine::Ref<engine::GameObject> crossAdWidget;
    engine::Ref<ui::Text> gameNameTitle;
    // The picture's frame and the info bar below it; showing the ad sizes it
    // to the picture's shape and the screen's.
    engine::Ref<engine::GameObject> crossPromoCard;
    static constexpr float kBarRoom = 124.0f;    // the info bar and the gap above it
    static constexpr float kFrameBorder = 8.0f;  // the frame around the picture
    std::string url;      // the picture's address (entry 0)
    std::string iconUrl;  // the icon's address (entry 4)
    bool showAdImmediatelyAfterLoad = true;
    bool internetPossiblyAvailable = false;
    bool isPromoLoaded = false;
    bool isIconLoaded = false;
    bool isAdLoaded = false;

    void awake() override;
    void start() override;
    void onDestroy() override;

    void showCrossPromoStaticAd();
    void openUrl();
    void exitCrossPromotion();

    // The files in the data folder, under the names the configuration may choose.
    const std::string& pictureFileName();
    const std::string& iconFileName();

    static void registerFields(engine::Inspector& inspector);
    static void resetRunState() { instance = nullptr; }

private:
    engine::Routine testConnectivity();
    engine::Routine downloadMedia();
    std::string promotedPackage() const;
    void showStored(const engine::Ref<ui::RawImage>& target, const std::string& name, std::size_t maxBytes);

    void resolveFileNames();
    void fitCard();

    bool namesResolved_ = false;
    std::string pictureName_, iconName_;
    std::shared_ptr<const engine::ConnectivityCheck> probe_;
    std::shared_ptr<const MediaAnswer> picture_, icon_;
};
