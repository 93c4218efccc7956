/*
 * Helpers that turn a configured name into a file in the data folder, that file into a texture,
 * and the texture's size into a size on screen. A name first passes `fileName`, which swaps
 * anything unsuitable for the caller's fallback, and then `storedFile` gives it a path.
 * `loadStoredPicture` reads under a byte cap and hands over to `decodePicture`, which also takes
 * bytes fresh from a download. Failures come back as an empty result with the reason in `problem`,
 * and logging it is left to the caller. Apart from the status report, nothing here keeps state
 * between calls.
 */
#include "promotion/HouseAdMedia.h"

#include <stb_image.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <limits>
#include <string_view>

#include "analytics/AnalyticsManager.h"
#include "platform/engine/DataFolder.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/Texture.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Widgets.h"

// The log line carries the "CrossPromotion " prefix while analytics gets the bare status; without
// an analytics manager only the log is written.
void reportHouseAdStatus(const std::string& status) {
    engine::Engine::current().log().info("CrossPromotion " + status);
    if (auto* analytics = AnalyticsManager::Instance()) analytics->crossPromotionAnalysis(status);
}

namespace houseads {

namespace {

// A picture larger than this on either side is not a house ad but a trap:
// decoding it would take hundreds of megabytes.
constexpr int kMaxPictureSide = 4096;

// Only `text` is lowered, so the suffix must already be lower case: "A.PNG" matches ".png", but
// nothing would ever match ".PNG".
bool endsWithNoCase(std::string_view text, std::string_view suffix) {
    if (text.size() < suffix.size()) return false;
    // The cast to unsigned char matters because `std::tolower` is undefined for negative values,
    // which bytes outside ASCII can be.
    return std::equal(suffix.begin(), suffix.end(), text.end() - static_cast<std::ptrdiff_t>(suffix.size()),
                      [](char want, char got) { return std::tolower(static_cast<unsigned char>(got)) == want; });
}

// The name must be longer than the extension, so ".png" alone fails (4 > 4 is false) while "a.png"
// passes.
bool hasExtensionOf(const std::string& name, MediaKind kind) {
    static constexpr std::array<std::string_view, 4> pictures{".png", ".jpg", ".jpeg", ".bmp"};
    static constexpr std::array<std::string_view, 5> videos{".mp4", ".m4v", ".webm", ".mkv", ".mov"};
    auto matches = [&name](std::string_view ext) { return name.size() > ext.size() && endsWithNoCase(name, ext); };
    return kind == MediaKind::Picture ? std::any_of(pictures.begin(), pictures.end(), matches)
                                      : std::any_of(videos.begin(), videos.end(), matches);
}

}  // namespace

std::string entry(const std::vector<std::string>& list, std::size_t index) {
    return index < list.size() ? list[index] : std::string();
}

std::string fileName(engine::Engine& engine, const std::string& wanted, const std::string& fallback, MediaKind kind,
                     const std::string& what) {
    if (wanted.empty()) return fallback;
    // The empty check above must stay first, since `front()` needs at least one character. A
    // leading dot is refused here in addition to the data folder's own name check.
    if (engine::DataFolder::isSafeBaseName(wanted) && wanted.front() != '.' && hasExtensionOf(wanted, kind))
        return wanted;
    // The name comes from the configuration, so it is escaped and cut before it goes into the log.
    // The fallback is returned as given, without these checks.
    engine.log().error("House ad: the " + what + " file name \"" + engine::logEscaped(wanted, 80) +
                       "\" is not a plain " + (kind == MediaKind::Picture ? "picture" : "video") +
                       " file name; storing it as " + fallback);
    return fallback;
}

std::optional<std::filesystem::path> storedFile(engine::Engine& engine, const std::string& name) {
    return engine.dataFolder().file(name);
}

bool isStored(const std::filesystem::path& file) {
    // With an error code the look does not throw; an error simply ends as false.
    std::error_code ec;
    return std::filesystem::is_regular_file(file, ec);
}

std::shared_ptr<render::Texture> decodePicture(const std::string& bytes, const std::string& name, std::string& problem) {
    // stb_image takes the length as an int, so a larger size has to be refused before the cast
    // below.
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        problem = bytes.empty() ? "it is empty" : "it is too large";
        return nullptr;
    }
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    int w = 0, h = 0, channels = 0;
    // Reads only the picture's header, so the size is known before memory for the pixels is taken.
    if (!stbi_info_from_memory(data, length, &w, &h, &channels)) {
        problem = "it is not a picture";
        return nullptr;
    }
    if (w <= 0 || h <= 0 || w > kMaxPictureSide || h > kMaxPictureSide) {
        problem = "it is " + std::to_string(w) + " x " + std::to_string(h) + " pixels, larger than " +
                  std::to_string(kMaxPictureSide) + " on a side";
        return nullptr;
    }
    // The final 4 asks for RGBA whatever the file holds, while `channels` still reports the file's
    // own count. At the largest accepted size that is 4096 x 4096 x 4 bytes, or 64 MB.
    stbi_uc* pixels = stbi_load_from_memory(data, length, &w, &h, &channels, 4);
    if (!pixels) {
        const char* why = stbi_failure_reason();
        problem = std::string("it does not decode (") + (why ? why : "unknown") + ")";
        return nullptr;
    }
    auto texture = std::make_shared<render::Texture>();
    texture->name = name;
    texture->width = w;
    texture->height = h;
    // The pixels are copied into the texture, so stb's buffer can and must be freed right after.
    // The sides are widened to size_t before they are multiplied.
    texture->rgba.assign(pixels, pixels + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    stbi_image_free(pixels);
    texture->repeat = false;
    texture->smooth = true;
    texture->mipmaps = true;  // trilinear: the picture is shown smaller than it is
    return texture;
}

std::shared_ptr<render::Texture> loadStoredPicture(const std::filesystem::path& file, std::size_t maxBytes,
                                                   std::string& problem) {
    auto read = engine::DataFolder::readFile(file, maxBytes);
    if (!read.text) {
        problem = read.problem;
        return nullptr;
    }
    // `problem` is filled by whichever step fails, the read above or the decoding here. The
    // texture is named after the file.
    return decodePicture(*read.text, file.filename().string(), problem);
}

glm::vec2 fitInside(glm::vec2 picture, glm::vec2 room) {
    // Written as a negated "all positive" so that a NaN side also ends here, ahead of the
    // divisions.
    if (!(picture.x > 0 && picture.y > 0 && room.x > 0 && room.y > 0)) return {0, 0};
    // The tighter side decides: 1000 x 500 in a room of 400 x 400 gives min(0.4, 0.8) = 0.4, so
    // 400 x 200. A picture smaller than the room is enlarged the same way.
    const float scale = std::min(room.x / picture.x, room.y / picture.y);
    return picture * scale;
}

glm::vec2 canvasRoom(engine::Engine& engine, const engine::GameObject& object) {
    const glm::vec2 screen = engine.service<input::Input>().screenSize();
    const ui::Canvas* canvas = ui::canvasOf(object);
    // A canvas scale of 1.5 on a 1920 x 1080 screen gives a room of 1280 x 720. An object without
    // a canvas gets the screen's own size.
    const float scale = canvas ? ui::canvasScale(*canvas, screen) : 1.0f;
    // A screen or scale without size falls back to the reference size, which also keeps the
    // division below from dividing by zero.
    if (!(scale > 0) || screen.x <= 0 || screen.y <= 0) return {ui::Canvas::kReferenceWidth, ui::Canvas::kReferenceHeight};
    return screen / scale;
}

}  // namespace houseads
