#pragma once
// The level-unlock dialog: the career map's marker jumped to a locked level
// right after the open one, and the map made way for this. The level is
// bought with coins or a rewarded video; either way the map comes back.
#include "platform/engine/Component.h"

class WatchAddAlertDialog : public engine::Component {
    IR_COMPONENT(WatchAddAlertDialog)
public:
    static constexpr const char* kTemplate = "SubMenus/UnlockLevelDialog";
    static constexpr const char* kPlacement = "rewarded_unlocknextlevel";
    static constexpr const char* kMapMenu = "Menus/MapMenu";
    static constexpr int kCoinsNeeded = 300;
    static constexpr int kStarsGiven = 3;

    void awake() override;
    void UnlockNextLevelAdds();
    void UnlockNextLevelCoins();
    void Closed();
};
