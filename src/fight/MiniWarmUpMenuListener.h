#pragma once
// The short warm-up between two opponents of the endless mode: the next
// opponent drops in and bows while the framework sets up the next bout; the
// touch controls, the wins counter and the bout's bars step aside meanwhile.
#include <string>

#include "platform/engine/Component.h"

namespace engine { class Inspector; }
namespace ui { class Text; }

class MiniWarmUpMenuListener : public engine::Component {
    IR_COMPONENT(MiniWarmUpMenuListener)
public:
    static engine::Ref<MiniWarmUpMenuListener> Share;  // the latest one
    static constexpr float kEntryDelay = 0.3f;
    static constexpr float kShowSeconds = 5.0f;
    static constexpr float kDropSeconds = 0.8f;

    engine::Ref<engine::GameObject> Player;          // the opponent shown
    engine::Ref<engine::GameObject> PlayerPosition;  // where it stands
    engine::Ref<ui::Text> opponentName;
    std::string shownModel;  // the template `Player` was made from

    void start() override;
    void StartGame();

    static void registerFields(engine::Inspector& inspector);

private:
    void showOpponent();
    engine::Ref<engine::GameObject> wins_;  // "totalNOofWins", hidden meanwhile
    engine::Ref<engine::GameObject> hud_;   // the bout's bars and names, hidden meanwhile
};
