#pragma once
// The reward screens' procedural pictures: the ten combo cards ("Cards/1" to
// "Cards/10"), the clothing of the mystery box ("Textures/Shirt/Top01" …,
// "Textures/Trouser/Bottom01" …), and the chest, gift box, padlock, tick and
// light rays the screens dress themselves with.
#include <string>

namespace engine { class Resources; }

namespace content {

inline constexpr int kComboCards = 10;
inline constexpr int kClothingItems = 6;

// The combo card k's name, as its card shows it.
const std::string& comboCardName(int k);

void registerCardPictures(engine::Resources& resources);

}  // namespace content
