#pragma once
// The developer scene: the ad test panels side by side, last in the build
// order. The F1 overlay's "Developer" panel loads it from anywhere; a run
// started with --developer-scene goes there once the start-up has handed
// over to the game (the ad controller is up by then).
namespace engine { class Engine; }

namespace devtools {

inline constexpr const char* kDeveloperScene = "DeveloperScene";
inline constexpr const char* kDeveloperPanel = "Developer";

// Loads the developer scene; false (with a log line) when it is not in the build.
bool openDeveloperScene(engine::Engine& engine);
// The overlay's "Developer" panel: the scene's button and the ad test buttons' switch.
void addDeveloperPanel(engine::Engine& engine);
// Goes to the developer scene once the game's first scene after the start-up
// is up. For the command line's request.
void openDeveloperSceneAfterStartUp(engine::Engine& engine, const char* afterScene);

}  // namespace devtools
