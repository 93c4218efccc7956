#pragma once
// The automation driver's commands that act through the window as a player
// does: real SDL events put on the event queue, read by the next frame the
// way a mouse or keyboard would be. They need a window (windowed or
// --offscreen); a headless run refuses them.
//
//   window-click TARGET         the left button pressed and let go over the
//                               middle of what the target names on screen
//   window-drag TARGET DX DY    pressed there, moved by DX, DY pixels over a
//                               third of a second, let go
//   window-key KEY              a key pressed for one frame (SDL key names)
//   window-size W H             the window resized to W x H points, as a
//                               player dragging its corner would; the next
//                               frames lay out and draw at the new size
#include <optional>
#include <string>

namespace app {

class Driver;

std::optional<std::string> windowClick(Driver& driver, const std::string& target);
std::optional<std::string> windowDrag(Driver& driver, const std::string& target, float dx, float dy);
std::optional<std::string> windowKey(Driver& driver, const std::string& key);
std::optional<std::string> windowSize(Driver& driver, int width, int height);

}  // namespace app
