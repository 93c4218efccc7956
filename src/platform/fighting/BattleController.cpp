/*
 * Runs one fight between two players by joining a Bout, which holds the simulation, to the scene,
 * the input and the Framework. Waking builds the fighter objects, creates the bout and hooks its
 * handlers. Each fixed step then gathers both inputs, steps the bout and syncs the fighters'
 * records, while each frame places the models and checks for pause. Framework and scene calls
 * number players 1 and 2 but the bout uses 0 and 1, so values shift by one at the border, and a
 * drawn result of -1 becomes 0.
 */
#include "platform/fighting/BattleController.h"

#include <climits>

#include "platform/animation/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/fighting/BattleEffects.h"
#include "platform/fighting/BattleGUI.h"
#include "platform/fighting/ControlsScript.h"
#include "platform/fighting/FightCamera.h"
#include "platform/fighting/Framework.h"
#include "platform/input/Input.h"

namespace fighting {

Framework& BattleController::framework() const { return engine().service<Framework>(); }

// Any number but 1 or 2 gives null. Callers rely on this for draws: a winner of -1 is looked up as
// 0 and finds nobody.
ControlsScript* BattleController::controls(int player) const {
    return player == 1 || player == 2 ? controls_[static_cast<std::size_t>(player - 1)].get() : nullptr;
}

void BattleController::awake() {
    auto& fw = framework();
    BoutSettings s;
    // At least one round, and below at least one point of life and gauge, whatever the
    // configuration says. A player without a record keeps the FighterStats defaults.
    s.totalRounds = std::max(1, fw.config.totalRounds);
    s.roundTime = fw.config.roundTime;
    s.newRoundDelay = fw.config.newRoundDelay;
    s.endGameDelay = fw.config.endGameDelay;
    s.retryDelay = fw.config.roundEndRetryDelay;
    std::array<FighterStats, 2> stats;
    for (int p = 1; p <= 2; ++p) {
        if (auto record = fw.player(p)) {
            stats[static_cast<std::size_t>(p - 1)].maxLife = std::max(1.0f, record->lifePoints);
            stats[static_cast<std::size_t>(p - 1)].maxGauge = std::max(1.0f, record->maxGaugePoints);
        }
    }
    // The bout's seed comes from the game's seeded source, so --seed repeats it.
    seed_ = static_cast<std::uint64_t>(engine().random().rangeInclusive(1, INT_MAX));
    // The fighters must exist before the characterStart calls below, whose handler looks them up
    // through controls().
    buildFighters();
    gameObject().addComponent<BattleEffects>();
    bout_ = std::make_unique<Bout>(s, stats, seed_);
    wireBout();
    // The constructor already began round 1 with the default start; run the
    // game's character start over it now that it is plugged in.
    for (int p = 0; p < 2; ++p) bout_->characterStart(p, bout_->fighter(p));
    syncFighters();
    fw.attach(this);
    // Round 1 began inside the Bout constructor, before wireBout had set this event, so it is
    // announced by hand once the framework knows this controller.
    if (bout_->events.roundBegins) bout_->events.roundBegins(1);
}

void BattleController::onDestroy() { framework().detach(this); }

void BattleController::buildFighters() {
    auto& fw = framework();
    for (int p = 1; p <= 2; ++p) {
        auto& object = world().create(p == 1 ? "Player1" : "Player2", &gameObject());
        auto& c = object.addComponent<ControlsScript>();
        c.player = p;
        auto record = fw.player(p);
        // A player with no chosen record falls back to the first configured character, or to a
        // default CharacterInfo if there are none.
        if (!record && !fw.config.characters.empty()) record = fw.config.characters.front();
        // Each fighter gets its own copy, so two players with the same character don't share one
        // object.
        c.character = record ? std::make_shared<CharacterInfo>(*record) : std::make_shared<CharacterInfo>();
        // Without a model the fighter still gets its controls and takes part in the bout.
        if (auto* model = world().instantiate(c.character->modelPath, &object)) {
            c.model = model->ref();
            auto* animator = model->getComponent<animation::Animator>();
            if (!animator) animator = &model->addComponent<animation::Animator>();
            animator->controller = engine().resources().load<animation::AnimatorController>(c.character->fightController);
            animator->avatar = c.character->avatar;
            if (!animator->controller)
                engine().log().warning("No fight animations at " + c.character->fightController + " for " +
                                       c.character->characterName);
        }
        controls_[static_cast<std::size_t>(p - 1)] = c.ref<ControlsScript>();
    }
}

// Fills the bout's hooks. Handlers set on the framework replace the default round and game
// endings, while its on... callbacks are only told what happened.
void BattleController::wireBout() {
    Bout& b = *bout_;
    b.roundEndHandler = [this](int loser) {
        auto& fw = framework();
        if (fw.roundEndHandler) fw.roundEndHandler(*this, loser + 1);
        else defaultRoundEnd(loser + 1);
    };
    // The order matters: the default start comes first, carried life then overrides it, and the
    // framework's handler runs last and sees the result.
    b.characterStart = [this](int p, Fighter& f) {
        bout_->defaultCharacterStart(p, f);
        auto& fw = framework();
        // A multi-enemy run: player 1 enters its next game as the last one left it.
        if (auto carried = fw.carriedLife(); carried && p == 0 && bout_->round() == 1)
            f.life = std::min(*carried, f.stats.maxLife);
        if (auto* c = controls(p + 1); c && fw.characterStartHandler) fw.characterStartHandler(*c);
    };
    b.gameEndHandler = [this](int winner, int loser) {
        auto& fw = framework();
        auto* w = controls(winner + 1);
        auto* l = controls(loser + 1);
        engine().log().info(w ? "Fighting framework: game over, player " + std::to_string(winner + 1) + " (" +
                                    w->character->characterName + ") wins"
                              : std::string("Fighting framework: game over, a draw"));
        // The result is announced before the ending below is chosen, so listeners hear of it
        // before any screen change starts.
        if (w && l) {
            if (fw.onGameEnds) fw.onGameEnds(*w, *l);
        } else if (fw.onGameDrawn) {
            fw.onGameDrawn();
        }
        if (fw.gameEndHandler) fw.gameEndHandler(*this, winner + 1, loser + 1);
        else defaultGameEnd(winner + 1, loser + 1);
    };
    b.events.roundBegins = [this](int round) {
        playSound(framework().config.roundBellSound);
        if (auto* gui = BattleGUI::instance()) gui->showRound(round);
        if (auto& f = framework().onRoundBegins) f(round);
    };
    b.events.fightBegins = [] {
        if (auto* gui = BattleGUI::instance()) gui->showAlert("FIGHT!", 0.9f);
    };
    b.events.roundEnds = [this](int winner, int loser) {
        auto* gui = BattleGUI::instance();
        // Leave before the lookups below, since a draw has no valid fighter index.
        if (winner < 0) {
            engine().log().info("Fighting framework: round " + std::to_string(bout_->round()) + " drawn");
            if (gui) gui->showAlert("DRAW", 2.0f);
            return;
        }
        // A loser who is still alive lost on time, which picks the bell and "TIME UP" instead.
        const bool ko = bout_->fighter(loser).dead;
        playSound(ko ? framework().config.knockOutSound : framework().config.roundBellSound);
        if (gui) gui->showAlert(ko ? "K.O." : "TIME UP", 2.0f);
        auto* w = controls(winner + 1);
        auto* l = controls(loser + 1);
        engine().log().info("Fighting framework: round " + std::to_string(bout_->round()) + " to player " +
                            std::to_string(winner + 1) + (w ? " (" + w->character->characterName + ")" : "") +
                            (ko ? " by K.O." : " on time"));
        if (w && l && framework().onRoundEnds) framework().onRoundEnds(*w, *l);
    };
    b.events.lifeChanged = [this](int p, float life) {
        if (auto& f = framework().onLifeChanged) f(p + 1, life);
    };
    b.events.hit = [this](const HitReport& hit) {
        const bool kick = hit.move == MoveId::FrontKick || hit.move == MoveId::RoundhouseKick ||
                          hit.move == MoveId::LowKick || hit.move == MoveId::JumpKick;
        // A block sounds the same for punches and kicks; only unblocked hits differ, and
        // knockdowns play louder.
        if (hit.blocked) playSound("Sounds/Block", 0.8f);
        else playSound(kick ? "Sounds/Kick" : "Sounds/Punch", hit.knockDown ? 1.0f : 0.8f);
        if (auto* gui = BattleGUI::instance()) gui->onHit(hit);
        if (auto* effects = getComponent<BattleEffects>()) effects->onHit(hit);
        if (auto& f = framework().onHit) f(hit);
    };
}

void BattleController::defaultRoundEnd(int loser) { bout_->defaultRoundEnd(loser - 1); }

// Takes player numbers, so a winner of 0 reaches the bout as -1, a draw.
void BattleController::reportRoundEnd(int winner, int loser) { bout_->reportRoundEnd(winner - 1, loser - 1); }

void BattleController::startNewRoundAfterDelay() { bout_->startNewRoundAfterDelay(); }

void BattleController::endGameAfterDelay(int winner) { bout_->endGameAfterDelay(winner - 1); }

// Switches the whole fighter object, model included. The bout doesn't look at this and keeps
// stepping.
void BattleController::setFightersVisible(bool visible) {
    for (auto& c : controls_)
        if (c) c->gameObject().setActive(visible);
}

void BattleController::defaultGameEnd(int winner, int) {
    auto& fw = framework();
    if (auto* gui = BattleGUI::instance()) {
        auto* w = controls(winner);
        gui->showAlert(w ? w->character->characterName + " WINS" : "DRAW", fw.config.endGameDelay);
    }
    // The fade takes half the configured duration, and the next screen waits for it: with a delay
    // of 2 and a duration of 1, fading starts at 2 seconds and the screen changes at 2.5.
    const float fade = fw.config.gameFadeDuration * 0.5f;
    invoke("FadeOut", std::max(0.0f, fw.config.afterBattleDelay), [this, fade] {
        if (auto* camera = FightCamera::instance()) camera->fadeOut(fade);
        invoke("AfterBattle", fade, [this] {
            auto& f = framework();
            if (f.gameMode() == GameMode::MultiEnemyMode) f.goToMainMenu();
            else f.showAfterBattleScreen();
        });
    });
}

// The player must be 1 or 2, as it indexes computers_ directly.
FighterInput BattleController::inputFor(int player) {
    auto& fw = framework();
    auto& computer = computers_[static_cast<std::size_t>(player - 1)];
    if (fw.isCPU(player)) {
        const Difficulty d = fw.difficultyFor(player);
        // The computer player is kept between steps and rebuilt only when the difficulty changes.
        // Its seed differs per player yet repeats with the bout's: 5 gives 21 and 22.
        if (!computer || computer->difficulty() != d)
            computer.emplace(d, seed_ * 4 + static_cast<std::uint64_t>(player));
        return computer->think(*bout_, player - 1);
    }
    // Dropped under human control, so a later switch back to the computer starts afresh from its
    // seed.
    computer.reset();
    // One human: player 1. A second human would need a second pad; none here.
    return player == 1 ? humanInput() : FighterInput{};
}

void BattleController::fixedUpdate() {
    if (!bout_ || bout_->gameOver()) {
        if (bout_) bout_->step({FighterInput{}, FighterInput{}});  // outro and falls keep moving
        syncFighters();
        return;
    }
    // Both inputs are gathered before the step, so two computer players judge the same state.
    bout_->step({inputFor(1), inputFor(2)});
    syncFighters();
}

void BattleController::syncFighters() {
    for (auto& c : controls_)
        if (c) c->syncRecord();
}

void BattleController::update() {
    for (auto& c : controls_)
        if (c) c->syncModel(kFloorY);
    // Escape, P or the pad's Start pause a running bout (B reads as Escape).
    auto* input = engine().findService<input::Input>();
    auto& fw = framework();
    const bool pausePressed = input && (input->keyPressedThisFrame(SDLK_ESCAPE) || input->keyPressedThisFrame(SDLK_p) ||
                                        input->gamepadButtonPressedThisFrame(SDL_CONTROLLER_BUTTON_START));
    // Once the game is over the pause keys do nothing here. Before that, the same press pauses and
    // resumes.
    if (!pausePressed || !bout_ || bout_->gameOver()) return;
    fw.pauseGame(!fw.isPaused());
}

// The audio source is added on the first sound and reused afterwards. A clip that doesn't load is
// skipped silently.
void BattleController::playSound(const std::string& path, float volume) {
    if (!framework().soundFX() || path.empty()) return;
    auto* source = getComponent<audio::AudioSource>();
    if (!source) {
        source = &gameObject().addComponent<audio::AudioSource>();
        source->playOnAwake = false;
    }
    if (auto clip = engine().resources().load<audio::AudioClip>(path)) source->playOneShot(clip, volume);
}

// Needs the bout made in awake. Syncing at once updates the records without waiting for the next
// fixed step.
void BattleController::knockOut(int player) {
    if (player != 1 && player != 2) return;
    bout_->knockOut(player - 1);
    syncFighters();
}

void BattleController::fillGauge(int player) {
    if (player != 1 && player != 2) return;
    bout_->setGauge(player - 1, bout_->fighter(player - 1).stats.maxGauge);
    syncFighters();
}

}  // namespace fighting
