#pragma once
// Object trees built ahead of showing them (switched off, or not yet on
// screen), which the renderer gets ready for drawing over the next frames:
// their texts' glyphs drawn into the glyph pages, their pictures and meshes
// sent to the GPU, a few ms' worth per frame. The frame they appear on then
// pays for none of it. A tree leaves the list once it is ready, once it is
// switched on (the frame's drawing takes over) or when it is destroyed.
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace engine { class Engine; }

namespace render {

class DrawAhead {
public:
    explicit DrawAhead(engine::Engine&) {}
    void add(engine::GameObject& root) { trees_.push_back(root.ref()); }
    std::vector<engine::Ref<engine::GameObject>>& trees() { return trees_; }

private:
    std::vector<engine::Ref<engine::GameObject>> trees_;
};

}  // namespace render
