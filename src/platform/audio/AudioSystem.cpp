#include "platform/audio/AudioSystem.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/audio/GainRamp.h"
#include "platform/engine/Engine.h"

namespace audio {

namespace {

constexpr int kMusicChannel = 0;     // reserved: effects never land on it
constexpr int kStartChannels = 32;
constexpr int kMaxChannels = AudioSystem::kChannelSlots;
// A sound stopped early ramps down over 20 ms, sample by sample (SDL_mixer's
// own fade steps its volume once per device buffer, itself a click), then
// the channel is let go a little after.
constexpr int kStopHaltMs = 60;

struct StopRamp {
    float gain = 1.0f;
};

void rampDown(int, void* stream, int bytes, void* data) {
    auto* ramp = static_cast<StopRamp*>(data);
    ramp->gain = rampStereo16(static_cast<Sint16*>(stream), bytes / 4, ramp->gain, 0.0f);
}

void rampDone(int, void* data) { delete static_cast<StopRamp*>(data); }

// Pausing and resuming ramp the same way, through one effect per sound on
// its channel that stays until the sound ends: the main thread only turns
// its direction, so a resume halfway down a pause turns back from where the
// sound is. Down at silence the ramp pauses the channel itself (on the
// device's thread, inside the mix, where SDL's audio lock is already held;
// a resume's Mix_Resume waits for that mix to end); up at full level it
// passes the sound untouched.
void pauseRamp(int, void* stream, int bytes, void* data) {
    auto* ramp = static_cast<AudioSystem::ChannelRamp*>(data);
    const bool down = ramp->down.load(std::memory_order_acquire);
    const float gain = rampStereo16(static_cast<Sint16*>(stream), bytes / 4, ramp->gain.load(std::memory_order_relaxed),
                                    down ? 0.0f : 1.0f);
    ramp->gain.store(gain, std::memory_order_relaxed);
    if (down && gain <= 0.0f) Mix_Pause(ramp->channel);
}

void pauseRampDone(int, void* data) {
    static_cast<AudioSystem::ChannelRamp*>(data)->registered.store(false, std::memory_order_release);
}

// A clip as a 16-bit WAV in memory: SDL_mixer's own loader then converts it
// to whatever format the device actually opened with.
std::vector<Uint8> wavBytes(const AudioClip& clip) {
    const auto& samples = clip.samples();
    const Uint32 dataBytes = static_cast<Uint32>(samples.size() * 2);
    const Uint32 channels = static_cast<Uint32>(clip.channels());
    const Uint32 rate = static_cast<Uint32>(clip.sampleRate());
    std::vector<Uint8> out;
    out.reserve(44 + dataBytes);
    auto text = [&out](const char* s) { out.insert(out.end(), s, s + 4); };
    auto u32 = [&out](Uint32 v) { for (int i = 0; i < 4; ++i) out.push_back(static_cast<Uint8>(v >> (8 * i))); };
    auto u16 = [&out](Uint32 v) { for (int i = 0; i < 2; ++i) out.push_back(static_cast<Uint8>(v >> (8 * i))); };
    text("RIFF"); u32(36 + dataBytes); text("WAVE");
    text("fmt "); u32(16); u16(1); u16(channels); u32(rate); u32(rate * channels * 2); u16(channels * 2); u16(16);
    text("data"); u32(dataBytes);
    for (float s : samples) {
        const float clamped = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
        u16(static_cast<Uint16>(static_cast<Sint16>(std::lround(clamped * 32767.0f))));
    }
    return out;
}

int mixerVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

// Voices mix 6 dB under full scale; the limiter makes the level up again and
// only turns down what would go over its ceiling. Its gain drops at once on a
// peak (nothing gets through over the ceiling) and recovers over about a
// fifth of a second, slow enough not to pump with the crowd's noise.
constexpr float kHeadroom = 0.5f;
constexpr float kMakeUp = 1.0f / kHeadroom;
constexpr float kCeiling = 0.93f * 32767.0f;
constexpr float kRelease = 1.0f / (0.2f * static_cast<float>(AudioClip::kSampleRate));

bool rawMixAsked() {
    const char* v = std::getenv("IRONRING_RAW_MIX");
    return v && *v && std::strcmp(v, "0") != 0;
}

}  // namespace

// No frame hook: nothing here needs a tick (ended voices are swept on the
// next play), so a service created from inside another hook is safe too.
AudioSystem::AudioSystem(engine::Engine& engine) : engine_(engine) {}

AudioSystem::~AudioSystem() { closeDevice(); }

// ---- the device ------------------------------------------------------------

bool AudioSystem::openDevice() {
    if (deviceOpen_) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine_.log().warning(std::string("No audio device, playing silently: ") + SDL_GetError());
        return false;
    }
    if (Mix_OpenAudio(AudioClip::kSampleRate, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        engine_.log().warning(std::string("Could not open the audio device, playing silently: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    deviceOpen_ = true;
    int rate = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    directFormat_ = rate == AudioClip::kSampleRate && format == AUDIO_S16SYS && channels == 2;
    limiter_ = directFormat_ && !rawMixAsked();
    limiterGain_ = 1.0f;
    mixedFrames_.store(0);
    Mix_SetPostMix(&AudioSystem::postMix, this);
    Mix_AllocateChannels(kStartChannels);
    Mix_ReserveChannels(1);
    channelOwner_.assign(kStartChannels, 0);
    applyAllVolumes();
    if (appPaused_) Mix_Pause(-1);
    engine_.log().info("Audio device open: " + std::to_string(rate) + " Hz, " + std::to_string(channels) + " channels" +
                       (limiter_ ? ", limiter on" : ", limiter off"));
    return true;
}

void AudioSystem::closeDevice() {
    if (!deviceOpen_) return;
    Mix_HaltChannel(-1);
    Mix_SetPostMix(nullptr, nullptr);
    // Voices carry on by the clock, silently, exactly as if there had never been a device.
    for (auto& [id, v] : voices_) v.channel = -1;
    channelOwner_.clear();
    freeChunks();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    deviceOpen_ = false;
}

Mix_Chunk* AudioSystem::chunkFor(const std::shared_ptr<AudioClip>& clip) {
    auto it = chunks_.find(clip.get());
    if (it != chunks_.end()) {
        if (it->second.clip.lock() == clip) return it->second.chunk;
        Mix_FreeChunk(it->second.chunk);  // an old clip that happened to live at the same address
        chunks_.erase(it);
    }
    if (directFormat_) {
        // The device plays the clip's own 16-bit copy, made on the sound
        // worker for every clip it makes; only a clip made elsewhere is
        // converted here.
        if (!clip->deviceSamples()) {
            clip->prepareForDevice();
            ++mainThreadConversions_;
        }
        auto samples = clip->deviceSamples();
        if (!samples || samples->empty()) return nullptr;
        Mix_Chunk* chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(const_cast<std::int16_t*>(samples->data())),
                                             static_cast<Uint32>(samples->size() * sizeof(std::int16_t)));
        if (!chunk) {
            engine_.log().warning("Could not prepare " + clip->name() + " for the audio device: " + Mix_GetError());
            return nullptr;
        }
        chunks_[clip.get()] = {clip, chunk, std::move(samples)};
        return chunk;
    }
    ++mainThreadConversions_;
    const auto bytes = wavBytes(*clip);
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    if (!chunk) {
        engine_.log().warning("Could not prepare " + clip->name() + " for the audio device: " + Mix_GetError());
        return nullptr;
    }
    chunks_[clip.get()] = {clip, chunk, nullptr};
    return chunk;
}

void AudioSystem::postMix(void* self, std::uint8_t* stream, int bytes) {
    auto* sys = static_cast<AudioSystem*>(self);
    if (bytes <= 0) return;
    if (sys->directFormat_) {
        const std::size_t count = static_cast<std::size_t>(bytes) / sizeof(std::int16_t);
        if (sys->limiter_) {
            // Mix_SetPostMix hands a byte buffer in the device's own format.
            std::int16_t* samples = reinterpret_cast<std::int16_t*>(stream);
            sys->limit(samples, count);
        }
        sys->mixedFrames_.fetch_add(count / 2, std::memory_order_relaxed);
    }
}

void AudioSystem::limit(std::int16_t* samples, std::size_t count) {
    float gain = limiterGain_;
    for (std::size_t i = 0; i + 1 < count; i += 2) {
        const float l = samples[i] * kMakeUp;
        const float r = samples[i + 1] * kMakeUp;
        const float peak = std::max(std::fabs(l), std::fabs(r));
        // Recover towards unity, then never let this frame past the ceiling.
        gain += (1.0f - gain) * kRelease;
        if (peak * gain > kCeiling) gain = kCeiling / peak;
        samples[i] = static_cast<std::int16_t>(std::lround(std::clamp(l * gain, -32767.0f, 32767.0f)));
        samples[i + 1] = static_cast<std::int16_t>(std::lround(std::clamp(r * gain, -32767.0f, 32767.0f)));
    }
    limiterGain_ = gain;
}

bool AudioSystem::logPlaysTo(const std::string& file) {
    playLog_.close();
    playLog_.clear();
    playLog_.open(file, std::ios::trunc);
    if (!playLog_) {
        engine_.log().warning("Could not write the sound log " + file);
        return false;
    }
    playLog_ << "frame\tclip\tsource\tvolume\tloop\tmusic\n";
    return true;
}

void AudioSystem::freeChunks() {
    for (auto& [key, c] : chunks_) Mix_FreeChunk(c.chunk);
    chunks_.clear();
}

void AudioSystem::startOnDevice(VoiceId id, Voice& v) {
    Mix_Chunk* chunk = chunkFor(v.clip);
    if (!chunk) return;  // stays on the clock, silently
    const int loops = v.options.loop ? -1 : 0;
    int channel = -1;
    if (v.options.music) {
        channel = Mix_PlayChannel(kMusicChannel, chunk, loops);
    } else {
        channel = Mix_PlayChannel(-1, chunk, loops);
        const int have = static_cast<int>(channelOwner_.size());
        if (channel < 0 && have < kMaxChannels) {  // a busy moment: make room rather than drop the sound
            Mix_AllocateChannels(std::min(have * 2, kMaxChannels));
            channelOwner_.resize(static_cast<std::size_t>(Mix_AllocateChannels(-1)), 0);
            channel = Mix_PlayChannel(-1, chunk, loops);
        }
    }
    if (channel < 0) {
        engine_.log().warning("No free audio channel for " + v.clip->name());
        return;
    }
    v.channel = channel;
    channelOwner_[static_cast<std::size_t>(channel)] = id;
    if (channel < kMaxChannels) {
        // A new sound on the channel begins at full level: its old ramp went with the old sound.
        ramps_[static_cast<std::size_t>(channel)].gain.store(1.0f, std::memory_order_relaxed);
        ramps_[static_cast<std::size_t>(channel)].down.store(false, std::memory_order_release);
    }
    applyVolume(v);
    if (playLog_.is_open()) {
        playLog_ << mixedFrames() << '\t' << v.clip->name() << '\t' << v.options.source << '\t' << volumeOf(v) << '\t'
                 << (v.options.loop ? 1 : 0) << '\t' << (v.options.music ? 1 : 0) << '\n';
        playLog_.flush();
    }
}

void AudioSystem::releaseChannel(Voice& v) {
    if (v.channel < 0) return;
    auto& owner = channelOwner_[static_cast<std::size_t>(v.channel)];
    owner = 0;
    v.channel = -1;
}

bool AudioSystem::channelStillOurs(VoiceId id, const Voice& v) const {
    return v.channel >= 0 && static_cast<std::size_t>(v.channel) < channelOwner_.size() &&
           channelOwner_[static_cast<std::size_t>(v.channel)] == id;
}

// ---- switches and volumes -------------------------------------------------

void AudioSystem::setMuted(bool muted) {
    muted_ = muted;
    applyAllVolumes();
}

void AudioSystem::setMusicMuted(bool muted) {
    musicMuted_ = muted;
    applyAllVolumes();
}

void AudioSystem::setMasterVolume(float volume) {
    masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
    applyAllVolumes();
}

void AudioSystem::setMusicVolume(float volume) {
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    applyAllVolumes();
}

float AudioSystem::volumeOf(const Voice& v) const {
    if (muted_ || v.options.muted || (v.options.music && musicMuted_)) return 0.0f;
    const float group = v.options.music ? musicVolume_ : 1.0f;
    return std::clamp(v.options.volume, 0.0f, 1.0f) * masterVolume_ * group;
}

void AudioSystem::applyVolume(const Voice& v) const {
    if (deviceOpen_ && v.channel >= 0) Mix_Volume(v.channel, mixerVolume(volumeOf(v) * (limiter_ ? kHeadroom : 1.0f)));
}

void AudioSystem::applyAllVolumes() const {
    for (const auto& [id, v] : voices_)
        if (channelStillOurs(id, v)) applyVolume(v);
}

float AudioSystem::effectiveVolume(VoiceId voice) const {
    const Voice* v = find(voice);
    return v ? volumeOf(*v) : 0.0f;
}

// ---- voices ----------------------------------------------------------------

double AudioSystem::now() const { return engine_.time().unscaledTime(); }

const AudioSystem::Voice* AudioSystem::find(VoiceId id) const {
    auto it = voices_.find(id);
    return it == voices_.end() ? nullptr : &it->second;
}

AudioSystem::Voice* AudioSystem::find(VoiceId id) {
    auto it = voices_.find(id);
    return it == voices_.end() ? nullptr : &it->second;
}

VoiceId AudioSystem::play(const std::shared_ptr<AudioClip>& clip, const VoiceOptions& options) {
    if (!clip) return 0;
    update();
    if (options.music) stopMusic();
    const VoiceId id = nextId_++;
    Voice& v = voices_[id];
    v.clip = clip;
    v.options = options;
    v.startedAt = now();
    v.waiting = !clip->ready();
    if (options.music) musicVoice_ = id;
    if (history_.size() >= kHistoryLimit)
        history_.erase(history_.begin(), history_.begin() + static_cast<std::ptrdiff_t>(kHistoryLimit / 2));
    history_.push_back({clip->name(), options.source, v.startedAt, options.loop, options.volume, options.music,
                        volumeOf(v) > 0.0f});
    if (deviceOpen_ && !v.waiting) startOnDevice(id, v);
    return id;
}

void AudioSystem::clipArrived(const AudioClip& clip) {
    const double t = now();
    for (auto& [id, v] : voices_) {
        if (!v.waiting || v.clip.get() != &clip) continue;
        v.waiting = false;
        // It begins now: a pause before this moment held nothing back.
        v.startedAt = t;
        if (v.paused || appPaused_) v.pausedAt = t;
        if (!deviceOpen_) continue;
        startOnDevice(id, v);
        if (v.channel >= 0 && (v.paused || appPaused_)) Mix_Pause(v.channel);
    }
}

VoiceId AudioSystem::playMusic(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) {
    VoiceOptions o;
    o.volume = volume;
    o.loop = loop;
    o.music = true;
    return play(clip, o);
}

void AudioSystem::stopMusic() {
    if (musicVoice_) stop(musicVoice_);
}

void AudioSystem::stop(VoiceId voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    const Voice& v = it->second;
    if (deviceOpen_ && channelStillOurs(voice, v)) {
        // Cut off mid-wave, a sound clicks: it fades out over a few
        // milliseconds instead (the channel stays busy that long, and takes
        // no other sound meanwhile). A held channel would never get there.
        if (v.paused || appPaused_) Mix_HaltChannel(v.channel);
        else fadeOutAndHalt(v.channel);
    }
    releaseChannel(it->second);
    voices_.erase(it);
    if (musicVoice_ == voice) musicVoice_ = 0;
}

void AudioSystem::fadeOutAndHalt(int channel) {
    if (!directFormat_) {
        Mix_HaltChannel(channel);
        return;
    }
    auto* ramp = new StopRamp;
    // The mixer owns the ramp from here: rampDone frees it when the channel ends.
    if (Mix_RegisterEffect(channel, &rampDown, &rampDone, ramp) == 0) {
        delete ramp;
        Mix_HaltChannel(channel);
        return;
    }
    Mix_ExpireChannel(channel, kStopHaltMs);
}

// Pausing ramps the channel down and lets it hold once silent; resuming lets
// it go and ramps it back up. Without the 16-bit stereo device the ramp
// cannot run, and the channel holds and goes at once.
void AudioSystem::rampChannel(int channel, bool down) {
    ChannelRamp* ramp = directFormat_ && channel >= 0 && channel < kMaxChannels
                            ? &ramps_[static_cast<std::size_t>(channel)] : nullptr;
    if (ramp) {
        ramp->channel = channel;
        ramp->down.store(down, std::memory_order_release);
        // The mixer keeps the effect until the sound ends; pauseRampDone marks it gone.
        if (!ramp->registered.exchange(true, std::memory_order_acq_rel) &&
            Mix_RegisterEffect(channel, &pauseRamp, &pauseRampDone, ramp) == 0) {
            ramp->registered.store(false, std::memory_order_release);
            ramp = nullptr;
        }
    }
    if (!down) Mix_Resume(channel);
    else if (!ramp) Mix_Pause(channel);
}

void AudioSystem::pause(VoiceId voice) {
    Voice* v = find(voice);
    if (!v || v->paused || !isPlaying(voice)) return;
    v->paused = true;
    v->pausedAt = now();
    if (deviceOpen_ && channelStillOurs(voice, *v) && !appPaused_) rampChannel(v->channel, true);
}

void AudioSystem::resume(VoiceId voice) {
    Voice* v = find(voice);
    if (!v || !v->paused) return;
    v->paused = false;
    v->startedAt += now() - v->pausedAt;
    if (deviceOpen_ && channelStillOurs(voice, *v) && !appPaused_) rampChannel(v->channel, false);
}

void AudioSystem::setAppPaused(bool paused) {
    if (paused == appPaused_) return;
    appPaused_ = paused;
    if (paused) {
        for (auto& [id, v] : voices_) {
            if (v.paused) continue;
            v.pausedAt = now();
            if (deviceOpen_ && channelStillOurs(id, v)) rampChannel(v.channel, true);
        }
        return;
    }
    for (auto& [id, v] : voices_) {
        if (v.paused) continue;
        v.startedAt += now() - v.pausedAt;
        if (deviceOpen_ && channelStillOurs(id, v)) rampChannel(v.channel, false);
    }
}

void AudioSystem::setVolume(VoiceId voice, float volume) {
    if (Voice* v = find(voice)) {
        v->options.volume = volume;
        if (channelStillOurs(voice, *v)) applyVolume(*v);
    }
}

void AudioSystem::setVoiceMuted(VoiceId voice, bool muted) {
    if (Voice* v = find(voice)) {
        v->options.muted = muted;
        if (channelStillOurs(voice, *v)) applyVolume(*v);
    }
}

bool AudioSystem::runningSilently(const Voice& v) const {
    if (v.waiting) return true;
    if (v.options.loop) return v.clip->frames() > 0;
    const double at = appPaused_ ? v.pausedAt : now();
    return at - v.startedAt < v.clip->duration();
}

bool AudioSystem::isPlaying(VoiceId voice) const {
    const Voice* v = find(voice);
    if (!v || v->paused || appPaused_) return false;
    if (v->channel < 0) return runningSilently(*v);
    return channelStillOurs(voice, *v) && Mix_Playing(v->channel) != 0;
}

bool AudioSystem::isPaused(VoiceId voice) const {
    const Voice* v = find(voice);
    return v && v->paused;
}

void AudioSystem::update() {
    for (auto it = voices_.begin(); it != voices_.end();) {
        const VoiceId id = it->first;
        Voice& v = it->second;
        const bool alive = v.paused || appPaused_ || isPlaying(id);
        if (alive) {
            ++it;
            continue;
        }
        releaseChannel(v);
        if (musicVoice_ == id) musicVoice_ = 0;
        it = voices_.erase(it);
    }
    // Converted copies of clips nobody holds any more.
    for (auto it = chunks_.begin(); it != chunks_.end();) {
        if (!it->second.clip.expired()) {
            ++it;
            continue;
        }
        Mix_FreeChunk(it->second.chunk);
        it = chunks_.erase(it);
    }
}

// ---- what is playing --------------------------------------------------------

std::vector<std::string> AudioSystem::playingClips() const {
    std::vector<std::string> out;
    for (const auto& [id, v] : voices_)
        if (isPlaying(id)) out.push_back(v.clip->name());
    std::sort(out.begin(), out.end());
    return out;
}

bool AudioSystem::isClipPlaying(const std::string& clipName) const {
    for (const auto& [id, v] : voices_)
        if (v.clip->name() == clipName && isPlaying(id)) return true;
    return false;
}

std::size_t AudioSystem::playingCount() const {
    std::size_t n = 0;
    for (const auto& [id, v] : voices_)
        if (isPlaying(id)) ++n;
    return n;
}

}  // namespace audio
