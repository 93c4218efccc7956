/*
 * Animates a sprite sheet by moving a one-tile window over the material's texture. start() repairs
 * unusable sheet numbers and stamps the start of the cycle; each TextureSwitch() then turns the
 * time since that stamp into a frame, a column and a row, and writes the texture scale and offset.
 * The picture depends on the clock, not on how often it is called.
 */
#include "presentation/UVScrollForCrowd.h"

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Inspector.h"
#include "platform/engine/World.h"
#include "platform/render/Material.h"

void UVScrollForCrowd::start() {
    if (uvAnimationTileX < 1 || uvAnimationTileY < 1 || spriteCount < 1 || framesPerSecond < 1) {
        // Logged before the values are raised to 1, so the message shows what was set.
        engine().log().warning("Crowd sheet on " + gameObject().name() + ": " + std::to_string(uvAnimationTileX) + " x " +
                               std::to_string(uvAnimationTileY) + " tiles, " + std::to_string(spriteCount) + " frames at " +
                               std::to_string(framesPerSecond) + " per second make no animation; showing one tile");
        uvAnimationTileX = std::max(uvAnimationTileX, 1);
        uvAnimationTileY = std::max(uvAnimationTileY, 1);
        spriteCount = std::max(spriteCount, 1);
        framesPerSecond = std::max(framesPerSecond, 1);
    }
    startTime = static_cast<float>(engine().time().time());
}

void UVScrollForCrowd::TextureSwitch() { TextureSwitchAt(static_cast<float>(engine().time().time())); }

// For example, 4 x 2 tiles with 8 frames at 10 per second, 0.57 s into the cycle: f is 5.7, the
// frame 5, the column 1 and the row 1. The size is then (0.25, 0.5) and the offset (0.25, 0).
void UVScrollForCrowd::TextureSwitchAt(float now) {
    const int tiles = uvAnimationTileX * uvAnimationTileY;
    // Guards the divisions and remainders below against a zero tile count.
    if (tiles < 1 || framesPerSecond < 1) return;
    float f = (now - startTime) * static_cast<float>(framesPerSecond);
    // The new cycle begins at this call, with any overshoot dropped, so a late call shows frame 0
    // rather than skipping ahead. A spriteCount above the tile count wraps within the cycle: with
    // 8 tiles, frame 8 shows tile 0 again.
    if (f >= static_cast<float>(spriteCount)) {
        startTime = now;
        f = 0.0f;
        ++restarts;
    }
    // Whole frames only: a frame holds until the next one is due.
    const float i = std::fmod(std::floor(f), static_cast<float>(tiles));
    size = {1.0f / static_cast<float>(uvAnimationTileX), 1.0f / static_cast<float>(uvAnimationTileY)};
    uIndex = std::floor(std::fmod(i, static_cast<float>(uvAnimationTileX)));
    vIndex = std::floor(i / static_cast<float>(uvAnimationTileX));
    // Rows count down from the top of the sheet while the offset counts up from the bottom, so row
    // 0 sits at 1 - size.y.
    offset = {uIndex * size.x, 1.0f - size.y - vIndex * size.y};
    // Without a material the indices, size and offset are still worked out, and the script fields
    // still report them.
    if (auto* m = spriteSheetMaterial.get()) {
        m->setTextureOffset("_MainTex", offset);
        m->mainTextureScale = size;
    }
}

void UVScrollForCrowd::registerFields(engine::Inspector& in) {
    using engine::Inspector;
    // The fields describe the first active sheet found at the time of reading; with none they read
    // -1.
    auto first = []() -> UVScrollForCrowd* {
        for (auto* c : engine::Engine::current().world().findComponents<UVScrollForCrowd>())
            if (c->isActiveAndEnabled()) return c;
        return nullptr;
    };
    auto pair = [](glm::vec2 v) {
        return Inspector::of(Inspector::of(v.x).text + "," + Inspector::of(v.y).text);
    };
    in.add("UVScrollForCrowd.frame", [first] {
        auto* c = first();
        // Puts the tile number back together from row and column: column 1 of row 1 on a sheet 4
        // wide is 5.
        return Inspector::of(c ? static_cast<int>(c->uIndex + c->vIndex * static_cast<float>(c->uvAnimationTileX)) : -1);
    });
    in.add("UVScrollForCrowd.uIndex", [first] { auto* c = first(); return Inspector::of(c ? static_cast<int>(c->uIndex) : -1); });
    in.add("UVScrollForCrowd.vIndex", [first] { auto* c = first(); return Inspector::of(c ? static_cast<int>(c->vIndex) : -1); });
    in.add("UVScrollForCrowd.offset", [first, pair] { auto* c = first(); return pair(c ? c->offset : glm::vec2{-1.0f}); });
    in.add("UVScrollForCrowd.size", [first, pair] { auto* c = first(); return pair(c ? c->size : glm::vec2{-1.0f}); });
    in.add("UVScrollForCrowd.framesPerSecond", [first] { auto* c = first(); return Inspector::of(c ? c->framesPerSecond : -1); });
    in.add("UVScrollForCrowd.restarts", [first] { auto* c = first(); return Inspector::of(c ? c->restarts : -1); });
    // Seconds since the current cycle began; the count returns to zero only when a switch call
    // restarts the cycle.
    in.add("UVScrollForCrowd.cycleTime", [first] {
        auto* c = first();
        return Inspector::of(c ? static_cast<float>(c->engine().time().time()) - c->startTime : -1.0f);
    });
}
