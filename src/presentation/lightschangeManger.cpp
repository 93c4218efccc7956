/*
 * Starts a repeating timer that puts a randomly picked texture on the lamp material; a tick
 * without enough textures or without a material only logs.
 */
#include "presentation/lightschangeManger.h"

#include "platform/engine/Engine.h"
#include "platform/render/Material.h"

void lightschangeManger::start() {
    if (lightmaterial.size() < 4)
        engine().log().warning("Light gels on " + gameObject().name() + ": " + std::to_string(lightmaterial.size()) +
                               " textures, 4 needed; the lights keep their colour");
    invokeRepeating("lightColorChange", kInterval, kInterval, [this] { lightColorChange(); });
}

void lightschangeManger::lightColorChange() {
    engine().log().info("light color change ");
    if (lightmaterial.size() < 4 || !light) return;
    // Indices 1 to 3 need four entries, hence the guard above; the same texture can come up twice
    // running.
    const auto k = static_cast<std::size_t>(engine().random().rangeInclusive(1, 3));
    light->mainTexture = lightmaterial[k];
}
