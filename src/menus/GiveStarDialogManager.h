#pragma once
// The rate-us dialog: the player lights one to five stars, then OK goes to
// the store page. The number of stars does not change where OK leads.
#include <vector>

#include "platform/engine/Component.h"

namespace engine { class Inspector; }

class GiveStarDialogManager : public engine::Component {
    IR_COMPONENT(GiveStarDialogManager)
public:
    static constexpr const char* kTemplate = "SubMenus/RateUsDialog";

    // Star buttons in order; each one's object is named after its index and
    // its first child is the lit picture.
    std::vector<engine::Ref<engine::GameObject>> stars;
    int starNumber = -1;  // the last star chosen; -1 before any
    engine::Ref<engine::GameObject> OkButton;

    void awake() override;
    void starButtonClicked(engine::GameObject& button);
    void okClicked();
    void rateNowButtonClicked();
    void exitButtonClicked();

    static void registerFields(engine::Inspector& inspector);

private:
    void close();
};
