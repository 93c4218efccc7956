#include "presentation/UVScrollForCrowd.h"

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/render/Material.h"

void UVScrollForCrowd::start() {
    if (uvAnimationTileX < 1 || uvAnimationTileY < 1 || spriteCount < 1 || framesPerSecond < 1) {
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

void UVScrollForCrowd::TextureSwitchAt(float now) {
    const int tiles = uvAnimationTileX * uvAnimationTileY;
    if (tiles < 1 || framesPerSecond < 1) return;
    float f = (now - startTime) * static_cast<float>(framesPerSecond);
    if (f >= static_cast<float>(spriteCount)) {
        startTime = now;
        f = 0.0f;
    }
    // Whole frames only: a frame holds until the next one is due.
    const float i = std::fmod(std::floor(f), static_cast<float>(tiles));
    size = {1.0f / static_cast<float>(uvAnimationTileX), 1.0f / static_cast<float>(uvAnimationTileY)};
    uIndex = std::floor(std::fmod(i, static_cast<float>(uvAnimationTileX)));
    vIndex = std::floor(i / static_cast<float>(uvAnimationTileX));
    offset = {uIndex * size.x, 1.0f - size.y - vIndex * size.y};
    if (auto* m = spriteSheetMaterial.get()) {
        m->setTextureOffset("_MainTex", offset);
        m->mainTextureScale = size;
    }
}
