/*
 * Turns the state of the running battle into sound. Once a frame update() advances the bell's
 * volume dip, then compares the pause flag, round and phase with those remembered from the frame
 * before, and a change starts or stops a source. Bells and death cries are one-shots on the
 * manager's own source, while the crowd, cheering and heartbeat have sources of their own. Playing
 * the bell also lowers the crowd and cheering volumes for a while, then brings them back to the
 * values saved when the dip began.
 */
#include "presentation/SoundEffectManager.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Inspector.h"
#include "platform/engine/Random.h"
#include "platform/engine/World.h"
#include "platform/fighting/BattleController.h"
#include "platform/fighting/Bout.h"
#include "platform/fighting/Framework.h"
#include "presentation/BackgroundMusicController.h"
#include "state/ControllerScript.h"

engine::Ref<SoundEffectManager> SoundEffectManager::mInstance;

bool SoundEffectManager::soundOn() { return ControllerScript::isSoundOn(); }

void SoundEffectManager::awake() {
    if (mInstance && mInstance.get() != this) {
        engine().log().info("DESTROY");
        world().destroy(&gameObject());
        return;
    }
    mInstance = ref<SoundEffectManager>();
    // This source carries the one-shots, the bell and the death cries; one already on the object
    // is used as it is.
    if (!gameObject().getComponent<audio::AudioSource>()) {
        auto& s = gameObject().addComponent<audio::AudioSource>();
        s.playOnAwake = false;
    }
    // The bell and the knock-out cries are ours: the framework keeps to the hits.
    if (auto* fw = engine().findService<fighting::Framework>()) {
        fw->config.roundBellSound.clear();
        fw->config.knockOutSound.clear();
    }
}

void SoundEffectManager::start() {
    if (auto* music = BackgroundMusicController::instance()) music->stop();
    playCrowdSoundBG();
}

void SoundEffectManager::onDestroy() {
    // A duplicate that removed itself in awake() also ends up here, and must not clear the
    // reference to the live manager.
    if (mInstance.get() == this) mInstance.reset();
}

audio::AudioSource* SoundEffectManager::oneShots() const { return gameObject().getComponent<audio::AudioSource>(); }

void SoundEffectManager::playCrowdSoundBG() {
    if (soundOn() && crowdSoundBG) crowdSoundBG->play();
}

void SoundEffectManager::stopCrowdSoundBG() {
    if (crowdSoundBG) crowdSoundBG->stop();
}

void SoundEffectManager::playBellSoundClip() {
    if (!soundOn() || !bellSoundClip || !oneShots()) return;
    const bool cheering = crowdCheeringVictory && crowdCheeringVictory->isPlaying();
    const float lead = cheering ? kBellLeadOverCheering : 0.0f;
    duckUnderBell(lead);
    // Sources, clip and switch are looked up again when the bell strikes, since any of them may
    // have changed during the lead.
    const auto strike = [this] {
        if (auto* s = oneShots(); s && soundOn() && bellSoundClip) s->playOneShot(bellSoundClip);
    };
    if (lead > 0.0f) invoke("Bell", lead, strike);
    else strike();
}

// Starts the dip, or extends one under way. From rest with no lead the hold ends at 0.08 + 0.9 =
// 0.98 s and the volumes are back at 1.58 s; a lead of 0.3 s moves both 0.3 s later. A bell during
// the release sets the clock back to 0.08, so the gain drops straight to 0.3, while one during the
// attack lets the fade down go on.
void SoundEffectManager::duckUnderBell(float lead) {
    if (duckTime_ < 0.0f) {  // a bell during a duck keeps the volumes from before the first
        crowdVolume_ = crowdSoundBG ? crowdSoundBG->volume : 1.0f;
        cheeringVolume_ = crowdCheeringVictory ? crowdCheeringVictory->volume : 1.0f;
        duckTime_ = 0.0f;
    } else {
        // Already down: stay down; the hold runs on from this bell.
        duckTime_ = std::min(duckTime_, kBellDuckAttack);
    }
    duckHoldEnd_ = std::max(kBellDuckAttack, duckTime_) + lead + kBellDuckHold;
    // A step of zero applies the gain at once instead of at the next update().
    followDuck(0.0f);
}

// Piecewise linear over the dip's clock: 1 down to 0.3 in the attack, flat in the hold, back up to
// 1 in the release. Halfway through the attack, at 0.04 s, it gives 1 - 0.7 * 0.5 = 0.65, and the
// same halfway through the release.
float SoundEffectManager::crowdGain() const {
    if (duckTime_ < 0.0f) return 1.0f;
    if (duckTime_ < kBellDuckAttack) return 1.0f + (kBellDuckGain - 1.0f) * (duckTime_ / kBellDuckAttack);
    if (duckTime_ <= duckHoldEnd_) return kBellDuckGain;
    const float t = std::min(1.0f, (duckTime_ - duckHoldEnd_) / kBellDuckRelease);
    return kBellDuckGain + (1.0f - kBellDuckGain) * t;
}

void SoundEffectManager::followDuck(float dt) {
    if (duckTime_ < 0.0f) return;
    duckTime_ += dt;
    // The last step writes the saved volumes back in full before the clock is marked idle. Until
    // then each step sets the volumes from the saved ones, so a volume set elsewhere during a dip
    // is overwritten.
    const bool over = duckTime_ >= duckHoldEnd_ + kBellDuckRelease;
    const float gain = over ? 1.0f : crowdGain();
    if (crowdSoundBG) crowdSoundBG->volume = crowdVolume_ * gain;
    if (crowdCheeringVictory) crowdCheeringVictory->volume = cheeringVolume_ * gain;
    if (over) duckTime_ = -1.0f;
}

void SoundEffectManager::playCrowdCheeringVictory() {
    if (soundOn() && crowdCheeringVictory) crowdCheeringVictory->play();
}

void SoundEffectManager::playCrowdCheeringSound() { playCrowdCheeringVictory(); }

void SoundEffectManager::playHeartBeatSound() {
    if (soundOn() && heartBeatSound) heartBeatSound->play();
}

void SoundEffectManager::stopHeartBeatSound() {
    if (soundOn() && heartBeatSound) heartBeatSound->stop();
}

int SoundEffectManager::pickDeathClip() {
    const int n = static_cast<int>(deathSoundClip.size());
    if (n == 0) return -1;
    // The last clip of the list is never drawn; a list of one still has its one.
    if (n == 1) return 0;
    return engine().random().rangeInclusive(0, n - 2);
}

void SoundEffectManager::playPlayerDeathSound() {
    if (!soundOn()) return;
    // The crowd cheers even when the list holds no death clip.
    playCrowdCheeringSound();
    const int i = pickDeathClip();
    if (i < 0) return;
    if (auto* s = oneShots(); s && deathSoundClip[static_cast<std::size_t>(i)])
        s->playOneShot(deathSoundClip[static_cast<std::size_t>(i)]);
}

void SoundEffectManager::onEnable() {
    auto* fw = engine().findService<fighting::Framework>();
    // battle_ is null until update() has followed a battle, so the first enabling leaves the
    // opening sounds to start().
    if (battle_ && fw && fw->battle()) followPause(fw->isPaused());
}

void SoundEffectManager::update() {
    // The bell's duck runs on the wall clock: a pause does not hold it down.
    followDuck(engine().time().unscaledDeltaTime());
    auto* fw = engine().findService<fighting::Framework>();
    auto* battle = fw ? fw->battle() : nullptr;
    if (!battle) return;
    // Acts only when the flag changes; otherwise the crowd would be started again every frame.
    if (fw->isPaused() != paused_) followPause(fw->isPaused());
    if (!paused_) followBattle(*battle);
}

// The heartbeat is stopped here but not resumed: followBattle() starts it again on the next frame
// if the player's life is still low.
void SoundEffectManager::followPause(bool paused) {
    paused_ = paused;
    auto* music = BackgroundMusicController::instance();
    if (paused) {
        stopCrowdSoundBG();
        stopHeartBeatSound();
        if (music) music->play();
    } else {
        if (music) music->stop();
        playCrowdSoundBG();
    }
}

void SoundEffectManager::followBattle(fighting::BattleController& battle) {
    using Phase = fighting::Bout::Phase;
    const auto& bout = battle.bout();
    if (&battle != battle_) {  // the endless mode's next game, or the same bout again
        // Forget the old battle entirely, so that its last phase is not taken for a phase this one
        // has just left.
        battle_ = &battle;
        round_ = 0;
        phase_ = -1;
        cheeredVictory_ = false;
    }
    const Phase phase = bout.phase();
    // The intro lasts more than one look, so the remembered round keeps the bell to one ring per
    // round.
    if (phase == Phase::Intro && bout.round() != round_) {
        round_ = bout.round();
        playBellSoundClip();
    }
    // True only on the first look after the fight phase ends, because phase_ is updated further
    // down, after this test.
    if (phase_ == static_cast<int>(Phase::Fight) && phase != Phase::Fight) {
        const bool knockOut = bout.fighter(0).dead || bout.fighter(1).dead;
        if (knockOut) playPlayerDeathSound();
        else playBellSoundClip();
    }
    if (phase == Phase::GameOver && bout.winner() == 0 && !cheeredVictory_) {
        cheeredVictory_ = true;
        // A knock-out that won the game may have set the crowd cheering already; that cheer is
        // left to run.
        if (!crowdCheeringVictory || !crowdCheeringVictory->isPlaying()) playCrowdCheeringVictory();
    }
    phase_ = static_cast<int>(phase);

    // The player's own heart, while the player's fighter hangs on by a thread.
    const auto& player = bout.fighter(0);
    // The limit itself counts: with a maximum life of 1000 the heart beats from 250 down to just
    // above 0.
    const bool close = phase == Phase::Fight && !player.dead && player.life > 0.0f &&
                       player.life <= kHeartBeatLife * player.stats.maxLife;
    const bool beating = heartBeatSound && heartBeatSound->isPlaying();
    // With the sound switch off the play call does nothing, so it is tried again each frame and
    // the heart starts once the switch is on.
    if (close && !beating) playHeartBeatSound();
    else if (!close && beating) stopHeartBeatSound();
}

void SoundEffectManager::resetRunState() { mInstance.reset(); }

void SoundEffectManager::registerFields(engine::Inspector& in) {
    using engine::Inspector;
    // Takes a pointer to the member, not a source, so each read looks up the current manager and
    // gives false when there is none.
    auto playing = [](engine::Ref<audio::AudioSource> SoundEffectManager::*source) {
        return [source] {
            auto* m = mInstance.get();
            auto* s = m ? (m->*source).get() : nullptr;
            return Inspector::of(s != nullptr && s->isPlaying());
        };
    };
    in.add("SoundEffectManager.crowd", playing(&SoundEffectManager::crowdSoundBG));
    in.add("SoundEffectManager.cheering", playing(&SoundEffectManager::crowdCheeringVictory));
    in.add("SoundEffectManager.heartbeat", playing(&SoundEffectManager::heartBeatSound));
    in.add("SoundEffectManager.crowdGain", [] {
        auto* m = mInstance.get();
        return Inspector::of(m ? m->crowdGain() : 1.0f);
    });
}
