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
Sprite propSprite(PropKind kind);
// How tall a sprite is for its width, so props keep their shape at any size.
float spriteAspect(Sprite which);

}  // namespace levelmap
