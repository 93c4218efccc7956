#pragma once
// Sends the player to a game's page in the store. A package id that is not
// one is refused with a log line naming who asked; returns whether the page
// was opened.
#include <string>

namespace engine { class Engine; }

namespace menus {
bool openStorePage(engine::Engine& engine, const std::string& packageId, const char* who);
}
