#pragma once
// The developers' reward listener: while enabled it hears the ad controller's
// reward and no-video news, counts the rewards on screen and puts up a
// no-video dialog (one at a time: not while an object tagged "NoAdsAlert" is
// there).
#include <memory>
#include <string>

#include "platform/engine/Component.h"

namespace engine { class Inspector; struct Template; }
namespace ui { class Text; }

class PluginCallBackTest : public engine::Component {
    IR_COMPONENT(PluginCallBackTest)
public:
    static constexpr const char* kNoAdsTag = "NoAdsAlert";
    static constexpr int kRewardStep = 20;

    engine::Ref<ui::Text> reward;
    std::shared_ptr<engine::Template> noVideoDialog;
    int val = 20;
    // Shown in `reward` whenever the listener is enabled.
    static std::string jsonStatus;

    void onEnable() override;
    void onDisable() override;
    void GaveReward();
    void NoRewardedVideo();

    static void registerFields(engine::Inspector& inspector);
    static void resetRunState() { jsonStatus.clear(); }

private:
    int rewardId_ = -1, noVideoId_ = -1;
};
