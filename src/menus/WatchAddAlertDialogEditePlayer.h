#pragma once
// The fighter-unlock dialog over the profile menu: the fighter chosen there is
// bought with coins or unlocked with one rewarded video. The bar and the text
// show the videos watched for that fighter and the ones still needed.
#include <string>

#include "platform/engine/Component.h"

namespace engine { class Inspector; }
namespace ui { class Image; class Text; }

class WatchAddAlertDialogEditePlayer : public engine::Component {
    IR_COMPONENT(WatchAddAlertDialogEditePlayer)
public:
    static constexpr const char* kTemplate = "SubMenus/UnlockCharacterDialog";
    static constexpr const char* kPlacement = "rewarded_unlockplayer";
    static constexpr int kCoinsNeeded = 200;
    static constexpr int kVideosNeeded = 1;
    static engine::Ref<WatchAddAlertDialogEditePlayer> Share;

    engine::Ref<ui::Image> TotalAdds;   // filled by the share of videos watched
    engine::Ref<ui::Text> NumberOfAdds;  // videos still needed

    void awake() override;
    void UpdateStatus();
    void UnlockPlayerWithAdds();
    void UnlockPlayerWithCoins();
    void Closed();

    // The key counting the videos watched for fighter n.
    static std::string countKey(int n) { return "TotalAdds" + std::to_string(n); }
    static void registerFields(engine::Inspector& inspector);
};
