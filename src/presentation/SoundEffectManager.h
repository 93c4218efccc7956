#pragma once
// The sounds of a bout around the fighters' own hits: the crowd murmuring
// under the whole bout, its cheering, the player's heartbeat when the
// player's fighter is nearly spent, the round bell and the cries of a fighter
// knocked out. One manager per bout; it goes with the bout.
//
// Every play obeys the game's sound switch; stopping the crowd works with the
// switch off too, stopping the heartbeat only with it on.
//
// The manager follows the live battle itself: the bell opens each round and
// closes one that ran out of time, a knock-out plays the death sound, a won
// game the victory cheer, and the pause menu swaps the crowd for the menu
// music and back.
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace audio { class AudioSource; }
namespace engine { class Inspector; }
namespace fighting { class BattleController; }

class SoundEffectManager : public engine::Component {
    IR_COMPONENT(SoundEffectManager)
public:
    static engine::Ref<SoundEffectManager> mInstance;

    engine::Ref<audio::AudioSource> crowdSoundBG;          // looping ambience
    engine::Ref<audio::AudioSource> crowdCheeringVictory;  // the crowd erupting
    engine::Ref<audio::AudioSource> heartBeatSound;        // looping heartbeat
    std::shared_ptr<audio::AudioClip> bellSoundClip;
    std::vector<std::shared_ptr<audio::AudioClip>> deathSoundClip;

    // The player's fighter at this share of its life or less (and still up)
    // hears its heart.
    static constexpr float kHeartBeatLife = 0.25f;
    // Under the bell the crowd and its cheering step back so that the bell
    // stands out: down to this share of their volume (about -10 dB) over the
    // attack, held while the bell strikes, then back up over the release.
    // Over a cheering crowd (the bell after a knock-out) the bell waits for
    // the dip, so it rings into a hush rather than into the roar.
    static constexpr float kBellDuckGain = 0.3f;
    static constexpr float kBellDuckAttack = 0.08f;
    static constexpr float kBellLeadOverCheering = 0.3f;
    static constexpr float kBellDuckHold = 0.9f;
    static constexpr float kBellDuckRelease = 0.6f;
    // The share of their volume the crowd and the cheering play at now.
    float crowdGain() const;

    void playCrowdSoundBG();
    void stopCrowdSoundBG();
    void playBellSoundClip();
    void playCrowdCheeringVictory();
    void playCrowdCheeringSound();
    void playHeartBeatSound();
    void stopHeartBeatSound();
    void playPlayerDeathSound();
    // The death clip playPlayerDeathSound picks: drawn from all but the last
    // of the list (the first of two, always); the only one of a list of one;
    // -1 for an empty list.
    int pickDeathClip();

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;
    // The pause hides the bout's interface, and this manager with it: shown
    // again, it picks up the sounds of the state the bout is in.
    void onEnable() override;

    static void resetRunState();
    // "SoundEffectManager.crowd", ".cheering", ".heartbeat" (each true while
    // it sounds) for scripts.
    static void registerFields(engine::Inspector& inspector);

private:
    static bool soundOn();
    audio::AudioSource* oneShots() const;
    void followBattle(fighting::BattleController& battle);
    void followPause(bool paused);
    void duckUnderBell(float lead);
    void followDuck(float dt);

    // What the battle looked like last frame.
    const fighting::BattleController* battle_ = nullptr;
    int round_ = 0;
    int phase_ = -1;
    bool paused_ = false;
    bool cheeredVictory_ = false;
    // The bell's duck: time since it started (< 0 when none) and the volumes
    // the crowd and the cheering had before it.
    float duckTime_ = -1.0f;
    float duckHoldEnd_ = 0.0f;  // when, on that clock, the release begins
    float crowdVolume_ = 1.0f;
    float cheeringVolume_ = 1.0f;
};
