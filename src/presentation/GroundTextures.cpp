#include "presentation/GroundTextures.h"

int GroundTextures::TexturesNumber = 1;
