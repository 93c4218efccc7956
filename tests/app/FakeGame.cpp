/*
 * Builds the scene that the driver and headless tests act on. A widget's callback writes a
 * preference or calls Thing, whose results show up in preferences, the log, events and inspected
 * fields. Registration must come before the engine starts, because the scene and the fields are
 * set up there. The scene is built into the world afterwards, so the field readers look up Thing
 * each time they are asked.
 */
#include "FakeGame.h"

#include <functional>
#include <stdexcept>

#include "platform/engine/Inspector.h"
#include "platform/input/Input.h"

namespace apptest {

// The preference, log line and event appear at once, but the status text waits for the next
// update. A script that reads the text right after a tap therefore depends on the driver's
// settling frame.
void Thing::doIt() {
    ++count;
    tapped = true;
    engine().prefs().setInt("did", count);
    engine().log().info("Thing did it " + std::to_string(count));
    engine().analytics().customEvent("Thing Done", {{"count", count}, {"how", "tap"}, {"ratio", 0.25}});
}

void Thing::update() {
    if (tapped && status) status->text = "done " + std::to_string(count);
    tapped = false;
    // Without an input service the key count and the axis value simply stay as they were.
    if (auto* input = engine().findService<input::Input>()) {
        if (input->keyPressedThisFrame(SDLK_RETURN)) ++enterPresses;
        horizontal = input->axis("Horizontal");
    }
}

namespace {

// Counts frames into a preference, and quits when a test asks it to.
class FrameCounter : public engine::Component {
    IR_COMPONENT(FrameCounter)
public:
    void update() override {
        auto& prefs = engine().prefs();
        prefs.setInt("frames", prefs.getInt("frames") + 1);
        const int quitAt = prefs.getInt("quitAt", 0);
        // A quitAt of zero, or none stored, never quits. The comparison is "at least", so a count
        // carried over from an earlier run that is already past the mark quits on the first frame.
        if (quitAt > 0 && prefs.getInt("frames") >= quitAt) engine().device().quit();
    }
};

ui::Button& button(engine::World& w, engine::GameObject& parent, const std::string& name, const std::string& op,
                   std::function<void()> call) {
    auto& o = w.create(name, &parent);
    auto& b = o.addComponent<ui::Button>();
    b.onClick.bind("Thing", op, std::move(call));
    return b;
}

void buildScene(engine::World& w) {
    auto& prefs = w.engine().prefs();

    // Must stay ahead of Canvas, since the tests rely on its order number, not its place, putting
    // it on top.
    auto& overlay = w.create("Overlay");
    overlay.addComponent<ui::Canvas>().sortingOrder = 5;
    auto& nine = button(w, overlay, "9", "pick", [&prefs] { prefs.setString("picked", "9"); });
    w.create("Label", &nine.gameObject()).addComponent<ui::Text>().text = "Nine";
    overlay.setActive(false);

    auto& canvas = w.create("Canvas");
    canvas.addComponent<ui::Canvas>();
    canvas.addComponent<FrameCounter>();
    auto& panel = w.create("Panel", &canvas);
    panel.addComponent<ThingPanel>();
    auto& thing = panel.addComponent<Thing>();

    // The callback holds a reference to the component on Panel, which is this button's parent.
    auto& doIt = button(w, panel, "DoIt", "doIt", [&thing] { thing.doIt(); });
    doIt.gameObject().setTag("DoButton");
    w.create("Label", &doIt.gameObject()).addComponent<ui::Text>().text = "Do it";

    auto& status = w.create("Status", &panel).addComponent<ui::Text>();
    status.text = "ready";
    // Thing exists before the text it writes to, so the link is made afterwards, and update checks
    // for null.
    thing.status = &status;

    auto& sound = w.create("Sound", &panel).addComponent<ui::Toggle>();
    sound.onValueChanged.bind("Thing", "soundChanged", [&prefs](bool on) { prefs.setInt("sound", on ? 1 : 0); });

    auto& name = w.create("Name", &panel).addComponent<ui::InputField>();
    name.characterLimit = 8;
    name.onEndEdit.bind("Thing", "nameEntered", [&prefs](const std::string& t) { prefs.setString("name", t); });

    button(w, panel, "Locked", "locked", [&prefs] { prefs.setInt("locked", 1); }).interactable = false;
    auto& hidden = button(w, panel, "Hidden", "hidden", [&prefs] { prefs.setInt("hidden", 1); });
    hidden.gameObject().setActive(false);
    // Each callback keeps a pointer to a string literal, which stays valid after the loop. Button
    // 2 is created last, so it wins a plain pick.
    for (const char* n : {"1", "2"}) button(w, panel, n, "pick", [&prefs, n] { prefs.setString("picked", n); });
}

}  // namespace

engine::EngineOptions quietOptions() {
    engine::EngineOptions o = engine::EngineOptions::inMemory(1);
    o.device.headless = true;
    return o;
}

void registerFakeGame(engine::Engine& engine) {
    engine.scenes().add("Menu", buildScene);
    auto& inspector = engine.service<engine::Inspector>();
    using engine::Inspector;
    auto thing = [&engine] { return engine.world().findComponent<Thing>(); };
    // A count of -1 means that no Thing was found, which a real count starting from 0 cannot be
    // mistaken for.
    inspector.add("Thing.count", [thing] { return Inspector::of(thing() ? thing()->count : -1); });
    inspector.add("Thing.mode", [] { return Inspector::enumValue("Arcade", 2); });
    inspector.add("Thing.enterPresses", [thing] { return Inspector::of(thing() ? thing()->enterPresses : -1); });
    inspector.add("Thing.horizontal", [thing] { return Inspector::of(thing() ? thing()->horizontal : -1.0f); });
}

FakeGame::FakeGame() : engine(quietOptions()) {
    registerFakeGame(engine);
    if (!engine.start()) throw std::runtime_error("the fake game did not start");
}

// The engine is kept between calls, so a second script carries on from the state the first one
// left. The stored output and errors are replaced each time, not appended to.
int FakeGame::run(const std::string& script) {
    std::istringstream in(script);
    std::ostringstream out, err;
    app::Driver driver(engine, out, err);
    const int code = driver.run(in);
    out_ = out.str();
    err_ = err.str();
    return code;
}

// Finds inactive objects too, which is how tests switch on the overlay. When several share a name,
// such as Label, the first one visited is returned.
engine::GameObject& FakeGame::object(const std::string& name) {
    engine::GameObject* found = nullptr;
    engine.world().forEachObject([&](engine::GameObject& o) {
        if (!found && o.name() == name) found = &o;
    });
    if (!found) throw std::runtime_error("no object " + name);
    return *found;
}

}  // namespace apptest
