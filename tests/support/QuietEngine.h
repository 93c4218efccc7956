#pragma once
// An engine for unit tests: no files, a silent console and a fixed seed, run
// in steps of a sixtieth of a second.
#include <cstdint>

#include "platform/engine/Engine.h"

namespace testsupport {

inline engine::EngineOptions quiet(std::uint64_t seed = 1) { return engine::EngineOptions::inMemory(seed); }

// Steps the engine through `seconds` of game time at 60 frames a second.
inline void run(engine::Engine& e, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) e.step(1.0f / 60);
}

}  // namespace testsupport
