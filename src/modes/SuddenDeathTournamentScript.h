#pragma once
// "Menus/SuddenDeathTournament": the knockout ladder. The player climbs it one
// opponent at a time; the stored ladder position ("Knockout#") is how many
// opponents the current run has knocked out. Rung 0, at the bottom, is the
// first opponent of a run, the framework's character 1 (or the one who
// stands in for it when it wears the player's own look).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace engine { class Inspector; }
namespace ui { class Text; struct Font; }

class SuddenDeathTournamentScript : public engine::Component {
    IR_COMPONENT(SuddenDeathTournamentScript)
public:
    static constexpr const char* kTemplate = "Menus/SuddenDeathTournament";
    // Eight bouts make a run: the ladder screen has this many rungs.
    static constexpr int kLadderHeight = 8;

    static constexpr const char* kBeaten = "K.O";
    static constexpr const char* kNext = "Fight";
    static constexpr const char* kLocked = "Locked";
    static constexpr const char* kAllKnockedOut = "Congratulations!!!\n You knocked out all rivals.";
    static constexpr const char* kKnockOutAll = "Knockout all enemies.";
    static constexpr const char* kKnockedOut = "You are knocked out !!!";
    static constexpr const char* kPlayAgain = "you knockout all enemies, want to play again?";

    enum class Rung { Beaten, Next, Locked };
    // How rung j shows at ladder position k.
    static Rung rungAt(int j, int k);
    // The ladder's message at position k on a ladder of `height` rungs.
    static const char* messageFor(int k, int height);

    static engine::Ref<SuddenDeathTournamentScript> Share;

    // Set in the template: one text of each kind per rung, and one object per rung.
    std::vector<engine::Ref<ui::Text>> playerNames;
    std::vector<engine::Ref<ui::Text>> playerRank;
    std::vector<engine::Ref<ui::Text>> playerstatus;
    engine::Ref<ui::Text> message;
    engine::Ref<ui::Text> totalKOTeamsLabel;
    std::shared_ptr<const ui::Font> bloodyFonts;  // the beaten opponents' font
    std::vector<engine::Ref<engine::GameObject>> Players;
    // The template's look for a rung once its texts are set (frames, marks).
    std::function<void(int rung, Rung shown)> onRungShown;

    void awake() override;
    void start() override;
    void onDestroy() override;

    void nextButtonClicked();
    void backButtonClicked();

    // The framework character the player meets on rung i: character i + 1,
    // or the bridge's stand-in when that one wears the player's own look. The
    // rung shows the name of the fighter who will stand in the ring.
    int opponentOnRung(int i) const;

    static void resetRunState() { Share.reset(); }
    static void registerFields(engine::Inspector& inspector);

private:
    int height() const { return static_cast<int>(Players.size()); }
    void fillLadder(int k);
    void showRung(int j, Rung shown);
    void offerNewRun();
    void AlertDialogConfirmButtonClicked();
    void stopListening();

    int confirmListener_ = 0;
};
