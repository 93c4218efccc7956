#pragma once
// The game's procedural pictures: fighter and opponent portraits, half-body
// cards, portraits of every character ("CharacterPortrait/" and the character
// index), the arena floor textures and the stages' surfaces.
#include <string>

namespace engine { class Resources; }

namespace content {
void registerPictures(engine::Resources& resources);
// The picture paths a character's record names: a small portrait and a
// half-body card. Empty outside the roster.
std::string smallPictureFor(int characterIndex);
std::string bigPictureFor(int characterIndex);
}  // namespace content
