#include "modes/InfiniteEndDialog.h"

#include <string>

#include "platform/engine/Engine.h"
#include "platform/fighting/ControlsScript.h"
#include "platform/ui/Widgets.h"
#include "state/GameConstants.h"

namespace {

void show(const engine::Ref<engine::GameObject>& holder, int value) {
    if (!holder) return;
    auto* label = holder->getComponent<ui::Text>();
    if (!label) label = holder->getComponentInChildren<ui::Text>(true);
    if (label) label->text = std::to_string(value);
}

}  // namespace

void InfiniteEndDialog::start() {
    show(victories, GameConstants::Totalwins);
    show(coins, GameConstants::Totalwins * kCoinsPerWin);
}

void InfiniteEndDialog::OnOKButtonClick() {
    // The bout's end takes over from here: the framework ends the game with
    // the opponent as the winner and its end-of-game flow follows.
    if (auto* player = world().find("Player1"))
        if (auto* controls = player->getComponent<fighting::ControlsScript>()) controls->endGame();
    world().destroy(gameObject().root());
}
