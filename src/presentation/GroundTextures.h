#pragma once
// Which arena floor texture ("Textures/g<n>") the menus and the arena use.

class GroundTextures {
public:
    static int TexturesNumber;
};
