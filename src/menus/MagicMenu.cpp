/*
 * Picks one piece of clothing, puts its texture on the model and marks it won. All of that happens
 * in awake, while the box still looks closed; the delayed openBox only reveals the result. The
 * prize is therefore already unlocked if the dialog goes away before the box opens.
 */
#include "menus/MagicMenu.h"

#include "modes/CareerProgress.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Inspector.h"
#include "platform/ui/Widgets.h"
#include "state/GameConstants.h"

namespace {
// A clothing flag is 1 once won; anything else stored there (another number,
// a text) counts as still locked, and the box says so in the log.
bool clothingWon(engine::Engine& engine, const std::string& key) {
    const bool won = GameConstants::isItemUnlocked(key);
    // A missing key and a stored 0 are the ordinary locked cases and stay silent; only a key that
    // exists with some other value is logged.
    if (!won && engine.prefs().hasKey(key) && engine.prefs().getInt(key, -1) != 0)
        engine.log().warning("Mystery box: the stored flag " + key + " is neither 0 nor 1; read as not won");
    return won;
}
}  // namespace

void MagicBoxHandler::awake() {
    // Both calls come before the scan below, so whatever they unlock is no longer counted as
    // locked.
    GameConstants::unlockLimitedItems();
    CareerProgress::CheckUnlockedLevel();

    // Each index ends on the highest item still locked, or 0 when all are open.
    for (int i = 0; i < kItems; ++i) {
        // Later passes overwrite earlier ones: with shirts 2 and 4 locked, shirtIndex goes from 2
        // to 4 and stays there.
        if (!clothingWon(engine(), "Shirt" + std::to_string(i))) shirtIndex = i;
        if (!clothingWon(engine(), "Trouser" + std::to_string(i))) trouserIndex = i;
    }
    // Index 0 is read as no shirt left to give, so the box turns to the trousers, where index 0 is
    // a prize like the others.
    if (shirtIndex != 0) {
        engine::setActive(Shirt, true);
        engine::setActive(Trouser, false);
        // Texture names count from 1 and item keys from 0: shirtIndex 4 loads Top05 and unlocks
        // Shirt4.
        putTexture(shirtMat.get(), "Textures/Shirt/Top0" + std::to_string(shirtIndex + 1));
        GameConstants::unlockItem("Shirt" + std::to_string(shirtIndex));
    } else {
        putTexture(trouserMat.get(), "Textures/Trouser/Bottom0" + std::to_string(trouserIndex + 1));
        engine::setActive(Shirt, false);
        engine::setActive(Trouser, true);
        GameConstants::unlockItem("Trouser" + std::to_string(trouserIndex));
    }
}

void MagicBoxHandler::putTexture(render::Material* material, const std::string& path) {
    if (material) material->mainTexture = engine().resources().load<render::Texture>(path);
}

void MagicBoxHandler::start() { invoke("openBox", kOpenDelay, [this] { openBox(); }); }

void MagicBoxHandler::openBox() {
    engine::setActive(child, true);
    // This object's own image gives way to the child, which is a separate object and stays
    // visible.
    if (auto* sprite = getComponent<ui::Image>()) sprite->setEnabled(false);
    if (auto* sound = magicBoxOpen.get(); sound && sound->clip) sound->playOneShot(sound->clip);
}

void MagicBoxHandler::okButtonClicked() { world().destroy(gameObject().root()); }

void MagicBoxHandler::registerFields(engine::Inspector& in) {
    using engine::Inspector;
    // The box on screen, if any; it keeps no static of its own.
    auto box = [] { return engine::Engine::current().world().findComponent<MagicBoxHandler>(); };
    auto texture = [](const std::shared_ptr<render::Material>& m) {
        return Inspector::of(m && m->mainTexture ? m->mainTexture->name : std::string("none"));
    };
    in.add("MagicBoxHandler.shirtIndex", [box] { return box() ? Inspector::of(box()->shirtIndex) : Inspector::of("none"); });
    in.add("MagicBoxHandler.trouserIndex", [box] { return box() ? Inspector::of(box()->trouserIndex) : Inspector::of("none"); });
    in.add("MagicBoxHandler.shirtMat", [box, texture] { return box() ? texture(box()->shirtMat) : Inspector::of("none"); });
    in.add("MagicBoxHandler.trouserMat", [box, texture] { return box() ? texture(box()->trouserMat) : Inspector::of("none"); });
    // Taking a pointer to member lets one helper serve three fields. The box is looked up when the
    // field is read, not when it is registered, so a closed box reads as none.
    auto shown = [box](engine::Ref<engine::GameObject> MagicBoxHandler::*member) {
        return [box, member] {
            auto* b = box();
            if (!b || !(b->*member)) return Inspector::of("none");
            return Inspector::of((b->*member)->activeSelf() ? "shown" : "hidden");
        };
    };
    in.add("MagicBoxHandler.child", shown(&MagicBoxHandler::child));
    in.add("MagicBoxHandler.Shirt", shown(&MagicBoxHandler::Shirt));
    in.add("MagicBoxHandler.Trouser", shown(&MagicBoxHandler::Trouser));
}
