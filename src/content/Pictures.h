#pragma once
// The game's procedural pictures: fighter avatars, half-body cards, portraits
// of every character ("CharacterPortrait/" and the character index), the
// arena floor textures and the menu backdrop.
namespace engine { class Resources; }

namespace content {
void registerPictures(engine::Resources& resources);
}
