#pragma once
// What the two house ads share: their analytics report, the entries of the
// configuration they read, the names their files get in the data folder and
// the decoding of a stored picture.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine { class Engine; class GameObject; }
namespace render { struct Texture; }

// The house ads' one report: logged, and sent as "CrossPromotion" {"Status": status}.
void reportHouseAdStatus(const std::string& status);

namespace houseads {

// Entry `index` of a house-ad list, or "" when the list is shorter.
std::string entry(const std::vector<std::string>& list, std::size_t index);

enum class MediaKind { Picture, Video };

// The file name the configuration asks for, when it is a plain name of safe
// characters with an extension of that kind of media (so it cannot reach out
// of the data folder nor land on the game's own files). An empty or missing
// entry quietly gives the fallback; anything else gives the fallback with a
// log error.
std::string fileName(engine::Engine& engine, const std::string& wanted, const std::string& fallback, MediaKind kind,
                     const std::string& what);

// The file under the data folder; none when the game has no data folder.
std::optional<std::filesystem::path> storedFile(engine::Engine& engine, const std::string& name);

// Whether a stored file is there as a plain file (a failed look counts as no).
bool isStored(const std::filesystem::path& file);

// Decodes picture bytes (PNG, JPEG …) into a texture, filtered smoothly with
// mipmaps. Bytes that are not a picture, or a picture of absurd size, give
// none and the reason.
std::shared_ptr<render::Texture> decodePicture(const std::string& bytes, const std::string& name, std::string& problem);

// Reads and decodes a stored picture; none (and the reason) when the file is
// missing, too large or not a picture.
std::shared_ptr<render::Texture> loadStoredPicture(const std::filesystem::path& file, std::size_t maxBytes,
                                                   std::string& problem);

// The largest size of the picture's shape that fits the room, so a picture
// is shown whole and undistorted whatever its shape and the window's; none
// (zero) for a picture or a room without area.
glm::vec2 fitInside(glm::vec2 picture, glm::vec2 room);

// The size of the screen in the canvas units of the object's canvas (the
// 1280x720 reference grown to the window's shape).
glm::vec2 canvasRoom(engine::Engine& engine, const engine::GameObject& object);

}  // namespace houseads
