#pragma once
// The developer scene, last in the build order, with its templates, fields
// and the overlay's panel for it. Register after the game's own scenes.
namespace engine { class Engine; }

namespace content {
void registerDeveloperScene(engine::Engine& engine);
}
