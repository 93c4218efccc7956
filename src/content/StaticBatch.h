#pragma once
// Merges a scenery's pieces that never move into a few meshes, so that a
// venue of a few hundred boxes, posts and crowd panels is a handful of draws.
// Pieces in plain colours (opaque, untextured, drawn by a material of their
// own) become one mesh per lighting mode, coloured through a small palette
// texture; pieces that share one material (the crowd's animated sheets) become
// one mesh per material, which keeps the material and so its animation. The
// baked geometry is in `root`'s space, on a child of `root` ("Batch …"); the
// merged pieces keep their objects, their renderers hidden.
// Left as they are: transparent and textured pieces with a material of their
// own, colours that a script holds on to (it may change them later), and
// whatever lies under one of `moving` (objects that scripts move).
#include <vector>

namespace engine { class GameObject; }

namespace content {

struct BatchStats {
    int merged = 0;   // renderers hidden
    int batches = 0;  // renderers made
};

BatchStats batchStaticPieces(engine::GameObject& root, const std::vector<const engine::GameObject*>& moving);

}  // namespace content
