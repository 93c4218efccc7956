#pragma once
// A round alert over the bout: two fixed lines from its template and OK. The
// bout stands still while it is up, and the between-rounds ad is asked for.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace ui { class Text; }

class RoundAlertDialoge : public engine::Component {
    IR_COMPONENT(RoundAlertDialoge)
public:
    static constexpr const char* kTemplate = "SubMenus/RoundAlertDialoge";
    static constexpr const char* kFreeze = "RoundAlert";

    engine::Ref<ui::Text> Roundtext;
    engine::Ref<ui::Text> Roundalert;

    void start() override;
    void onDestroy() override;
    void OkButton();
};
