#pragma once
// "Menus/MagicMenu": the mystery box of the career map. It opens after a
// moment and gives the next piece of clothing still locked: the tops from the
// last down, then the shorts from the last down to the first.
#include <memory>

#include "platform/engine/Component.h"
#include "platform/render/Material.h"

namespace audio { class AudioSource; }
namespace engine { class Inspector; }

class MagicBoxHandler : public engine::Component {
    IR_COMPONENT(MagicBoxHandler)
public:
    static constexpr int kItems = 6;  // "Shirt" 0 to 5 and "Trouser" 0 to 5
    static constexpr float kOpenDelay = 2.0f;

    engine::Ref<engine::GameObject> child;  // what the open box shows
    engine::Ref<engine::GameObject> Shirt;
    engine::Ref<engine::GameObject> Trouser;
    std::shared_ptr<render::Material> shirtMat;
    std::shared_ptr<render::Material> trouserMat;
    engine::Ref<audio::AudioSource> magicBoxOpen;
    int shirtIndex = 0;
    int trouserIndex = 0;

    void awake() override;
    void start() override;
    void okButtonClicked();

    static void registerFields(engine::Inspector& inspector);

private:
    void putTexture(render::Material* material, const std::string& path);
    void openBox();
};
