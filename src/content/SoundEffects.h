#pragma once
namespace engine { class GameObject; }

namespace content {
// The bout's SoundEffectManager with its sources, under `parent`.
void buildSoundEffects(engine::GameObject& parent);
}  // namespace content
