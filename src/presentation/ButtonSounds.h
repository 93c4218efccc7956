#pragma once
// Every button click and every toggle flip in the game is heard: a short
// tick, played only while the sound switch is on. The tick is made first of
// all the sounds at start-up; a press before it is ready goes unheard rather
// than holding up the frame.
namespace engine { class Inspector; }

namespace presentation {

inline constexpr const char* kClickSound = "Sounds/Click";

// Hangs the tick on every button and toggle of the process.
void installButtonSounds();

// "Audio.plays.CLIP" (times CLIP was started), "Audio.heard.CLIP" (of those,
// the ones not muted) and "Audio.playing.CLIP" for every sound of the game,
// for scripts.
void registerAudioFields(engine::Inspector& inspector);

}  // namespace presentation
