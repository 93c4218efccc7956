#pragma once
// The game's procedural pictures: fighter avatars, half-body cards, the arena
// floor textures and the menu backdrop.
namespace engine { class Resources; }

namespace content {
void registerPictures(engine::Resources& resources);
}
