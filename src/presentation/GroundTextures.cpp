/*
 * Draws a floor number at start and loads the matching texture onto the ground material.
 */
#include "presentation/GroundTextures.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Inspector.h"
#include "platform/render/Material.h"

int GroundTextures::TexturesNumber = 1;

void GroundTextures::start() {
    TexturesNumber = engine().random().rangeInclusive(1, kCount);
    // texturePath() reads the number just drawn, so the draw must come first.
    if (ground) ground->mainTexture = engine().resources().load<render::Texture>(texturePath());
}

void GroundTextures::registerFields(engine::Inspector& in) {
    in.add("GroundTextures.TexturesNumber", [] { return engine::Inspector::of(TexturesNumber); });
}
