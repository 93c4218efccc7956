#include "presentation/GroundTextures.h"

#include "platform/engine/Engine.h"
#include "platform/render/Material.h"

int GroundTextures::TexturesNumber = 1;

void GroundTextures::start() {
    TexturesNumber = engine().random().rangeInclusive(1, kCount);
    if (ground) ground->mainTexture = engine().resources().load<render::Texture>(texturePath());
}
