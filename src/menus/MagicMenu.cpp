#include "menus/MagicMenu.h"

#include "modes/CareerProgress.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Inspector.h"
#include "platform/ui/Widgets.h"
#include "state/GameConstants.h"

void MagicBoxHandler::awake() {
    GameConstants::unlockLimitedItems();
    CareerProgress::CheckUnlockedLevel();

    // Each index ends on the highest item still locked, or 0 when all are open.
    for (int i = 0; i < kItems; ++i) {
        if (!GameConstants::isItemUnlocked("Shirt" + std::to_string(i))) shirtIndex = i;
        if (!GameConstants::isItemUnlocked("Trouser" + std::to_string(i))) trouserIndex = i;
    }
    if (shirtIndex != 0) {
        engine::setActive(Shirt, true);
        engine::setActive(Trouser, false);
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
    in.add("MagicBoxHandler.child", [box] {
        auto* b = box();
        return Inspector::of(!b || !b->child ? "none" : b->child->activeSelf() ? "shown" : "hidden");
    });
}
