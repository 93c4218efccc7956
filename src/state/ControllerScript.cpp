/*
 * Static helpers that work on whichever engine is current at the time of the call. Both scene
 * switches go through loadScene(), which restores the clock, raises the overlay and only then
 * starts the load. The two settings are read from the preferences on every query and flushed on
 * every change, so no copy here can go stale. The two team tables number the countries
 * differently, and an index from one must not be used in the other.
 */
#include "state/ControllerScript.h"

#include <array>

#include "platform/engine/Engine.h"
#include "platform/engine/Inspector.h"
#include "presentation/BackgroundMusicController.h"

std::int32_t ControllerScript::team1 = 0;
std::int32_t ControllerScript::team2 = 0;

namespace {

// Counted from 0: Germany is index 2 here but number 8 in the table below, which also has
// Nicaragua as a thirtieth entry.
const std::array<const char*, 29> kTeams = {
    "USA", "Mexico", "Germany", "Japan", "Spain", "Russia", "Italy", "France", "Kazakistan", "Cuba",
    "Argentina", "England", "Ukraine", "Philippines", "China", "South Africa", "Azerbaijan", "Poland",
    "Thailand", "Panama", "Venezuela", "Ireland", "Dominican", "South Korea", "Uruguay", "North Korea",
    "Pakistan", "India", "Indonesia"};

// Team numbers 1 to 30; a table of its own, in a different order.
const std::array<const char*, 30> kNumberedTeams = {
    "USA", "Mexico", "Japan", "Russia", "Kazakistan", "Cuba", "Argentina", "Germany", "Ukraine", "Philippines",
    "China", "England", "South Africa", "Azerbaijan", "Poland", "Thailand", "Italy", "Panama", "Venezuela",
    "Ireland", "Dominican", "South Korea", "Uruguay", "North Korea", "Pakistan", "India", "France",
    "Indonesia", "Spain", "Nicaragua"};

}  // namespace

void ControllerScript::loadScene(const char* name) {
    auto& e = engine::Engine::current();
    // A switch made from a paused bout must not carry the pause over.
    e.time().setTimeScale(1.0f);
    // The overlay belongs to the old scene, so the new scene replaces it.
    e.world().instantiate("SubMenus/LoadingMenu");
    // The load runs in the background, so the overlay has to be up before it begins.
    e.scenes().loadAsync(name);
}

void ControllerScript::LoadGamePlayScene() { loadScene(kFightScene); }
void ControllerScript::LoadMainMenuScene() { loadScene(kMenuScene); }

std::vector<std::string> ControllerScript::getArrayOfTeams() { return {kTeams.begin(), kTeams.end()}; }

std::string ControllerScript::getTeamNameInt(std::int32_t n) {
    // Numbers start at 1, so 30 reads index 29, Nicaragua. The start value 0 of team1 and team2
    // gives an empty name, as does anything past 30.
    if (n < 1 || n > static_cast<std::int32_t>(kNumberedTeams.size())) return "";
    return kNumberedTeams[static_cast<std::size_t>(n - 1)];
}

// Sound counts as on until a choice has been saved.
bool ControllerScript::isSoundOn() { return engine::Engine::current().prefs().getInt("soundEnabled", 1) == 1; }

// The setting is stored before the music is told, so isSoundOn() already gives the new answer
// while play() or stop() runs. Without a music controller only the setting changes.
void ControllerScript::toggleSoundOnOff(bool on) {
    auto& prefs = engine::Engine::current().prefs();
    prefs.setInt("soundEnabled", on ? 1 : 0);
    if (auto* music = BackgroundMusicController::instance()) {
        if (on) music->play();
        else music->stop();
    }
    prefs.flush();
}

// Goes one way: nothing in this class takes the mark back.
void ControllerScript::userHasRatedApp() {
    auto& prefs = engine::Engine::current().prefs();
    prefs.setInt("isRatesUS", 1);
    prefs.flush();
}

bool ControllerScript::hasUserRatedApp() { return engine::Engine::current().prefs().getInt("isRatesUS", 0) == 1; }

void ControllerScript::registerFields(engine::Inspector& in) {
    using engine::Inspector;
    in.add("ControllerScript.team1", [] { return Inspector::of(team1); });
    in.add("ControllerScript.team2", [] { return Inspector::of(team2); });
    in.add("ControllerScript.isSoundOn", [] { return Inspector::of(isSoundOn()); });
    in.add("ControllerScript.hasUserRatedApp", [] { return Inspector::of(hasUserRatedApp()); });
}
