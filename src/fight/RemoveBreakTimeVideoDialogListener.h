#pragma once
// The break between two rounds: a panel grows in over 0.6 s of real time
// (the bout goes on under it while it grows), then the bout stands still and
// the between-rounds ad is asked for. Closing it shows the round's scores
// ("SubMenus/RoundUpScoringMenu") and lets time run again. Closed before it
// has grown, it never stops the bout.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

class RemoveBreakTimeVideoDialogListener : public engine::Component {
    IR_COMPONENT(RemoveBreakTimeVideoDialogListener)
public:
    static constexpr const char* kTemplate = "SubMenus/RemoveBreakTimeVideoDialog";
    static constexpr const char* kScoringMenu = "SubMenus/RoundUpScoringMenu";
    static constexpr const char* kFreeze = "BreakDialog";
    static constexpr float kGrowSeconds = 0.6f;

    engine::Ref<engine::GameObject> alertBoxBody;

    void awake() override;
    void onDestroy() override;
    void pauseGame();
    void closeDialogButtonClicked();
    // Removes the dialog without the scores: the bout it stood in is going.
    void dismiss();

private:
    engine::Routine pauseAfterGrowing();
    bool closed_ = false;
};
