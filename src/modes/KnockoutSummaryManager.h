#pragma once
// The knockout run's end summary ("SubMenus/KnockoutEndSummary"): the match
// end sets what it says before opening it.
#include <string>

#include "platform/engine/Component.h"
#include "platform/ui/Widgets.h"

namespace engine { class Inspector; }

class KnockoutSummaryManager : public engine::Component {
    IR_COMPONENT(KnockoutSummaryManager)
public:
    static std::string descriptionText;  // "KNOCKED OUT !!!" or "WINNER !!!"

    engine::Ref<ui::Text> descriptionLabel;

    void awake() override;
    void okButtonClicked();
    void closeButtonClicked() {}

    static void resetRunState() { descriptionText.clear(); }
    static void registerFields(engine::Inspector& inspector);
};
