#pragma once
// The first scene's ad configuration loader. It fetches the configuration
// online (or reads only the packaged copy), waits about 11 seconds at most,
// applies exactly one configuration and then creates the ad controller,
// which moves the game on to the next scene.
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "promotion/Ads.h"

namespace engine { class Inspector; }
struct ConfigAnswer;

class AdloadPlistJsonData : public engine::Component {
    IR_COMPONENT(AdloadPlistJsonData)
public:
    std::string jsonfile;         // the packaged configuration's text
    std::string androidLinkJson;  // the online configuration's address
    bool isLocalJson = false;     // only the packaged configuration
    int waitForSceneLoad = 2;     // seconds between applying and creating the controller
    Ads adsObject;
    bool haveConfiguration_ = false;  // no text at all: nothing to apply, ads stay off
    std::string adstate;          // "ONLINE" or "LOCAL" once chosen
    bool waitForInternet = false;
    int loadingTime = 10;         // time-out, in timer ticks
    int loadTimer = 0;

    void start() override;

    // What the last loader of this process did, for tools and tests (the
    // loader itself is gone once the next scene is up).
    struct Record {
        std::string adstate;
        int applications = 0;          // configurations applied
        int controllersCreated = 0;
        double chosenAt = -1.0;        // game time in seconds: the configuration was picked
        double appliedAt = -1.0;
        double controllerAt = -1.0;
    };
    static Record last;
    static void resetRunState() { last = Record{}; }
    static void registerFields(engine::Inspector& inspector);

private:
    engine::Routine awaitDownload();
    engine::Routine awaitTimeOut();
    void answered(bool connected);
    void parse(const std::string& text);
    void apply();
    void createController();
    void useLocal();

    std::shared_ptr<const ConfigAnswer> download_;
};
