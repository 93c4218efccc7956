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

namespace engine { class Engine; }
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

// Decodes picture bytes (PNG, JPEG …) into a texture, filtered smoothly with
// mipmaps. Bytes that are not a picture, or a picture of absurd size, give
// none and the reason.
std::shared_ptr<render::Texture> decodePicture(const std::string& bytes, const std::string& name, std::string& problem);

// Reads and decodes a stored picture; none (and the reason) when the file is
// missing, too large or not a picture.
std::shared_ptr<render::Texture> loadStoredPicture(const std::filesystem::path& file, std::size_t maxBytes,
                                                   std::string& problem);

}  // namespace houseads
