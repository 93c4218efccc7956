/*
 * Registers the pictures, loads a fixed list of them by name and copies them into one RGBA contact
 * sheet of 1792 by 1600 pixels, saved as a PNG to look at; nothing is asserted.
 */
#include <gtest/gtest.h>
#include <stb/stb_image_write.h>
#include "content/Pictures.h"
#include "platform/engine/Resources.h"
#include "platform/render/Texture.h"
#include <vector>
TEST(TmpDump, Pictures) {
    engine::Resources r;
    content::registerPictures(r);
    // a contact sheet: half bodies 0..20 and avatars
    const int W = 256 * 7, H = 320 * 3 + 128 * 5;
    std::vector<unsigned char> sheet(W * H * 4, 40);
    // Copies without clipping, so a picture has to fit inside the sheet at the corner it is given.
    auto blit = [&](const render::Texture& t, int ox, int oy) {
        for (int y = 0; y < t.height; ++y) for (int x = 0; x < t.width; ++x) for (int k = 0; k < 4; ++k)
            sheet[((oy + y) * W + ox + x) * 4 + k] = t.rgba[(y * t.width + x) * 4 + k];
    };
    for (int n = 0; n <= 20; ++n) blit(*r.load<render::Texture>("CharacterHalfBody/" + std::to_string(n)), (n % 7) * 256, (n / 7) * 320);
    int k = 0;
    // k runs on through both avatar loops, 13 to a row: OpponentAvatar/0 gets k = 20, so it lands
    // at (896, 1088).
    for (int n = 1; n <= 20; ++n, ++k) blit(*r.load<render::Texture>("CharacterAvatar/" + std::to_string(n)), (k % 13) * 128, 960 + (k / 13) * 128);
    for (int n = 0; n < 14; ++n, ++k) blit(*r.load<render::Texture>("OpponentAvatar/" + std::to_string(n)), (k % 13) * 128, 960 + (k / 13) * 128);
    const char* st[] = {"Crowd","Tatami","Shoji","Brick","Concrete","RingCanvas"};
    int x = 0;
    for (auto* s : st) { auto t = r.load<render::Texture>(std::string("Textures/Stage/") + s); blit(*t, x, 960 + 3 * 128); x += t->width + 4; }
    stbi_write_png("/tmp/shots/pictures.png", W, H, 4, sheet.data(), W * 4);
}
