#include "presentation/ButtonSounds.h"

#include <algorithm>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/Clips.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Inspector.h"
#include "platform/engine/Resources.h"
#include "platform/ui/Widgets.h"
#include "state/ControllerScript.h"

namespace presentation {

namespace {

// Full volume: at less the tick sank under the menu theme (3 dB over it at worst, measured in a recording).
constexpr float kClickVolume = 1.0f;

void tick(engine::Component& widget) {
    if (!ControllerScript::isSoundOn()) return;
    auto& engine = widget.engine();
    // Made first by the sound worker; a tap before that plays it the moment it is made.
    auto clip = engine.resources().load<audio::AudioClip>(kClickSound);
    if (!clip) return;
    audio::VoiceOptions options;
    options.volume = kClickVolume;
    options.source = widget.gameObject().name();
    engine.service<audio::AudioSystem>().play(clip, options);
}

}  // namespace

void installButtonSounds() {
    ui::Button::clickFeedback = [](ui::Button& b) { tick(b); };
    ui::Toggle::changeFeedback = [](ui::Toggle& t) { tick(t); };
}

void registerAudioFields(engine::Inspector& in) {
    using engine::Inspector;
    auto audio = [] { return &engine::Engine::current().service<audio::AudioSystem>(); };
    for (const auto& recipe : audio::clipRecipes()) {
        const std::string clip = recipe.path;
        auto count = [audio, clip](bool heardOnly) {
            const auto& h = audio()->history();
            return static_cast<int>(std::count_if(h.begin(), h.end(), [&](const audio::PlayRecord& r) {
                return r.clip == clip && (!heardOnly || r.audible);
            }));
        };
        in.add("Audio.plays." + clip, [count] { return Inspector::of(count(false)); });
        in.add("Audio.heard." + clip, [count] { return Inspector::of(count(true)); });
        in.add("Audio.playing." + clip, [audio, clip] { return Inspector::of(audio()->isClipPlaying(clip)); });
    }
}

}  // namespace presentation
