#pragma once
// Everything the game brings to the engine: resources and templates, the
// roster, the scenes in build order, and the fields tools can read.
namespace engine { class Engine; }

namespace content {
void registerGame(engine::Engine& engine);
}
