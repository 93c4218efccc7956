#pragma once
// What the driver's `dump` prints, and how it writes names and texts, so that
// a script's author can read the game's state and copy names from it.
#include <ostream>
#include <string>

namespace engine {
class Analytics;
struct AnalyticsEvent;
class GameObject;
class Log;
class Prefs;
class World;
}  // namespace engine

namespace app {

// A text in double quotes with the script's escapes (\" \\ \n).
std::string quoted(const std::string& text);
// Names from the root down: "MainMenu/Panel/PlayButton".
std::string objectPath(const engine::GameObject& object);
// An event as the log writes it: Name {key=value, …}.
std::string eventText(const engine::AnalyticsEvent& event);

// One `pref KEY TYPE VALUE` line per preference, so a dump can seed a script.
void dumpPrefs(const engine::Prefs& prefs, std::ostream& out);
// Every object, indented by depth: name, #tag, (inactive), its components
// with their bindings and texts.
void dumpTree(const engine::World& world, std::ostream& out);
// Every active text and input field: path: "text".
void dumpTexts(const engine::World& world, std::ostream& out);
void dumpEvents(const engine::Analytics& analytics, std::ostream& out);
void dumpLog(const engine::Log& log, std::ostream& out);

}  // namespace app
