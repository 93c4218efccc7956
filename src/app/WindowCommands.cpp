/*
 * Drives the game through its own SDL window, by queueing mouse and key events or by resizing it.
 * A command first finds the window, then works out its point or key, and returns a message if
 * either fails, before any event is queued. Frames are run between a press and its release so that
 * the game sees them apart. The release itself is still queued when a command returns, so it takes
 * effect in the frames that follow.
 */
#include "app/WindowCommands.h"

#include <SDL.h>

#include "app/Driver.h"
#include "app/Targets.h"
#include "platform/engine/Engine.h"
#include "platform/input/HitTest.h"
#include "platform/input/Input.h"
#include "platform/ui/Layout.h"

namespace app {

namespace {

constexpr int kDragFrames = 20;

// The window the game draws in, or why there is none.
std::optional<std::string> findWindow(Driver& d, const char* command, SDL_Window*& window) {
    // hasWindow is asked first, so a run without a window does not reach SDL here. SDL reports the
    // window current on the calling thread, so this belongs on the thread that draws.
    window = d.hasWindow ? SDL_GL_GetCurrentWindow() : nullptr;
    if (!window) return std::string(command) + " needs a window (a windowed or --offscreen run), and this run has none";
    return std::nullopt;
}

// Layout works in drawable pixels, SDL's mouse in window points.
glm::ivec2 toWindow(SDL_Window* window, glm::vec2 pixels, glm::vec2 screen) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    // A 1280x720 window drawn at 2560x1440 has scale 0.5, so pixel (800, 300) becomes point (400,
    // 150). An empty screen size falls back to scale 1 rather than dividing by zero.
    const glm::vec2 scale = screen.x > 0 && screen.y > 0 ? glm::vec2(w, h) / screen : glm::vec2(1.0f);
    return glm::ivec2(glm::round(pixels * scale));
}

// The middle of the topmost active object the target names, in window points.
std::optional<std::string> targetPoint(Driver& d, const char* command, const std::string& text, SDL_Window* window,
                                       glm::ivec2& at) {
    TargetFinder finder(d.engine().world());
    const Target target = Target::parse(text);
    std::vector<engine::GameObject*> shown;
    // Inactive objects are dropped before the topmost is chosen, so a hidden one on a higher
    // canvas cannot take the place of one on show.
    for (engine::GameObject* o : finder.objects(target))
        if (o->activeInHierarchy()) shown.push_back(o);
    engine::GameObject* object = finder.topmost(shown);
    if (!object) return std::string(command) + " " + text + ": no active object " + target.describeObject();
    const glm::vec2 screen = d.engine().service<input::Input>().screenSize();
    const ui::Rect rect = ui::screenRect(*object, screen);
    const glm::vec2 middle = rect.center();
    // Only the middle has to be on the screen, so a partly visible object may pass. The far edges
    // are outside: on a screen 1280 wide, 1280 is already off.
    if (middle.x < 0 || middle.y < 0 || middle.x >= screen.x || middle.y >= screen.y)
        return std::string(command) + " " + text + ": it is off the screen";
    // Layout counts from the bottom left, the window from the top left.
    at = toWindow(window, {middle.x, screen.y - middle.y}, screen);
    // The hit test takes the middle in layout coordinates, not the flipped point. Its answer goes
    // to the log only: a click on a covered target still goes ahead, and the log names the widget
    // that was hit.
    const input::Hit hit = input::hitTest(d.engine().world(), middle, screen);
    d.engine().log().info(std::string(command) + " " + text + " at window point " + std::to_string(at.x) + ", " +
                          std::to_string(at.y) + " (" + (hit.widget ? hit.widget->name() : std::string("no widget")) + ")");
    return std::nullopt;
}

// SDL copies the event into its queue, so callers may pass a local one.
void push(SDL_Event& e) { SDL_PushEvent(&e); }

// The relative movement is supplied by the caller, as a pushed event carries just what is filled
// in here. The held flag must agree with the button events sent around it.
void mouseMotion(SDL_Window* window, glm::ivec2 at, glm::ivec2 rel, bool held) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = SDL_GetWindowID(window);
    e.motion.which = 0;
    e.motion.state = held ? SDL_BUTTON_LMASK : 0;
    e.motion.x = at.x;
    e.motion.y = at.y;
    e.motion.xrel = rel.x;
    e.motion.yrel = rel.y;
    push(e);
}

void mouseButton(SDL_Window* window, glm::ivec2 at, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = SDL_GetWindowID(window);
    e.button.which = 0;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = at.x;
    e.button.y = at.y;
    push(e);
}

void keyEvent(SDL_Window* window, SDL_Keycode key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = SDL_GetWindowID(window);
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    // The scancode follows from the key under the current keyboard layout, so code that reads
    // either field sees the same key.
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    push(e);
}

}  // namespace

std::optional<std::string> windowClick(Driver& d, const std::string& text) {
    SDL_Window* window = nullptr;
    if (auto problem = findWindow(d, "window-click", window)) return problem;
    glm::ivec2 at{};
    if (auto problem = targetPoint(d, "window-click", text, window, at)) return problem;
    // The pointer is moved first, so that it is already on the target when the press arrives.
    mouseMotion(window, at, {0, 0}, false);
    mouseButton(window, at, true);
    d.frames(2);
    mouseButton(window, at, false);
    return std::nullopt;
}

std::optional<std::string> windowDrag(Driver& d, const std::string& text, float dx, float dy) {
    SDL_Window* window = nullptr;
    if (auto problem = findWindow(d, "window-drag", window)) return problem;
    glm::ivec2 from{};
    if (auto problem = targetPoint(d, "window-drag", text, window, from)) return problem;
    const glm::vec2 screen = d.engine().service<input::Input>().screenSize();
    // The distance is scaled like a point but not flipped, since window points also count
    // downwards.
    const glm::ivec2 by = toWindow(window, {dx, dy}, screen);  // y down, as on the screen
    mouseMotion(window, from, {0, 0}, false);
    mouseButton(window, from, true);
    d.frames(1);
    glm::ivec2 at = from;
    for (int i = 1; i <= kDragFrames; ++i) {
        // Each point is worked out from the start, so whole-number division does not add up errors
        // and the last step lands exactly on from + by. A drag of 50 goes to 2, 5, 7, 10 and so on
        // up to 50, with relative moves of 2, 3, 2, 3.
        const glm::ivec2 next = from + by * i / kDragFrames;
        mouseMotion(window, next, next - at, true);
        at = next;
        d.frames(1);
    }
    // Held still for a moment before letting go: a drag, not a flick.
    d.frames(6);
    mouseButton(window, at, false);
    return std::nullopt;
}

std::optional<std::string> windowKey(Driver& d, const std::string& name) {
    SDL_Window* window = nullptr;
    if (auto problem = findWindow(d, "window-key", window)) return problem;
    // SDL looks the key up by its own names, such as "Escape" or "Space".
    const SDL_Keycode key = SDL_GetKeyFromName(name.c_str());
    if (key == SDLK_UNKNOWN) return "window-key " + name + ": no such key";
    keyEvent(window, key, true);
    d.frames(1);
    keyEvent(window, key, false);
    return std::nullopt;
}

}  // namespace app

namespace app {

std::optional<std::string> windowSize(Driver& d, int width, int height) {
    SDL_Window* window = nullptr;
    if (auto problem = findWindow(d, "window-size", window)) return problem;
    // The size asked for is in window points and the one logged is in drawable pixels, so the two
    // can differ on a high-density display.
    SDL_SetWindowSize(window, width, height);
    // The resize reaches the game as SDL's window events over the next
    // frames; the game reads the drawable size every frame.
    d.frames(2);
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    d.engine().log().info("window-size " + std::to_string(width) + "x" + std::to_string(height) + ": drawing at " +
                          std::to_string(w) + "x" + std::to_string(h));
    return std::nullopt;
}

}  // namespace app
