#pragma once
// "SubMenus/KnockoutEndSummary": the panel over the match-end screen when a
// knockout run ends, lost ("KNOCKED OUT !!!") or won to the top ("WINNER !!!").
#include <string>

#include "platform/engine/Component.h"

namespace engine { class Inspector; }
namespace ui { class Text; }

class KnockoutSummaryManager : public engine::Component {
    IR_COMPONENT(KnockoutSummaryManager)
public:
    static constexpr const char* kTemplate = "SubMenus/KnockoutEndSummary";
    static constexpr const char* kKnockedOut = "KNOCKED OUT !!!";
    static constexpr const char* kWinner = "WINNER !!!";

    // Set by the match-end screen before it opens the panel.
    static std::string descriptionText;

    engine::Ref<ui::Text> descriptionLabel;

    void awake() override;
    void okButtonClicked();
    void closeButtonClicked();

    static void resetRunState() { descriptionText.clear(); }
    static void registerFields(engine::Inspector& inspector);
};
