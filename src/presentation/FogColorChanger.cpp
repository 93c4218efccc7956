/*
 * Saves the scene's render settings at start, then on a repeating timer draws a colour and writes
 * it, with the fog range, into the shared render environment. Destruction puts the saved fog
 * values back.
 */
#include "presentation/FogColorChanger.h"

#include "platform/engine/Engine.h"

glm::vec4 FogColorChanger::colorFor(int n) {
    switch (n) {
        case 1: return {0.10f, 0.16f, 0.42f, 1.0f};
        case 2: return {0.08f, 0.32f, 0.16f, 1.0f};
        case 3: return {0.42f, 0.08f, 0.08f, 1.0f};
        default: return {0.44f, 0.36f, 0.08f, 1.0f};
    }
}

void FogColorChanger::start() {
    before_ = engine().service<render::Environment>().settings;
    invokeRepeating("Fogcolor", kInterval, kInterval, [this] { Fogcolor(); });
}

void FogColorChanger::onDestroy() {
    // Empty when start() never ran: there is nothing to put back.
    if (!before_) return;
    auto& settings = engine().service<render::Environment>().settings;
    // Field by field, so other render settings changed in the meantime are kept.
    settings.fog = before_->fog;
    settings.fogColor = before_->fogColor;
    settings.fogStart = before_->fogStart;
    settings.fogEnd = before_->fogEnd;
}

void FogColorChanger::Fogcolor() {
    auto& settings = engine().service<render::Environment>().settings;
    settings.fogColor = colorFor(engine().random().rangeInclusive(1, 4));
    settings.fog = true;
    settings.fogStart = fogStart;
    settings.fogEnd = fogEnd;
}
