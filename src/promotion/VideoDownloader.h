#pragma once
// The house video ad: a trailer of one of the maker's other games. It is
// downloaded once into the data folder while a counter shows the seconds the
// download has taken; from the next launch on it plays at start, and the ad
// controller plays it through its ad code 26. A click opens the promoted
// game's store page; after the third click it never plays again. Nothing
// shows while the promoted game is installed.
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Widgets.h"

namespace engine { class Inspector; }
namespace video { class VideoPlayer; }
struct MediaAnswer;

class VideoDownloader : public engine::Component {
    IR_COMPONENT(VideoDownloader)
public:
    static VideoDownloader* instance;
    static int clickCount;  // clicks on the video ad in this process
    static constexpr const char* kDefaultVideo = "videoFile.mp4";
    static constexpr const char* kClickedKey = "VideoClicked";

    engine::Ref<engine::GameObject> videoAdWidget;
    engine::Ref<engine::GameObject> VideoPlayerGO;
    engine::Ref<video::VideoPlayer> videoPlayer;
    engine::Ref<ui::Text> loadingTimeText;
    // The panel's download counter and the video's picture: the counter
    // shows until the video has a picture.
    engine::Ref<engine::GameObject> loadingBadge;
    engine::Ref<engine::GameObject> videoPicture;
    // The counter's line in the badge: shown only while a download is being counted.
    engine::Ref<engine::GameObject> loadingCounter;
    int loadingTime = 10;
    int loadTimer = 0;
    bool isDownloaded = false;
    bool showAdImmediatelyAfterLoad = true;
    bool isAdLoaded = false;

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    // Shows the panel and plays the stored video; true when the panel came up.
    bool playVideo();
    void downloadGame();
    void disableAd();

    const std::string& videoFileName();

    static void registerFields(engine::Inspector& inspector);
    static void resetRunState() {
        instance = nullptr;
        clickCount = 0;
    }

private:
    engine::Routine download();
    void playStoredVideo();
    std::string promotedPackage() const;

    void fitPicture();

    int fittedWidth_ = 0, fittedHeight_ = 0;  // the video size the picture was last shaped to
    bool nameResolved_ = false;
    std::string videoName_;
    std::shared_ptr<const MediaAnswer> download_;
};
