#pragma once
// The menu templates, by resource path.
#include <memory>

namespace engine { class Resources; class GameObject; }
namespace render { struct Material; }

namespace content {
void registerMenus(engine::Resources& resources);
void registerTouchControls(engine::Resources&);
// The header bar lives in the bridge scene, under the main camera.
engine::GameObject& buildHeader(engine::GameObject& parent);
// A 3D anchor in front of the menu camera where a menu shows a fighter.
engine::GameObject& fighterAnchor(engine::GameObject& parent, const char* name, float x, float y, float unitsPerWorld);
// The floor a menu's fighter stands on; the menu puts the arena texture in its material.
std::shared_ptr<render::Material> menuFloor(engine::GameObject& stage);
}  // namespace content
