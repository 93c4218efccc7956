#pragma once
// The map's pictures, painted in code the first time an engine asks for
// them and kept in its resources under "LevelMap/…" after that.
#include <memory>

#include "platform/levelmap/MapLayout.h"

namespace engine { class Resources; }
namespace render { struct Texture; }

namespace levelmap {

enum class Sprite {
    MarkerOpen, MarkerWon, MarkerLocked,  // the level buttons
    Glow, Ring,                           // the current level's halo, the keyboard's ring
    Star, StarEmpty, Lock,
    Pin, Face, Shadow,                    // the character token and its default picture
    RoundTree, Bush, Pine, Rock, Cactus, Palm, SnowPine, Snowman,
    GiftBox, Board, Flag, Ribbon,
};

std::shared_ptr<render::Texture> sprite(engine::Resources& resources, Sprite which);
// Starts painting every sprite, and the ground of a map of that many levels,
// on worker threads, so that the map opens later without painting anything
// in its frame (a first opening otherwise paints for well over a frame). A
// sprite asked for before its worker is done waits for it. Call once, at
// start-up, on an engine that draws.
void paintArtAhead(engine::Resources& resources, int levelCount);
Sprite propSprite(PropKind kind);
// How tall a sprite is for its width, so props keep their shape at any size.
float spriteAspect(Sprite which);

}  // namespace levelmap
