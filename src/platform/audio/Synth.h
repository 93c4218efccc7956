#pragma once
// The game's sounds, made in code rather than loaded from files. Each recipe
// is deterministic (fixed noise seeds), peaks below full scale, starts and
// ends without a click, and names its clip after its resource path.
#include "platform/audio/AudioClip.h"

namespace audio::synth {

// Ring effects (Synth.cpp).
AudioClip bell();       // "Sounds/Bell": the round bell, a struck metal ding ringing ~3 s
AudioClip punch();      // "Sounds/Punch": short low thump with a slap on top
AudioClip kick();       // "Sounds/Kick": deeper, longer body hit
AudioClip block();      // "Sounds/Block": a blow caught on the guard, a padded leather pop
AudioClip whoosh();     // "Sounds/Whoosh": a swing through the air that misses
AudioClip click();      // "Sounds/Click": menu button press
AudioClip heartbeat();  // "Sounds/Heartbeat": lub-dub at 86 bpm, loops seamlessly

// The crowd (CrowdSynth.cpp).
AudioClip crowd();      // "Sounds/Crowd": arena murmur with slow swells, loops seamlessly, 4 s
AudioClip cheer();      // "Sounds/Cheer": the crowd erupting, with whistles and claps

// Fighters' voices (VoiceSynth.cpp).
AudioClip cryHurt();    // "Sounds/CryHurt": a short grunt on taking a hit
AudioClip cryShout();   // "Sounds/CryShout": "ha!" on a strike
AudioClip cryKO();      // "Sounds/CryKO": a falling groan on going down

// Music (MenuMusic.cpp).
AudioClip menuMusic();  // "Music/Menu": eight driving bars, loops seamlessly

}  // namespace audio::synth
