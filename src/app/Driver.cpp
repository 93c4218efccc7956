/*
 * Plays a text script against the engine, one command per line, and answers with an exit code. The
 * whole script is read first: each line is split into tokens, looked up in the command table,
 * checked, and kept as a step, so a typing mistake on the last line is reported before the game
 * has moved. The steps then run in order until one returns a failure text, which is printed with
 * its line number. Functions that run a command unwrap parsed arguments without testing them,
 * because the check in the same table row has already accepted the same text. Commands that change
 * the game are followed by one frame, so the next line sees their effect.
 */
#include "app/Driver.h"

#include <SDL_keyboard.h>

#include <algorithm>
#include <charconv>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <limits>
#include <optional>
#include <variant>
#include <vector>

#include "app/Cheats.h"
#include "app/Checks.h"
#include "app/Dumps.h"
#include "app/MapCommands.h"
#include "app/WindowCommands.h"
#include "app/ScriptLexer.h"
#include "app/Targets.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Inspector.h"
#include "platform/input/Input.h"
#include "platform/sdk/SandboxAds.h"
#include "platform/touch/TouchController.h"
#include "platform/ui/ImmediateButtons.h"
#include "platform/ui/Widgets.h"

namespace app {

namespace {

using Args = std::vector<Token>;
using Outcome = std::optional<std::string>;  // what failed; none when the command passed

constexpr double kLongestWait = 24.0 * 60.0 * 60.0;  // seconds; a day is plenty for any script
// The frame count of the longest wait at 60 frames a second: 60 * 86400 = 5184000.
constexpr long long kMostFrames = 60LL * 24 * 60 * 60;
constexpr long long kIntMin = std::numeric_limits<std::int32_t>::min();  // preferences hold 32-bit integers
constexpr long long kIntMax = std::numeric_limits<std::int32_t>::max();

// The whole text must be the number and both bounds are allowed. "12x" fails because parsing stops
// before the end, "+5" and " 5" fail because from_chars takes neither a plus sign nor leading
// space, and a number too big for long long comes back as an error in ec.
std::optional<long long> parseWhole(const std::string& text, long long low, long long high) {
    long long value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty() || value < low || value > high) return std::nullopt;
    return value;
}

// from_chars also reads "inf" and "nan", which is why the result must be finite as well as parsed
// to the end of the text.
std::optional<float> parseFloat(const std::string& text) {
    float value = 0.0f;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Rounds up, so a wait lasts at least as long as asked: 0.11 s is 6.6 frames and becomes 7. The
// small amount taken off first absorbs rounding noise, and 0 s still gives 0 frames.
long long framesFor(double seconds) {
    // 0.1 s is 6.000000000000001 frames in doubles: that is 6, not 7.
    return static_cast<long long>(std::ceil(seconds * 60.0 - 1e-6));
}

bool oneOf(const std::string& text, std::initializer_list<const char*> words) {
    for (const char* w : words)
        if (text == w) return true;
    return false;
}

// Splits at the first equals sign, so "a=b=c" gives "a" and "b=c". The value may be empty ("a=")
// but the key may not ("=x" is refused).
std::optional<std::pair<std::string, std::string>> splitPair(const std::string& text) {
    const auto eq = text.find('=');
    if (eq == std::string::npos || eq == 0) return std::nullopt;
    return std::make_pair(text.substr(0, eq), text.substr(eq + 1));
}

// Unwraps each pair without a test, so the arguments from `first` on must have passed checkPairs.
std::vector<std::pair<std::string, std::string>> pairsFrom(const Args& a, std::size_t first) {
    std::vector<std::pair<std::string, std::string>> out;
    for (std::size_t i = first; i < a.size(); ++i) out.push_back(*splitPair(a[i].text));
    return out;
}

// ---- argument checks, run before the script starts ----------------------

Outcome noCheck(const Args&) { return std::nullopt; }

// Both bounds are written as conditions to accept, so a NaN would fail them and be refused. The
// upper bound also keeps the frame count that framesFor returns well within range.
Outcome checkSeconds(const Args& a) {
    const auto n = parseNumber(a[0].text);
    if (n && *n >= 0.0 && *n <= kLongestWait) return std::nullopt;
    return "wait takes seconds from 0 to 86400, not " + quoted(a[0].text);
}

Outcome checkFrameCount(const Args& a) {
    if (parseWhole(a[0].text, 0, kMostFrames)) return std::nullopt;
    return "frames takes a whole number from 0 to " + std::to_string(kMostFrames) + ", not " + quoted(a[0].text);
}

Outcome checkOnOff(const Args& a) {
    if (oneOf(a[1].text, {"on", "off"})) return std::nullopt;
    return "toggle takes on or off, not " + quoted(a[1].text);
}

// key() repeats this SDL lookup when it runs, so a name accepted here gives a real key code there.
Outcome checkKey(const Args& a) {
    if (SDL_GetKeyFromName(a[0].text.c_str()) == SDLK_UNKNOWN)
        return "unknown key " + quoted(a[0].text) + " (SDL key names: Return, Escape, Space, Left, A, F1, \"Keypad 1\" …)";
    if (!oneOf(a[1].text, {"down", "up", "tap"})) return "key takes down, up or tap, not " + quoted(a[1].text);
    return std::nullopt;
}

Outcome checkAxis(const Args& a) {
    if (parseFloat(a[1].text)) return std::nullopt;
    return "axis takes a number from -1 to 1, not " + quoted(a[1].text);
}

// The limit of 1000 only keeps the number small enough for an int. How many zones exist is known
// once the controls are on screen, so zone() compares against the real count.
Outcome checkZone(const Args& a) {
    if (!parseWhole(a[0].text, 0, 1000)) return "zone takes a zone number, not " + quoted(a[0].text);
    if (!oneOf(a[1].text, {"down", "up", "tap"})) return "zone takes down, up or tap, not " + quoted(a[1].text);
    return std::nullopt;
}

Outcome checkLevel(const Args& a) {
    if (parseWhole(a[0].text, 1, 1000)) return std::nullopt;
    return "map-level and map-teleport take a level number from 1, not " + quoted(a[0].text);
}

// The type is tested along with its value because it decides what the value may be. The int bounds
// are the ones pref() parses with, so its cast to 32 bits loses nothing; a string may be any text.
Outcome checkPrefValue(const Args& a) {
    const std::string& type = a[1].text;
    const std::string& value = a[2].text;
    if (type == "int") {
        if (parseWhole(value, kIntMin, kIntMax)) return std::nullopt;
        return "pref int takes a whole number, not " + quoted(value);
    }
    if (type == "float") {
        if (parseFloat(value)) return std::nullopt;
        return "pref float takes a number, not " + quoted(value);
    }
    if (type == "string") return std::nullopt;
    return "pref takes int, float or string, not " + quoted(type);
}

// Drops the quoted flag and keeps the text. The cheat command uses it both for its check and for
// its run, so both see the same list.
std::vector<std::string> words(const Args& a) {
    std::vector<std::string> out;
    for (const auto& arg : a) out.push_back(arg.text);
    return out;
}

Outcome checkCheatArgs(const Args& a) { return checkCheat(words(a)); }

// Starts at 1 because the first argument is the event's name. With a name alone the loop has
// nothing to do and the line passes.
Outcome checkPairs(const Args& a) {
    for (std::size_t i = 1; i < a.size(); ++i)
        if (!splitPair(a[i].text)) return "event values are written key=value, not " + quoted(a[i].text);
    return std::nullopt;
}

Outcome checkTimeScaleArg(const Args& a) {
    if (parseNumber(a[0].text)) return std::nullopt;
    return "expect-timescale takes a number, not " + quoted(a[0].text);
}

// dump() treats whatever is not one of the first four kinds as the log, so a new kind must be
// added both here and there.
Outcome checkDumpKind(const Args& a) {
    if (oneOf(a[0].text, {"prefs", "tree", "texts", "events", "log"})) return std::nullopt;
    return "dump takes prefs, tree, texts, events or log, not " + quoted(a[0].text);
}

// ---- commands -------------------------------------------------------------

std::string noUsable(const std::string& command, const Target& t, const char* what, const std::vector<Widget>& found) {
    std::string msg = command + " " + t.text + ": no active, interactable " + what + " " + t.describe();
    if (found.empty()) return msg;
    // "found 20: 19 inactive, 1 not interactable" reads better than twenty words.
    std::vector<std::pair<std::string, int>> reasons;
    // Counts widgets per reason, keeping the order in which reasons first turn up. Three widgets
    // that are inactive, not interactable and inactive give "(found 3: 2 inactive, 1 not
    // interactable)".
    for (const auto& w : found) {
        const std::string reason = unusableReason(w);
        auto it = std::find_if(reasons.begin(), reasons.end(), [&](const auto& r) { return r.first == reason; });
        if (it == reasons.end()) reasons.emplace_back(reason, 1);
        else ++it->second;
    }
    msg += " (found " + std::to_string(found.size()) + ": ";
    for (std::size_t i = 0; i < reasons.size(); ++i) {
        if (i) msg += ", ";
        // A single widget needs no count before its reason: "(found 1: inactive)".
        if (found.size() > 1) msg += std::to_string(reasons[i].second) + " ";
        msg += reasons[i].first;
    }
    return msg + ")";
}

// Looking for an i is enough for the words passed here: button, toggle and input field. A word
// starting with another vowel would need more.
std::string article(const char* what) { return what[0] == 'i' ? "an" : "a"; }

// The topmost usable widget of the kinds the target names, or why there is none.
std::variant<Widget, std::string> usableWidget(Driver& d, const std::string& command, const std::string& target,
                                               std::initializer_list<WidgetKind> kinds, const char* what) {
    TargetFinder finder(d.engine().world());
    const Target t = Target::parse(target);
    const auto found = finder.widgets(t, kinds);
    // Unusable widgets are dropped before the topmost is picked, so a disabled one lying above
    // does not hide a usable one of the same name.
    std::vector<Widget> usable;
    for (const auto& w : found)
        if (isUsable(w)) usable.push_back(w);
    if (!usable.empty()) return *finder.topmost(usable);
    if (found.empty()) {
        // Objects of that name that are something else say more than "nothing found".
        if (auto* other = finder.topmost(finder.objects(t)))
            return command + " " + target + ": " + objectPath(*other) + " is not " + article(what) + " " + what;
    }
    // Reached when widgets matched but none can be used, and also when nothing at all goes by that
    // name.
    return noUsable(command, t, what, found);
}

// The table adds no frame after this command, so "wait 0" runs none and "wait 0.1" runs exactly 6.
Outcome wait(Driver& d, const Args& a) {
    d.frames(framesFor(*parseNumber(a[0].text)));
    return std::nullopt;
}

Outcome frames(Driver& d, const Args& a) {
    d.frames(*parseWhole(a[0].text, 0, kMostFrames));
    return std::nullopt;
}

// A button the developer overlay draws (no widget in the scene), by its Class.HANDLER.
const ui::ImmediateButtons::Button* immediateButton(Driver& d, const std::string& target) {
    const Target t = Target::parse(target);
    // These buttons are no scene objects, so a target that names an object cannot mean one. Only a
    // bare Class.HANDLER goes on to the lookup.
    if (t.kind != Target::Kind::Handler || t.className.empty() || !t.objectName.empty()) return nullptr;
    auto* buttons = d.engine().findService<ui::ImmediateButtons>();
    return buttons ? buttons->find(t.className, t.operation) : nullptr;
}

// Scene widgets come first, and the overlay's buttons are tried only when no usable widget
// matches. If both fail, the message about the widget is the one returned, since it says why the
// candidates were turned down.
Outcome tap(Driver& d, const Args& a) {
    auto found = usableWidget(d, "tap", a[0].text, {WidgetKind::Button, WidgetKind::Toggle, WidgetKind::InputField},
                              "button");
    if (auto* problem = std::get_if<std::string>(&found)) {
        if (const auto* button = immediateButton(d, a[0].text)) {
            auto press = button->press;  // pressing may take the button away
            if (press) press();
            return std::nullopt;
        }
        return *problem;
    }
    const Widget& w = std::get<Widget>(found);
    switch (w.kind) {
        case WidgetKind::Button: static_cast<ui::Button*>(w.component)->click(); break;
        // A tap flips the toggle from whatever it is now, so two taps restore it. The toggle
        // command sets a named state instead.
        case WidgetKind::Toggle: {
            auto* t = static_cast<ui::Toggle*>(w.component);
            t->setIsOn(!t->isOn());
            break;
        }
        // Tapping a field only focuses it; entering text is left to the type command.
        case WidgetKind::InputField: static_cast<ui::InputField*>(w.component)->focus(); break;
    }
    return std::nullopt;
}

// Focuses the field, sets the text and ends the edit, in the order a player would. The text is
// handed over in one call and not key by key, so no frame passes between the three steps.
Outcome type(Driver& d, const Args& a) {
    auto found = usableWidget(d, "type", a[0].text, {WidgetKind::InputField}, "input field");
    if (auto* problem = std::get_if<std::string>(&found)) return *problem;
    auto* field = static_cast<ui::InputField*>(std::get<Widget>(found).component);
    field->focus();
    field->setText(a[1].text);
    field->endEdit();
    return std::nullopt;
}

// Asks for a state instead of flipping, so repeating the line asks for the same state again.
// checkOnOff lets only two words through, so anything that is not "on" here is "off".
Outcome toggle(Driver& d, const Args& a) {
    auto found = usableWidget(d, "toggle", a[0].text, {WidgetKind::Toggle}, "toggle");
    if (auto* problem = std::get_if<std::string>(&found)) return *problem;
    static_cast<ui::Toggle*>(std::get<Widget>(found).component)->setIsOn(a[1].text == "on");
    return std::nullopt;
}

// The input service is made on first use, so a game that looks it up later still sees the keys.
Outcome key(Driver& d, const Args& a) {
    auto& input = d.engine().service<input::Input>();
    const SDL_Keycode code = SDL_GetKeyFromName(a[0].text.c_str());
    const std::string& action = a[1].text;
    // A tap goes through both branches with a frame in between, and the table's settling frame
    // follows the release: two frames in all. After "down" the key stays held until a later line
    // sends "up".
    if (action == "down" || action == "tap") input.keyDown(code);
    if (action == "tap") d.frames(1);  // held for one whole frame, as a quick press is
    if (action == "up" || action == "tap") input.keyUp(code);
    return std::nullopt;
}

Outcome axis(Driver& d, const Args& a) {
    d.engine().service<input::Input>().setAxis(a[0].text, *parseFloat(a[1].text));
    return std::nullopt;
}

Outcome zone(Driver& d, const Args& a) {
    auto* controls = touch::TouchController::find(d.engine());
    if (!controls) return "zone needs the bout's touch controls, and none are on screen";
    const int index = static_cast<int>(*parseWhole(a[0].text, 0, 1000));
    // Zones count from 0, so with 4 zones the last valid number is 3 and "zone 4" is refused.
    if (index >= controls->zoneCount())
        return "zone " + a[0].text + ": the controls have zones 0 to " + std::to_string(controls->zoneCount() - 1);
    const std::string& action = a[1].text;
    if (action == "down" || action == "tap") controls->setZoneHeld(index, true);
    if (action == "tap") d.frames(1);
    if (action == "up" || action == "tap") controls->setZoneHeld(index, false);
    return std::nullopt;
}

Outcome cheat(Driver& d, const Args& a) { return runCheat(d.engine(), words(a)); }
Outcome mapLevel(Driver& d, const Args& a) { return pickMapLevel(d, static_cast<int>(*parseWhole(a[0].text, 1, 1000))); }
Outcome mapTeleport(Driver& d, const Args& a) { return teleportOnMap(d, static_cast<int>(*parseWhole(a[0].text, 1, 1000))); }

Outcome pref(Driver& d, const Args& a) {
    auto& prefs = d.engine().prefs();
    const std::string& key = a[0].text;
    if (a[1].text == "int") prefs.setInt(key, static_cast<std::int32_t>(*parseWhole(a[2].text, kIntMin, kIntMax)));
    else if (a[1].text == "float") prefs.setFloat(key, *parseFloat(a[2].text));
    else prefs.setString(key, a[2].text);
    // Written out after each change, so a failed write is reported at the line that caused it.
    if (!prefs.flush()) return "pref " + key + ": the preferences could not be written";
    return std::nullopt;
}

Outcome expectPref(Driver& d, const Args& a) {
    // The bare word <missing> asks that the key be absent. In quotes it is ordinary text, so a
    // preference that really holds "<missing>" can still be expected.
    const bool missing = a[1].text == "<missing>" && !a[1].quoted;
    return checkPref(d.engine().prefs(), a[0].text, missing ? std::nullopt : std::optional(a[1].text));
}

Outcome expectField(Driver& d, const Args& a) {
    return checkField(d.engine().findService<engine::Inspector>(), a[0].text, a[1].text);
}

// Runs frames until the field reads VALUE, for at most SECONDS; stops on the
// frame it first does, so what follows runs from that moment.
Outcome waitFor(Driver& d, const Args& a) {
    const auto* inspector = d.engine().findService<engine::Inspector>();
    // The field must be readable at the start. A misspelt name then fails at once instead of using
    // up the whole wait.
    if (!inspector || !inspector->read(a[0].text)) return "no inspected field " + a[0].text;
    const long long most = framesFor(*parseNumber(a[2].text));
    // The field is read before each frame is run, so a value that already matches costs no frame
    // and a limit of 0 s is a single look. With 0.1 s the limit is 6 frames, which allows 7 reads.
    for (long long frame = 0;; ++frame) {
        // Read afresh each time round, since the field can disappear while frames run. That alone
        // does not end the wait: it may come back before the limit, and only then is it reported
        // as gone.
        const auto value = inspector->read(a[0].text);
        if (value && value->matches(a[1].text)) return std::nullopt;
        if (frame >= most)
            return a[0].text + " is " + (value ? value->text : "gone") + ", not " + a[1].text + ", after " + a[2].text + " s";
        d.frames(1);
    }
}

// The same limits as for wait, applied to the third argument.
Outcome checkWaitFor(const Args& a) {
    const auto n = parseNumber(a[2].text);
    if (n && *n >= 0.0 && *n <= kLongestWait) return std::nullopt;
    return "wait-for takes seconds from 0 to 86400, not " + quoted(a[2].text);
}

Outcome print(Driver& d, const Args& a) {
    const auto* inspector = d.engine().findService<engine::Inspector>();
    const auto value = inspector ? inspector->read(a[0].text) : std::nullopt;
    if (!value) return "no inspected field " + a[0].text;
    d.out() << a[0].text << " = " << value->text << '\n';
    return std::nullopt;
}

// One argument is a text to look for in the world; with two, the first is the target whose text is
// compared with the second.
Outcome expectText(Driver& d, const Args& a) {
    if (a.size() == 1) return checkTextShown(d.engine().world(), a[0].text, true);
    return checkTargetText(d.engine().world(), a[0].text, a[1].text);
}

// Most expect and expect-no commands come in pairs that share one check function. The last
// argument says whether the thing should be there, so a change to a check affects both commands of
// its pair.
Outcome expectNoText(Driver& d, const Args& a) { return checkTextShown(d.engine().world(), a[0].text, false); }
Outcome expectComponent(Driver& d, const Args& a) { return checkComponent(d.engine().world(), a[0].text, true); }
Outcome expectNoComponent(Driver& d, const Args& a) { return checkComponent(d.engine().world(), a[0].text, false); }
Outcome expectActive(Driver& d, const Args& a) { return checkActive(d.engine().world(), a[0].text, true); }
Outcome expectInactive(Driver& d, const Args& a) { return checkActive(d.engine().world(), a[0].text, false); }
Outcome expectLog(Driver& d, const Args& a) { return checkLog(d.engine().log(), a[0].text, true); }
Outcome expectNoLog(Driver& d, const Args& a) { return checkLog(d.engine().log(), a[0].text, false); }

Outcome expectEvent(Driver& d, const Args& a) {
    return checkEvent(d.engine().analytics(), a[0].text, pairsFrom(a, 1), true);
}

Outcome expectNoEvent(Driver& d, const Args& a) {
    return checkEvent(d.engine().analytics(), a[0].text, pairsFrom(a, 1), false);
}

Outcome expectTimeScale(Driver& d, const Args& a) {
    return checkTimeScale(d.engine().time().timeScale(), a[0].text);
}

Outcome dump(Driver& d, const Args& a) {
    auto& e = d.engine();
    const std::string& what = a[0].text;
    if (what == "prefs") dumpPrefs(e.prefs(), d.out());
    else if (what == "tree") dumpTree(e.world(), d.out());
    else if (what == "texts") dumpTexts(e.world(), d.out());
    else if (what == "events") dumpEvents(e.analytics(), d.out());
    else dumpLog(e.log(), d.out());
    // Flushed at once, so the dump is out at this point of the run and not whenever the buffer
    // fills.
    d.out().flush();
    return std::nullopt;
}

Outcome checkAdAction(const Args& a) {
    if (oneOf(a[0].text, {"finish", "skip", "close", "click"})) return std::nullopt;
    return "ad takes finish, skip, close or click, not " + quoted(a[0].text);
}

// Only the format is checked ahead of the run; the network name is compared with the ad on screen.
Outcome checkAdFormat(const Args& a) {
    if (sdk::formatFromName(a[1].text)) return std::nullopt;
    return "expect-ad takes a format: interstitial, video or rewarded, not " + quoted(a[1].text);
}

std::string describeAd(const sdk::FullScreenAd& ad) { return ad.network + " " + sdk::formatName(ad.format); }

// Acts on the sandbox ad on screen, as the player would.
Outcome adAction(Driver& d, const Args& a) {
    auto& sandbox = sdk::AdSandbox::of(d.engine());
    const auto* ad = sandbox.showing();
    if (!ad) return "ad " + a[0].text + ": no ad is on screen";
    // Put into a string before act() is called, because acting may take the ad off the screen. The
    // ad pointer is not used after that call.
    const std::string what = describeAd(*ad);
    const std::string& verb = a[0].text;
    // checkAdAction has limited the verb to four words, so the last branch can only be "click".
    const sdk::AdAction action = verb == "finish" ? sdk::AdAction::Finish
                                 : verb == "skip" ? sdk::AdAction::Skip
                                 : verb == "close" ? sdk::AdAction::Close
                                                   : sdk::AdAction::Click;
    if (!sandbox.act(action)) return "ad " + verb + ": the " + what + " on screen cannot be skipped";
    return std::nullopt;
}

Outcome expectAd(Driver& d, const Args& a) {
    const auto* ad = sdk::AdSandbox::of(d.engine()).showing();
    if (!ad) return "expected " + a[0].text + " " + a[1].text + " on screen, but no ad is";
    std::string network = ad->network, wanted = a[0].text;
    // Network names are compared without regard to case, while the format must match exactly. The
    // cast to unsigned char is needed because tolower is undefined for negative values, which
    // bytes beyond ASCII can be where char is signed.
    for (auto& c : network) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (auto& c : wanted) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (network != wanted || sdk::formatName(ad->format) != a[1].text)
        return "expected " + a[0].text + " " + a[1].text + " on screen, but it is " + describeAd(*ad);
    return std::nullopt;
}

Outcome expectNoAd(Driver& d, const Args&) {
    if (const auto* ad = sdk::AdSandbox::of(d.engine()).showing()) return "expected no ad, but " + describeAd(*ad) + " is on screen";
    return std::nullopt;
}

Outcome windowClickCommand(Driver& d, const Args& a) { return windowClick(d, a[0].text); }
Outcome windowDragCommand(Driver& d, const Args& a) {
    return windowDrag(d, a[0].text, *parseFloat(a[1].text), *parseFloat(a[2].text));
}
Outcome windowKeyCommand(Driver& d, const Args& a) { return windowKey(d, a[0].text); }
Outcome windowSizeCommand(Driver& d, const Args& a) {
    // checkWindowSize has made sure both are whole numbers, so the casts cut nothing off.
    return windowSize(d, static_cast<int>(*parseFloat(a[0].text)), static_cast<int>(*parseFloat(a[1].text)));
}

Outcome checkWindowSize(const Args& a) {
    for (const auto& arg : a) {
        const auto v = parseFloat(arg.text);
        // The range is tested first, so the cast to int stays within bounds. Comparing with the
        // cast value then refuses fractions: 800.5 becomes 800 and differs, while 800 passes.
        if (!v || *v < 64 || *v > 8192 || *v != static_cast<float>(static_cast<int>(*v)))
            return "window-size takes a width and a height in whole points from 64 to 8192, not " + quoted(arg.text);
    }
    return std::nullopt;
}

Outcome checkDrag(const Args& a) {
    if (parseFloat(a[1].text) && parseFloat(a[2].text)) return std::nullopt;
    return "window-drag takes a distance in pixels across and down, not " + quoted(a[1].text) + " " + quoted(a[2].text);
}

Outcome checkWindowKey(const Args& a) {
    if (SDL_GetKeyFromName(a[0].text.c_str()) != SDLK_UNKNOWN) return std::nullopt;
    return "unknown key " + quoted(a[0].text) + " (SDL key names: Return, Escape, Space, Left, A, F1, \"Keypad 1\" …)";
}

// The picture comes from a hook set on the driver, and without one the command fails. No frame is
// run here; a preceding command that changed the game has already had its settling frame.
Outcome screenshot(Driver& d, const Args& a) {
    if (!d.screenshotHook) return "screenshot needs --offscreen or a window";
    if (!d.screenshotHook(a[0].text)) return "screenshot " + a[0].text + ": the picture could not be saved";
    return std::nullopt;
}

// Opens a screen or dialog by its template's resource path, on top of what
// is there, as the game's menus open theirs.
Outcome open(Driver& d, const Args& a) {
    if (!d.engine().world().instantiate(a[0].text)) return "no template " + quoted(a[0].text);
    return std::nullopt;
}

// ---- the table ------------------------------------------------------------

struct Command {
    const char* name;
    // Both limits are inclusive and count what follows the command's name.
    std::size_t minArgs;
    std::size_t maxArgs;
    const char* usage;
    // Called while the script is still being read, once the argument count is known to fit, so it
    // may index up to minArgs arguments without testing. It gets no Driver and so cannot ask about
    // the game's state.
    Outcome (*check)(const Args&);
    // Called with the same arguments that check accepted; returns the failure text, or none when
    // the command passed.
    Outcome (*run)(Driver&, const Args&);
    bool settles;  // changes the game: one frame follows so its effects show
};

// No upper limit: an argument list cannot be longer than this.
constexpr std::size_t kAny = std::numeric_limits<std::size_t>::max();

// A new command needs a row here, with minArgs covering each argument its functions index
// untested. The settling frame is off for commands that look at the game, so several expectations
// in a row see the same moment, and for those that run frames themselves, so "frames 10" is
// exactly 10.
const Command kCommands[] = {
    {"wait", 1, 1, "wait SECONDS", checkSeconds, wait, false},
    {"frames", 1, 1, "frames N", checkFrameCount, frames, false},
    {"tap", 1, 1, "tap TARGET", noCheck, tap, true},
    {"type", 2, 2, "type TARGET \"text\"", noCheck, type, true},
    {"toggle", 2, 2, "toggle TARGET on|off", checkOnOff, toggle, true},
    {"key", 2, 2, "key KEY down|up|tap", checkKey, key, true},
    {"axis", 2, 2, "axis NAME VALUE", checkAxis, axis, true},
    {"zone", 2, 2, "zone N down|up|tap", checkZone, zone, true},
    {"cheat", 2, 3, "cheat ko 1|2 | gauge full 1|2 | autoplay on [DIFFICULTY]|off | video finished | seed N", checkCheatArgs, cheat, true},
    {"map-level", 1, 1, "map-level N", checkLevel, mapLevel, true},
    {"map-teleport", 1, 1, "map-teleport N", checkLevel, mapTeleport, true},
    {"window-click", 1, 1, "window-click TARGET", noCheck, windowClickCommand, true},
    {"window-drag", 3, 3, "window-drag TARGET DX DY", checkDrag, windowDragCommand, true},
    {"window-key", 1, 1, "window-key KEY", checkWindowKey, windowKeyCommand, true},
    {"window-size", 2, 2, "window-size WIDTH HEIGHT", checkWindowSize, windowSizeCommand, true},
    {"pref", 3, 3, "pref KEY int|float|string VALUE", checkPrefValue, pref, true},
    {"expect-pref", 2, 2, "expect-pref KEY VALUE|<missing>", noCheck, expectPref, false},
    {"expect-field", 2, 2, "expect-field NAME VALUE", noCheck, expectField, false},
    {"wait-for", 3, 3, "wait-for NAME VALUE SECONDS", checkWaitFor, waitFor, false},
    {"print", 1, 1, "print NAME", noCheck, print, false},
    {"expect-text", 1, 2, "expect-text [TARGET] \"text\"", noCheck, expectText, false},
    {"expect-no-text", 1, 1, "expect-no-text \"text\"", noCheck, expectNoText, false},
    {"expect-component", 1, 1, "expect-component Class", noCheck, expectComponent, false},
    {"expect-no-component", 1, 1, "expect-no-component Class", noCheck, expectNoComponent, false},
    {"expect-active", 1, 1, "expect-active TARGET", noCheck, expectActive, false},
    {"expect-inactive", 1, 1, "expect-inactive TARGET", noCheck, expectInactive, false},
    {"expect-log", 1, 1, "expect-log \"substring\"", noCheck, expectLog, false},
    {"expect-no-log", 1, 1, "expect-no-log \"substring\"", noCheck, expectNoLog, false},
    {"expect-event", 1, kAny, "expect-event NAME [key=value ...]", checkPairs, expectEvent, false},
    {"expect-no-event", 1, kAny, "expect-no-event NAME [key=value ...]", checkPairs, expectNoEvent, false},
    {"expect-timescale", 1, 1, "expect-timescale VALUE", checkTimeScaleArg, expectTimeScale, false},
    {"dump", 1, 1, "dump prefs|tree|texts|events|log", checkDumpKind, dump, false},
    {"screenshot", 1, 1, "screenshot FILE", noCheck, screenshot, false},
    {"open", 1, 1, "open TEMPLATE", noCheck, open, true},
    {"ad", 1, 1, "ad finish|skip|close|click", checkAdAction, adAction, true},
    {"expect-ad", 2, 2, "expect-ad NETWORK interstitial|video|rewarded", checkAdFormat, expectAd, false},
    {"expect-no-ad", 0, 0, "expect-no-ad", noCheck, expectNoAd, false},
};

// Names match exactly, case included. The pointer leads into the constant table, so steps can keep
// it for the whole run.
const Command* findCommand(const std::string& name) {
    for (const auto& c : kCommands)
        if (name == c.name) return &c;
    return nullptr;
}

// One checked line, ready to run. It keeps its line number for messages during the run and owns
// its arguments, because the text buffer is reused for the next line.
struct Step {
    int line;
    const Command* command;
    Args args;
};

// What is wrong with a line before it runs, if anything.
Outcome parseLine(const std::string& text, std::optional<Step>& step, int line) {
    LexedLine lexed = lexScriptLine(text);
    if (lexed.error) return *lexed.error;
    // A line without tokens is no mistake: it returns no problem and leaves the step unset, which
    // tells the caller there is nothing to run.
    if (lexed.tokens.empty()) return std::nullopt;
    const Token& name = lexed.tokens.front();
    // A quoted first word is refused even if it spells a command, so "wait" in quotes is unknown.
    const Command* command = name.quoted ? nullptr : findCommand(name.text);
    if (!command) return "unknown command " + quoted(name.text);
    Args args(lexed.tokens.begin() + 1, lexed.tokens.end());
    // Must come before the command's own check, which indexes the arguments without looking at how
    // many there are.
    if (args.size() < command->minArgs || args.size() > command->maxArgs) {
        std::string msg = "wrong number of arguments; usage: " + std::string(command->usage);
        // Looks at the first surplus argument. In "wait 1 #pause" that is "#pause", which starts
        // with # and was most likely meant as a comment, so the message gets a hint.
        if (args.size() > command->maxArgs && args[command->maxArgs].text.rfind('#', 0) == 0)
            msg += " (a trailing comment needs a space after #)";
        return msg;
    }
    if (auto problem = command->check(args)) return problem;
    step = Step{line, command, std::move(args)};
    return std::nullopt;
}

}  // namespace

Driver::Driver(engine::Engine& engine, std::ostream& out, std::ostream& err)
    : engine_(engine), out_(out), err_(err) {
    // One frame advances the engine by a fixed step, whatever the wall clock says. framesFor
    // counts 60 frames to the second, so the two must agree for waits to last as long as asked.
    // The lambda holds this object's address and is valid only while the driver stays in place.
    stepFrame = [this] { engine_.step(kFrameSeconds); };
}

// Goes through stepFrame, so replacing that changes frames for all commands that use this method.
// A count of zero or less does nothing.
void Driver::frames(long long count) {
    for (long long i = 0; i < count; ++i) stepFrame();
}

// Returns 0 when the script passed and 1 for a bad line, an unreadable script or a failed command.
int Driver::run(std::istream& script) {
    std::vector<Step> steps;
    std::string text;
    // Counts blank lines too, so the number in a message is the one an editor shows.
    for (int line = 1; std::getline(script, text); ++line) {
        std::optional<Step> step;
        if (auto problem = parseLine(text, step, line)) {
            err_ << "line " << line << ": " << *problem << std::endl;
            return 1;
        }
        if (step) steps.push_back(std::move(*step));
    }
    // getline stops both at the end and on a read error. Without this test a script cut short by
    // an error would run as if it were complete.
    if (script.bad()) {
        err_ << "the script could not be read" << std::endl;
        return 1;
    }
    for (const Step& step : steps) {
        if (auto failure = step.command->run(*this, step.args)) {
            // What earlier commands printed goes out before the error message, so the two appear
            // in order when both streams end up in the same place.
            out_.flush();
            err_ << "line " << step.line << ": " << *failure << std::endl;
            return 1;
        }
        if (step.command->settles) frames(1);
    }
    out_.flush();
    return 0;
}

// What the commands print goes to standard output; only failures go to `err`. The driver lasts for
// this one script.
int runScript(engine::Engine& engine, std::istream& script, std::ostream& err) {
    Driver driver(engine, std::cout, err);
    return driver.run(script);
}

}  // namespace app
