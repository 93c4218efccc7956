#pragma once
// The engine's audio service: engine.service<audio::AudioSystem>().
//
// It starts as a silent device: nothing reaches SDL, but every play is
// recorded and voices keep honest "is it still playing" answers by the
// engine's unscaled clock, so headless runs and tests behave as if sound were
// on. openDevice() brings up SDL_mixer for windowed and offscreen runs; if
// that fails the warning is logged and the system stays silent.
//
// Muting (the sound and music switches, or a muted source) does not stop
// anything: voices still start, run their length and loop, they just make no
// sound, and their records say audible = false. Turning sound back on brings
// back whatever is still going (the crowd, the music) mid-stream.
//
// Effects and music go to separate groups: one music voice at a time on a
// mixer channel of its own, with its own switch and volume.
#include <array>
#include <atomic>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioClip.h"

struct Mix_Chunk;

namespace engine { class Engine; }

namespace audio {

// A started sound, good until it ends; 0 is "none".
using VoiceId = std::uint32_t;

// One play, as the device was asked for it.
struct PlayRecord {
    std::string clip;    // the clip's name (its resource path)
    std::string source;  // the object that played it; "" for the system itself
    double time = 0.0;   // engine unscaled time at the start
    bool loop = false;
    float volume = 1.0f; // the voice's own volume, before master and music volume
    bool music = false;
    bool audible = true; // false when muted at the start
};

struct VoiceOptions {
    float volume = 1.0f;
    bool loop = false;
    bool music = false;   // the music group: replaces the music that was playing
    bool muted = false;   // a muted source: runs, but silently
    std::string source;
};

class AudioSystem {
public:
    static constexpr int kChannelSlots = 256;  // the most mixer channels a busy moment may open

    // A channel's pause and resume ramp, shared with the device's thread.
    struct ChannelRamp {
        std::atomic<float> gain{1.0f};        // written by the device's thread while the ramp runs
        std::atomic<bool> down{false};        // paused or pausing
        std::atomic<bool> registered{false};  // the ramp's effect is on the channel
        int channel = -1;
    };
    explicit AudioSystem(engine::Engine& engine);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // SDL_mixer at 44100 Hz stereo. Voices already running carry on silently.
    bool openDevice();
    void closeDevice();
    bool deviceOpen() const { return deviceOpen_; }

    // The mix's last stage, on the device's thread: every voice is mixed a
    // fixed headroom below full scale, then brought back up through a peak
    // limiter, so a pile-up of hits, cries, the bell and the crowd rounds off
    // instead of clipping. On unless IRONRING_RAW_MIX=1 (for comparing
    // recordings of the mix with and without it) or the device took a
    // format other than 16-bit stereo.
    bool limiterOn() const { return limiter_; }
    // Frames the device has mixed since it opened (its output's position).
    std::uint64_t mixedFrames() const { return mixedFrames_.load(std::memory_order_relaxed); }
    // Writes one line per sound that reaches the device: the output frame it
    // starts at, the clip, the source, the voice's volume, loop and music
    // flags, tab separated. For recordings of the game's sound.
    bool logPlaysTo(const std::string& file);
    // Clips the main thread had to convert for the device itself because no
    // worker had prepared them (short clips made on the spot, tests).
    std::size_t mainThreadConversions() const { return mainThreadConversions_; }

    // The sound switch: everything, effects and music.
    void setMuted(bool muted);
    bool muted() const { return muted_; }
    // The music switch: the music group only.
    void setMusicMuted(bool muted);
    bool musicMuted() const { return musicMuted_; }
    void setMasterVolume(float volume);
    float masterVolume() const { return masterVolume_; }
    void setMusicVolume(float volume);
    float musicVolume() const { return musicVolume_; }

    // Voices.
    VoiceId play(const std::shared_ptr<AudioClip>& clip, const VoiceOptions& options = {});
    void stop(VoiceId voice);
    void pause(VoiceId voice);
    void resume(VoiceId voice);
    void setVolume(VoiceId voice, float volume);
    void setVoiceMuted(VoiceId voice, bool muted);
    // True from the start until the clip has run out (never, for a loop) or
    // the voice is stopped; false while paused.
    bool isPlaying(VoiceId voice) const;
    bool isPaused(VoiceId voice) const;

    // Music: one at a time; a new piece replaces the old.
    VoiceId playMusic(const std::shared_ptr<AudioClip>& clip, float volume = 1.0f, bool loop = true);
    void stopMusic();
    VoiceId musicVoice() const { return musicVoice_; }
    // The application went to the background (or came back): hold everything.
    void setAppPaused(bool paused);

    // What tests and the automation driver look at. The history keeps the
    // most recent plays only (a long session would otherwise grow it forever).
    static constexpr std::size_t kHistoryLimit = 4096;
    const std::vector<PlayRecord>& history() const { return history_; }
    void clearHistory() { history_.clear(); }
    std::vector<std::string> playingClips() const;  // names of the voices playing now
    bool isClipPlaying(const std::string& clipName) const;
    std::size_t playingCount() const;
    // How loud a voice comes out after every volume and switch, 0..1.
    float effectiveVolume(VoiceId voice) const;

    // A pending clip has been filled in: voices waiting on it begin now.
    // A voice on a pending clip counts as playing while it waits.
    void clipArrived(const AudioClip& clip);

    // Retires voices that have ended and frees device copies of clips no
    // one holds. Every play does this first; calling it more is harmless.
    void update();

private:
    struct Voice {
        std::shared_ptr<AudioClip> clip;
        VoiceOptions options;
        double startedAt = 0.0;  // unscaled time, shifted forward by pauses
        double pausedAt = 0.0;
        bool paused = false;
        bool waiting = false;    // its clip is not made yet: it begins when it is
        int channel = -1;        // mixer channel while the device is open
    };
    double now() const;
    const Voice* find(VoiceId id) const;
    Voice* find(VoiceId id);
    bool runningSilently(const Voice& v) const;
    bool channelStillOurs(VoiceId id, const Voice& v) const;
    float volumeOf(const Voice& v) const;
    void applyVolume(const Voice& v) const;
    void applyAllVolumes() const;
    void startOnDevice(VoiceId id, Voice& v);
    void releaseChannel(Voice& v);
    void fadeOutAndHalt(int channel);
    void rampChannel(int channel, bool down);
    Mix_Chunk* chunkFor(const std::shared_ptr<AudioClip>& clip);
    void freeChunks();
    static void postMix(void* self, std::uint8_t* stream, int bytes);
    void limit(std::int16_t* samples, std::size_t count);

    engine::Engine& engine_;
    bool deviceOpen_ = false;
    bool muted_ = false, musicMuted_ = false, appPaused_ = false;
    float masterVolume_ = 1.0f, musicVolume_ = 1.0f;
    VoiceId nextId_ = 1;
    VoiceId musicVoice_ = 0;
    std::unordered_map<VoiceId, Voice> voices_;
    std::vector<VoiceId> channelOwner_;  // by mixer channel; 0 = free
    std::array<ChannelRamp, kChannelSlots> ramps_{};  // fixed: the mixer's effects point into it
    struct Converted {
        std::weak_ptr<AudioClip> clip;
        Mix_Chunk* chunk = nullptr;
        std::shared_ptr<const AudioClip::DeviceSamples> samples;  // what the chunk plays from, if not its own copy
    };
    bool directFormat_ = false;  // the device plays 16-bit stereo at the clips' rate
    bool limiter_ = false;
    float limiterGain_ = 1.0f;   // device thread only
    std::atomic<std::uint64_t> mixedFrames_{0};
    std::ofstream playLog_;
    std::size_t mainThreadConversions_ = 0;
    std::unordered_map<const AudioClip*, Converted> chunks_;
    std::vector<PlayRecord> history_;
};

}  // namespace audio
