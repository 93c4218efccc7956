#pragma once
// The pause panel's buttons: resume, restart, more games and end match.
// Ending the match asks first through the generic alert; confirmed, the
// match counts as lost: the bout ends with the opponent as the winner, so
// the after-battle screen settles the mode's loss (the knockout ladder goes
// back to the bottom, the career level is failed), and a quick match also
// shows its end notice.
#include "platform/engine/Component.h"

class PauseMenuListener : public engine::Component {
    IR_COMPONENT(PauseMenuListener)
public:
    static constexpr const char* kFreeze = "PauseMenu";
    static constexpr const char* kQuitQuestion = "quitting match will result in loss of match?";
    static constexpr const char* kQuickMatchEndMenu = "SubMenus/QuickMatchEndMenuManager";

    void awake() override;
    void start() override;
    void onDestroy() override;

    void ResumeButtonClicked();
    void RestartButtonClicked();
    void MoreGamesButtonClicked();
    void EndMatchButtonClicked();
    void AlertDialogConfirmButtonClicked();
    void QuitMatchConfirm();

private:
    void unsubscribe();
    void removePanel();
    int listenerId_ = 0;
};
