/*
 * Runs small text scripts against the fake game and checks the exit code, the exact error text and
 * the state left behind. Most tests go through FakeGame::run, which makes a new driver for each
 * script while the engine keeps its state. Commands that act on widgets change preferences,
 * fields, logs and events, and the expect commands read these back. A script returns 0 when every
 * line holds and 1 at the first problem, with the line number at the front of the message.
 */
#include "app/Driver.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "FakeGame.h"

namespace {

using apptest::FakeGame;

// An absent key gets a text of its own, so a test can show that a command never ran.
std::string pref(FakeGame& g, const std::string& key) {
    auto v = g.engine.prefs().find(key);
    return v ? engine::prefValueText(*v) : "<missing>";
}

TEST(Driver, ActionsReachWidgetsByWhatTheyAreBoundTo) {
    FakeGame g;
    // The five taps name one button by operation, by class and operation, by tag, by panel and
    // object name, and by object name alone, so the count must end at 5. The name is cut to the
    // field's limit of 8 characters: "Rocky Balboa" becomes "Rocky Ba". Switching on a toggle that
    // is already on leaves it on. If it flipped instead, the tap that follows would store 1, not
    // 0. Of the two active pick buttons the plain name reaches 2, the later sibling, while pick@1
    // reaches the one beneath it.
    const int code = g.run(R"(
# every way of naming the same button
tap doIt
expect-text Status "done 1"
tap Thing.doIt
tap #DoButton
tap ThingPanel/DoIt
tap DoIt
expect-pref did 5
expect-field Thing.count 5
expect-text doIt "Do it"

type Name "Rocky Balboa"
expect-pref name "Rocky Ba"
expect-text Name "Rocky Ba"
toggle Sound on
expect-pref sound 1
toggle Sound on
tap soundChanged
expect-pref sound 0

tap pick@1
expect-pref picked 1
tap pick
expect-pref picked 2
)");
    EXPECT_EQ(code, 0) << g.err();
    EXPECT_EQ(g.err(), "");
}

TEST(Driver, TheTopmostCanvasWinsOverHierarchyOrder) {
    FakeGame g;
    // With the overlay on, three buttons are bound to pick. Plain pick must go to 9 on the canvas
    // of order 5, though that canvas was created first, and pick@2 must still reach the button on
    // the lower canvas.
    g.object("Overlay").setActive(true);
    ASSERT_EQ(g.run("tap pick\nexpect-pref picked 9\ntap pick@2\nexpect-pref picked 2"), 0) << g.err();
}

TEST(Driver, ExpectationsPassOnTheStateTheyDescribe) {
    FakeGame g;
    // Unquoted <missing> means that the key is absent, while the quoted form is an ordinary string
    // value. Numbers compare by value, so 0.50 matches 0.5 and 3.0 matches the integer 3. An enum
    // field matches by its name or by its number. An event matches when the listed values agree,
    // so after one tap count=1 is found and count=2 is not. The log and event checks come both
    // before and after the tap to show that the tap caused them.
    const int code = g.run(R"(
expect-pref nothing <missing>
pref quoted string "<missing>"
expect-pref quoted "<missing>"
pref ratio float 0.5
expect-pref ratio 0.50
pref level int 3
expect-pref level 3.0
expect-field Thing.mode Arcade
expect-field Thing.mode 2
expect-text "ready"
expect-no-text "done 1"
expect-component ThingPanel
expect-no-component Missing
expect-active Status
expect-active doIt
expect-active #DoButton
expect-inactive pick@9
expect-inactive Hidden
expect-inactive hidden
expect-log "Scene Menu loaded"
expect-no-log "Thing did it"
expect-no-event "Thing Done"
tap doIt
expect-log "Thing did it 1"
expect-event "Thing Done"
expect-event "Thing Done" count=1 how=tap ratio=0.250
expect-no-event "Thing Done" count=2
expect-timescale 1.0
)");
    EXPECT_EQ(code, 0) << g.err();
}

TEST(Driver, FramesAdvanceTheVirtualClockAndChangesSettleForOneFrame) {
    FakeGame g;
    const long long before = g.engine.time().frameCount();
    // 0.1 s is 6 frames, 0.01 s rounds up to 1; the tap adds its settling frame.
    ASSERT_EQ(g.run("wait 0.1\nwait 0.01\nframes 3\nwait 1\nwait 0\ntap doIt\nexpect-pref did 1"), 0) << g.err();
    // The zero wait and the expectation add no frames, which leaves 71 in total.
    EXPECT_EQ(g.engine.time().frameCount() - before, 6 + 1 + 3 + 60 + 1);
    // The step is a fixed sixtieth of a second, however long the frames really take.
    EXPECT_FLOAT_EQ(g.engine.time().unscaledDeltaTime(), 1.0f / 60.0f);
}

TEST(Driver, KeysAndAxesGoThroughTheInputService) {
    FakeGame g;
    // A press counts once, on the frame where the key goes down. The tap gives 1, the separate
    // down gives 2 and the release adds nothing. The fake game reads keys and axis in its update,
    // so each command must let a frame run before the next line checks the result.
    const int code = g.run(R"(
key Return tap
expect-field Thing.enterPresses 1
key Return down
key Return up
expect-field Thing.enterPresses 2
axis Horizontal 0.5
expect-field Thing.horizontal 0.5
)");
    EXPECT_EQ(code, 0) << g.err();
}

TEST(Driver, ScreenshotsGoThroughTheRunnersHook) {
    FakeGame g;
    std::istringstream script("screenshot shots/menu.png\n");
    std::ostringstream out, err;
    // FakeGame::run keeps its driver to itself, so this test builds its own in order to set the
    // hook.
    app::Driver driver(g.engine, out, err);
    std::vector<std::string> saved;
    driver.screenshotHook = [&](const std::string& file) {
        saved.push_back(file);
        // Succeeds on the first call and fails on the second, which covers both outcomes with one
        // hook.
        return saved.size() == 1;
    };
    EXPECT_EQ(driver.run(script), 0) << err.str();
    EXPECT_EQ(saved, std::vector<std::string>{"shots/menu.png"});

    // The same driver takes a second script. Its line numbers start again at 1, and the error
    // stream holds only this message because the first run wrote nothing there.
    std::istringstream again("screenshot shots/menu.png\n");
    EXPECT_EQ(driver.run(again), 1);
    EXPECT_EQ(err.str(), "line 1: screenshot shots/menu.png: the picture could not be saved\n");
}

TEST(Driver, PrintAndDumpShowTheGameOnOut) {
    FakeGame g;
    ASSERT_EQ(g.run("tap doIt\nprint Thing.count\nprint Thing.mode\ndump tree\ndump texts\ndump events\ndump log"), 0)
        << g.err();
    const std::string& out = g.out();
    // The tree entries begin with a line break and their indentation, so they pin the depth of
    // each object as well as its text. The status reads "done 1" because the tap let a frame pass
    // before the dump.
    for (const char* expected : {
             "Thing.count = 1\n",
             "Thing.mode = Arcade\n",
             "\n    DoIt #DoButton - Button(Thing.doIt)\n      Label - Text(\"Do it\")\n",
             "\n    Hidden (inactive) - Button(Thing.hidden)\n",
             "\n    Locked - Button(Thing.locked, not interactable)\n",
             "Canvas/Panel/Status: \"done 1\"\n",
             "Canvas/Panel/Name: \"\" (input field)\n",
             "Thing Done {count=1, how=tap, ratio=0.25}\n",
             "[info] Thing did it 1\n",
         })
        EXPECT_NE(out.find(expected), std::string::npos) << "missing " << expected << " in\n" << out;
    EXPECT_EQ(out.find("Overlay/9/Label:"), std::string::npos) << "texts lists only what is active";
}

TEST(Driver, DumpedPrefsReadBackAsAScript) {
    FakeGame g;
    auto& prefs = g.engine.prefs();
    // The values are chosen to be hard to write as text: a negative number, a fraction with no
    // exact binary form, quotes, a backslash and a line break inside a string, a key with a space,
    // and a key whose # could be taken for a comment.
    prefs.setInt("coins", -42);
    prefs.setFloat("volume", 0.3f);
    prefs.setString("player name", "Ma \"Iron\" Lee\\\nsecond line");
    prefs.setString("#hash", "");
    // Dumping must not advance a frame, or this game would gain a frames preference of its own and
    // the comparison below would fail.
    ASSERT_EQ(g.run("dump prefs"), 0);

    // A second game starts without these preferences, so they can come only from replaying the
    // dump.
    FakeGame copy;
    ASSERT_EQ(copy.run(g.out()), 0) << g.out() << copy.err();
    auto copied = copy.engine.prefs().all();
    copied.erase("frames");  // the fake game counts the frames the pref commands ran
    EXPECT_EQ(copied, prefs.all()) << g.out();
}

TEST(Driver, FailuresNameTheLineAndStopTheRun) {
    // Each row is an optional preparation, a script and the message it must produce. Some numbers
    // follow from the rules: the frame limit 5184000 is 86400 seconds at 60 frames each,
    // 3000000000 is refused because it does not fit in 32 signed bits, and column 20 is where the
    // unclosed quote opens.
    const struct {
        std::function<void(FakeGame&)> setup;
        std::string script;
        std::string error;  // the whole first line of the error stream
    } cases[] = {
        // Actions that cannot happen.
        {{}, "wait 1\ntap okBtnClicked",
         "line 2: tap okBtnClicked: no active, interactable button bound to okBtnClicked"},
        {{}, "tap Thing.locked",
         "line 1: tap Thing.locked: no active, interactable button bound to Thing.locked (found 1: not interactable)"},
        {{}, "tap hidden", "line 1: tap hidden: no active, interactable button bound to hidden (found 1: inactive)"},
        {{}, "tap Other.doIt", "line 1: tap Other.doIt: no active, interactable button bound to Other.doIt"},
        {[](FakeGame& g) { g.object("Overlay").setActive(true); }, "tap ThingPanel/9",
         "line 1: tap ThingPanel/9: no active, interactable button named 9 under a ThingPanel"},
        {[](FakeGame& g) {
             // With 1 and 2 switched off, and 9 already inactive along with its overlay, the
             // message must count three inactive buttons.
             g.object("1").setActive(false);
             g.object("2").setActive(false);
         },
         "tap pick", "line 1: tap pick: no active, interactable button bound to pick (found 3: 3 inactive)"},
        {{}, "tap pick@7", "line 1: tap pick@7: no active, interactable button bound to pick on an object named 7"},
        {[](FakeGame& g) { g.object("Panel").addComponent<ui::CanvasGroup>().interactable = false; }, "tap doIt",
         "line 1: tap doIt: no active, interactable button bound to doIt (found 1: not interactable)"},
        {[](FakeGame& g) { g.object("Panel").getComponent<apptest::ThingPanel>()->setEnabled(false); },
         "tap ThingPanel/DoIt", "line 1: tap ThingPanel/DoIt: no active, interactable button named DoIt under a ThingPanel"},
        {{}, "type Status \"x\"", "line 1: type Status: Canvas/Panel/Status is not an input field"},
        {{}, "toggle Name on", "line 1: toggle Name: Canvas/Panel/Name is not a toggle"},
        {{}, "tap Status", "line 1: tap Status: Canvas/Panel/Status is not a button"},
        {{}, "zone 1 tap", "line 1: zone needs the bout's touch controls, and none are on screen"},
        {{}, "screenshot a.png", "line 1: screenshot needs --offscreen or a window"},
        // Expectations that do not hold.
        {{}, "expect-pref did 1", "line 1: expected pref did = 1, got <missing>"},
        {{}, "tap doIt\nexpect-pref did <missing>", "line 2: expected pref did <missing>, got 1"},
        {{}, "pref n string 10\nexpect-pref n 10.0", "line 2: expected pref n = 10.0, got \"10\""},
        {{}, "expect-field Thing.count 3", "line 1: expected Thing.count = 3, got 0"},
        {{}, "expect-field Thing.mode Story", "line 1: expected Thing.mode = Story, got Arcade"},
        {{}, "expect-field Thing.nope 1", "line 1: no inspected field Thing.nope"},
        {{}, "print Thing.nope", "line 1: no inspected field Thing.nope"},
        {{}, "expect-text Status \"done\"", "line 1: expected Status to show \"done\", got \"ready\""},
        {{}, "expect-text Ghost \"x\"", "line 1: expected Ghost to show \"x\", got no object named Ghost"},
        {{}, "expect-text Sound \"x\"", "line 1: expected Sound to show \"x\", got no text on Canvas/Panel/Sound"},
        {{}, "expect-text \"Do\"", "line 1: expected a text showing \"Do\", got none (showing: \"Do it\", \"ready\", \"\")"},
        {{}, "expect-no-text \"ready\"", "line 1: expected no text showing \"ready\", got it on Canvas/Panel/Status"},
        {{}, "expect-component Missing", "line 1: expected an active Missing, got none"},
        {{}, "expect-no-component Thing", "line 1: expected no active Thing, got one on Canvas/Panel"},
        {{}, "expect-active Hidden", "line 1: expected Hidden active, got inactive (Canvas/Panel/Hidden)"},
        {{}, "expect-inactive Status", "line 1: expected Status inactive, got active (Canvas/Panel/Status)"},
        {{}, "expect-inactive Ghost", "line 1: expected Ghost inactive, got no object named Ghost"},
        {{}, "expect-log \"never said\"", "line 1: expected a log line containing \"never said\", got none"},
        {{}, "expect-no-log \"Menu loaded\"",
         "line 1: expected no log line containing \"Menu loaded\", got \"Scene Menu loaded\""},
        {{}, "expect-event \"Thing Done\"", "line 1: expected event Thing Done, got no Thing Done event"},
        {{}, "tap doIt\nexpect-event \"Thing Done\" count=2",
         "line 2: expected event Thing Done with count=2, got Thing Done {count=1, how=tap, ratio=0.25}"},
        {{}, "tap doIt\nexpect-no-event \"Thing Done\" how=tap",
         "line 2: expected no event Thing Done with how=tap, got Thing Done {count=1, how=tap, ratio=0.25}"},
        {[](FakeGame& g) { g.engine.time().setTimeScale(0.0f); }, "expect-timescale 1",
         "line 1: expected time scale 1, got 0"},
        // Lines that cannot run at all.
        {{}, "frobnicate now", "line 1: unknown command \"frobnicate\""},
        {{}, "\"tap\" doIt", "line 1: unknown command \"tap\""},
        {{}, "tap", "line 1: wrong number of arguments; usage: tap TARGET"},
        {{}, "tap doIt #comment",
         "line 1: wrong number of arguments; usage: tap TARGET (a trailing comment needs a space after #)"},
        {{}, "expect-text Status \"ready", "line 1: column 20: the quoted text is not closed"},
        {{}, "wait soon", "line 1: wait takes seconds from 0 to 86400, not \"soon\""},
        {{}, "wait -1", "line 1: wait takes seconds from 0 to 86400, not \"-1\""},
        {{}, "frames 1.5", "line 1: frames takes a whole number from 0 to 5184000, not \"1.5\""},
        {{}, "toggle Sound yes", "line 1: toggle takes on or off, not \"yes\""},
        {{}, "key Enterr tap", "line 1: unknown key \"Enterr\""},
        {{}, "key Return press", "line 1: key takes down, up or tap, not \"press\""},
        {{}, "axis Horizontal left", "line 1: axis takes a number from -1 to 1, not \"left\""},
        {{}, "pref coins int 1.5", "line 1: pref int takes a whole number, not \"1.5\""},
        {{}, "pref coins int 3000000000", "line 1: pref int takes a whole number, not \"3000000000\""},
        {{}, "pref coins double 1", "line 1: pref takes int, float or string, not \"double\""},
        {{}, "expect-event Won level", "line 1: event values are written key=value, not \"level\""},
        {{}, "dump everything", "line 1: dump takes prefs, tree, texts, events or log, not \"everything\""},
    };
    for (const auto& c : cases) {
        // A new game for each row keeps one row's taps and preferences from changing the next.
        FakeGame g;
        // Rows that need no preparation hold an empty function, and calling one would throw.
        if (c.setup) c.setup(g);
        EXPECT_EQ(g.run(c.script), 1) << c.script;
        const std::string first = g.err().substr(0, g.err().find('\n'));
        // The row's text has to match the start of the first error line, so a message may carry
        // further detail after it.
        EXPECT_EQ(first.substr(0, c.error.size()), c.error) << c.script;
    }
}

TEST(Driver, AMalformedLineStopsTheScriptBeforeAnythingRuns) {
    FakeGame g;
    const long long before = g.engine.time().frameCount();
    EXPECT_EQ(g.run("pref a int 1\ntap doIt\n\n# fine so far\nwait x"), 1);
    EXPECT_EQ(g.err(), "line 5: wait takes seconds from 0 to 86400, not \"x\"\n");
    // The first two lines are valid, yet neither leaves a trace and no frame passes, so the whole
    // script is checked before its first command runs.
    EXPECT_EQ(pref(g, "a"), "<missing>");
    EXPECT_EQ(pref(g, "did"), "<missing>");
    EXPECT_EQ(g.engine.time().frameCount(), before);
}

TEST(Driver, TheFirstFailureStopsTheRest) {
    FakeGame g;
    // All three lines are well formed, so this failure comes while running, and the effects of
    // earlier lines stay. A count of 1 shows that the second tap never happened, as it would have
    // made it 2.
    EXPECT_EQ(g.run("tap doIt\nexpect-pref did 2\ntap doIt"), 1);
    EXPECT_EQ(g.err(), "line 2: expected pref did = 2, got 1\n");
    EXPECT_EQ(pref(g, "did"), "1");
}

}  // namespace
